#pragma once

#include <windows.h>

#include <optional>

#include "framework/DeviceContext.h"
#include "framework/Handles.h"

namespace vantix {

// An off-screen copy of a rectangle of a device context, in the same coordinates, which is copied
// back at the end of its scope. A printer is drawn on directly.
class CMemDC2 {
public:
    CMemDC2(HDC target, const RECT& rect);
    CMemDC2(const CMemDC2&) = delete;
    CMemDC2& operator=(const CMemDC2&) = delete;
    ~CMemDC2();

    operator HDC() const { return selection_ ? memory_.get() : target_; }

private:
    void copy(HDC from, HDC to) const;

    HDC target_;
    RECT rect_;
    UniqueMemoryDC memory_;
    UniqueBitmap bitmap_;
    std::optional<Selection> selection_;  // none when there is no buffer
};

}  // namespace vantix
