#include "native/controls/CMemDC2.h"

#include "framework/Geometry.h"

namespace vantix {

CMemDC2::CMemDC2(HDC target, const RECT& rect) : target_(target), rect_(rect) {
    if (GetDeviceCaps(target, TECHNOLOGY) == DT_RASPRINTER)
        return;
    memory_.reset(CreateCompatibleDC(target));
    bitmap_.reset(CreateCompatibleBitmap(target, widthOf(rect), heightOf(rect)));
    if (!memory_ || !bitmap_)
        return;

    const HDC memory = memory_.get();
    selection_.emplace(memory, bitmap_.get());
    SetBkMode(memory, GetBkMode(target));
    SetMapMode(memory, GetMapMode(target));
    SIZE extent{};
    GetWindowExtEx(target, &extent);
    SetWindowExtEx(memory, extent.cx, extent.cy, nullptr);
    GetViewportExtEx(target, &extent);
    SetViewportExtEx(memory, extent.cx, extent.cy, nullptr);
    SetWindowOrgEx(memory, rect.left, rect.top, nullptr);
    copy(target, memory);
}

CMemDC2::~CMemDC2() {
    if (selection_)
        copy(memory_.get(), target_);
}

void CMemDC2::copy(HDC from, HDC to) const {
    BitBlt(to, rect_.left, rect_.top, widthOf(rect_), heightOf(rect_), from, rect_.left, rect_.top,
           SRCCOPY);
}

}  // namespace vantix
