#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vantix {

// The entries of one section of the style sheet, or of several merged.
using StyleSection = std::map<std::wstring, std::wstring>;

// A style sheet. Section names include their brackets. Once loaded, any thread may query it.
class IStylesManager {
public:
    virtual ~IStylesManager() = default;

    // These add to what has been read before.
    virtual bool parseText(std::string_view bytes) = 0;
    virtual bool loadFile(const std::wstring& path) = 0;  // with its overlay for the UI locale
    // A null module is this one.
    virtual bool loadResource(const wchar_t* name, const wchar_t* type, HMODULE module) = 0;

    // One of the section's own entries.
    virtual std::optional<std::wstring> getValue(const std::wstring& section,
                                                 const std::wstring& key) const = 0;

    // With the entries of the sections that it includes; empty when there is no such section.
    virtual StyleSection getSection(const std::wstring& name) const = 0;

    // Imposes the locale's font face on what is read afterwards. An empty locale is the UI's.
    virtual bool loadStyleCustomization(const std::wstring& path, const std::wstring& locale) = 0;

    virtual void resolveReferences() = 0;
};

// A new, empty sheet in INI form. The module owns it and deletes it when it is unloaded.
IStylesManager* createIniStylesManager();

// The process's style sheet, from the applet's "resource" folder. Null when it cannot be loaded;
// the next call then tries again.
IStylesManager* getStylesManager(const std::wstring& appletDir);

}  // namespace vantix
