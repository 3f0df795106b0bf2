#pragma once

#include <string>

#include "devhost/Suite.h"

namespace vantix::devhost {

// Works the application from launch to quit, as a person would, and takes a screenshot of every
// window on the way.
class Tour {
public:
    Tour(Suite& suite, std::wstring folder) : suite_(suite), folder_(std::move(folder)) {}

    // Throws when a step fails.
    void run();

private:
    void signIn();
    void showMenuAndPanel();
    void showAlerts();
    void showListAlert();
    void showCredentialPrompt();
    void showType3Window();
    void quit();

    void tell(const wchar_t* name, const std::wstring& xml);
    void awaitSent(const wchar_t* name);
    void chooseInTrayMenu(const wchar_t* key);
    void shoot(const wchar_t* name, const RECT& area);
    bool isJapanese() const { return suite_.localization.locale.get() == L"ja_JP"; }

    Suite& suite_;
    std::wstring folder_;
    HWND window_ = nullptr;
    int shots_ = 0;
};

}  // namespace vantix::devhost
