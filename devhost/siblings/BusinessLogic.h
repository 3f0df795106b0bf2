#pragma once

#include <atomic>

#include "devhost/Host.h"

namespace vantix::devhost {

// The business-logic applet: it runs the sign-in and carries out the entries of the menu.
class BusinessLogic : public Sibling {
public:
    static constexpr wchar_t kEmail[] = L"robin@example.com";
    static constexpr wchar_t kAccessToken[] = L"access-token-5f2a";
    static constexpr wchar_t kRefreshToken[] = L"refresh-token-91c7";
    static constexpr wchar_t kSignInUrl[] = L"https://id.example.com/sign-in";

    explicit BusinessLogic(Host& host) : host_(host) {}

    std::wstring handle(const Message& message) override;

    // What the sign-in page's button leads to.
    void signIn();

    // Whether an earlier run has left a user signed in.
    void setSignedIn(bool signedIn) { signedIn_ = signedIn; }

private:
    void startWhenReady();
    void startSignIn();
    void signOut();
    void onMenuEntry(const std::wstring& entry);
    std::wstring profile() const;

    // Asynchronous. What it tells the applet arrives in order, unless it opens a window.
    void tell(const wchar_t* name, const std::wstring& xml = {});

    Host& host_;
    std::atomic<bool> signedIn_ = false;

    // The worker thread's.
    bool uiLaunched_ = false;
    bool serviceAnnounced_ = false;
    bool quitEnabled_ = false;
};

}  // namespace vantix::devhost
