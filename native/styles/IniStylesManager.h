#pragma once

#include "native/Dpi.h"
#include "native/styles/StylesManagerBase.h"

namespace vantix {

// Reads style sheets in INI form; resources/Styles.ini shows the grammar. A line that breaks it is
// skipped.
class IniStylesManager : public StylesManagerBase {
public:
    // Font sizes are turned into pixels at this resolution as they are read.
    explicit IniStylesManager(int dpiY = cachedDpiY()) : dpiY_(dpiY) {}

    bool parseText(std::string_view bytes) override;
    bool loadFile(const std::wstring& path) override;
    bool loadResource(const wchar_t* name, const wchar_t* type, HMODULE module) override;

private:
    // Where one parse stands.
    struct Cursor {
        std::wstring section;
        bool pending = false;  // the section is made by its first entry
        int includes = 0;
    };

    bool parseFile(const std::wstring& path);
    bool parseIni(std::string_view bytes);  // UTF-8, with or without its mark
    void parseLine(Cursor& cursor, std::wstring line);
    void openSection(Cursor& cursor, std::wstring name, bool removal);
    void addEntry(Cursor& cursor, std::wstring key, std::wstring value);
    void removeEntry(const Cursor& cursor, const std::wstring& key, const std::wstring& value);

    int dpiY_;
};

}  // namespace vantix
