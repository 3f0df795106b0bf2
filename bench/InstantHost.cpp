#include "bench/InstantHost.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>

#include "support/FileUtils.h"
#include "support/Wait.h"
#include "support/XMLParser.h"

namespace vantix::bench::host {
namespace {

std::wstring relationships;
std::wstring registrations;

std::atomic<const wchar_t*> watchedText = nullptr;
const HANDLE watchedLineSeen = CreateEventW(nullptr, FALSE, FALSE, nullptr);

template <class Function>
Function exported(const char* name) {
    static const HMODULE applet =
        LoadLibraryW((FileUtils::GetInstallDirectory() + L"\\QLN\\Vantix.dll").c_str());
    const FARPROC function = applet ? GetProcAddress(applet, name) : nullptr;
    if (!function)
        throw std::runtime_error("Vantix.dll cannot be loaded");
    return reinterpret_cast<Function>(reinterpret_cast<void*>(function));
}

const wchar_t* onSend(const HostCommand* command, FreeReplyFunc*) {
    const std::wstring_view message = command->message;
    if (message == L"GetAppletRelationshipInfo")
        return relationships.c_str();
    if (message == L"GetAppletRegistrationInfo")
        return registrations.c_str();
    return message == L"CreateView" ? L"{view}" : nullptr;
}

void onLog(int, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
           const wchar_t* format, ...) {
    if (const wchar_t* const text = watchedText; text && std::wcsstr(format, text))
        SetEvent(watchedLineSeen);
}

}  // namespace

void initialize() {
    const HostInterface host{nullptr, onSend, onLog, nullptr, nullptr};
    exported<decltype(&::initialize)>("initialize")(L"<CommandLineArguments/>", &host);
}

void finalize() {
    exported<decltype(&::finalize)>("finalize")();
}

HostCommand commandFor(const wchar_t* message, const wchar_t* xmlData) {
    return {2,       L"Applet", L"Q7Container_UINative",
            L"1.0",  L"1",      L"Q7Container_BL",
            L"1.0",  L"1",      message,
            xmlData, 0,         1,
            0,       L"",       0};
}

void send(const HostCommand& command) {
    static const auto process = exported<decltype(&::processMessage)>("processMessage");
    FreeReplyFunc freeReply = nullptr;
    const wchar_t* const reply = process(&command, &freeReply);
    if (!freeReply || !freeReply(reply))
        throw std::runtime_error("A message failed");
}

void send(const wchar_t* message, const wchar_t* xmlData) {
    send(commandFor(message, xmlData));
}

void setPanelCount(int count) {
    XMLParser related(L"<applet_relationship_info/>");
    XMLParser registered(L"<applet_registration_info/>");
    for (int index = 0; index <= count; ++index) {
        const std::wstring name = index == 0 ? L"Q7Container" : L"Panel" + std::to_wstring(index);
        related.addElement(related.root(), L"applet_relationship_element",
                           {{L"relationship", index == 0 ? L"Standalone" : L"PanelOf"},
                            {L"name", name},
                            {L"type", L"UI"},
                            {L"version", L"1.0"},
                            {L"relative_name", L"Q7Container"},
                            {L"relative_type", L"UI"},
                            {L"relative_version", L"1.0"},
                            {L"relative_order", std::to_wstring(index)}});
        registered.addElement(registered.root(), L"applet_registration_element",
                              {{L"name", name}, {L"type", L"UI"}, {L"module_path", L"QLN"}});
    }
    relationships = related.xml();
    registrations = registered.xml();
}

void watchLogFor(const wchar_t* text) {
    watchedText = text;
    ResetEvent(watchedLineSeen);
}

void awaitWatchedLine() {
    if (waitAnsweringSends({&watchedLineSeen, 1}, 60000) != WAIT_OBJECT_0)
        throw std::runtime_error("The applet never reached the wait");
    watchedText = nullptr;
}

}  // namespace vantix::bench::host
