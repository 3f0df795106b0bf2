#pragma once

#include "native/controls/ImageHolder.h"
#include "native/controls/TransparentControl.h"

namespace vantix {

// Shows a picture in a "Static" window.
class CStaticImageCtrl : public TransparentControl {
public:
    // On, the picture is fitted to the control; off, the control is sized to the picture.
    void setAspectFit(bool on) { aspectFit_ = on; }

    // As loadImageResource. Without a picture the control shows nothing, and this returns false.
    bool setImage(UINT id, UINT highDpiId, const wchar_t* type);
    void fitToImage();
    void resetImage() { invalidateWithParent(); }
    void releaseImage() { image_.reset(); }

    std::wstring styleSection() const override { return L"[CStaticImageCtrl]"; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    ImageHolder image_;
    bool aspectFit_ = false;
};

}  // namespace vantix
