#include "bench/InstantHost.h"

#include <windows.h>

#include <atomic>
#include <cwchar>
#include <set>
#include <stdexcept>

#include "support/FileUtils.h"
#include "support/Wait.h"
#include "support/XMLParser.h"
#include "tests/common/SharedPanels.h"

namespace vantix::bench::host {
namespace {

std::wstring relationships;
std::wstring registrations;

std::atomic<std::size_t> viewPayload = 0;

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
    if (message != L"CreateView")
        return nullptr;
    viewPayload = std::wcslen(command->xmlData);
    return L"{view}";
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

namespace {

// The first row of a name registers it too.
class Relationships {
public:
    Relationships() { add(L"Standalone", kContainer, L"", L"0"); }

    void add(const wchar_t* relationship, const std::wstring& name, const std::wstring& parent,
             const std::wstring& order) {
        related_.addElement(related_.root(), L"applet_relationship_element",
                            {{L"relationship", relationship},
                             {L"name", name},
                             {L"type", L"UI"},
                             {L"version", L"1.0"},
                             {L"relative_name", parent},
                             {L"relative_type", L"UI"},
                             {L"relative_version", L"1.0"},
                             {L"relative_order", order}});
        if (registeredNames_.insert(name).second)
            registered_.addElement(registered_.root(), L"applet_registration_element",
                                   {{L"name", name}, {L"type", L"UI"}, {L"module_path", L"QLN"}});
    }

    void serve() {
        relationships = related_.xml();
        registrations = registered_.xml();
    }

    static constexpr wchar_t kContainer[] = L"Q7Container";

private:
    XMLParser related_{L"<applet_relationship_info/>"};
    XMLParser registered_{L"<applet_registration_info/>"};
    std::set<std::wstring> registeredNames_;
};

}  // namespace

void setPanelCount(int count) {
    Relationships info;
    for (int index = 1; index <= count; ++index)
        info.add(L"PanelOf", L"Panel" + std::to_wstring(index), Relationships::kContainer,
                 std::to_wstring(index));
    info.serve();
}

void setSharedTree(int levels) {
    Relationships info;
    for (const test::PanelRow& row : test::sharedPanels(Relationships::kContainer, levels))
        info.add(L"PanelOf", row.name, row.parent, row.order);
    info.serve();
}

std::size_t viewPayloadSize() {
    return viewPayload;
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
