#pragma once

namespace vantix {

class ZIVController {
public:
    // The sign-in views' way back: the browser-view applet is given this function's address and
    // calls it on any thread, with texts that may be null, even after finalize. Returns 0.
    static int onBrowserMessage(const wchar_t* message, const wchar_t* data);
};

}  // namespace vantix
