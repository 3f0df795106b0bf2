/*
 * Feeds style sheets to the parser as strings, files and resources, and compares the entries that
 * their sections then hold. The grammar, include and reference cases pair a text with the expected
 * entries of [A], written out as one line. Further tests cover long and circular input, the order
 * in which overlay and customization take effect, and the installed sheet. The last ones turn
 * single values into colours, text formats and fonts.
 */
#include <random>

#include "native/styles/IniStylesManager.h"
#include "native/styles/StyleValues.h"
#include "resources/Resource.h"
#include "support/FileUtils.h"
#include "support/LocaleUtils.h"
#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

using namespace std::string_literals;

struct SheetCase {
    std::string text;
    const wchar_t* entries;  // of "[A]"
};

// Entries come sorted by key, not as written: k, copy and FontFace come out as FontFace, copy and
// k, capitals before small letters.
std::wstring entriesOf(const IStylesManager& sheet, const wchar_t* section = L"[A]") {
    std::wstring text;
    for (const auto& [key, value] : sheet.getSection(section))
        text += (text.empty() ? L"" : L" ") + key + L':' + value;
    return text;
}

void expectSheets(std::initializer_list<SheetCase> cases, int dpi = 96) {
    for (const auto& [text, entries] : cases) {
        IniStylesManager sheet(dpi);
        EXPECT_TRUE(sheet.parseText(text)) << text;
        EXPECT_EQ(entriesOf(sheet), entries) << text;
    }
}

TEST(StyleSheet, Grammar) {
    // Only a semicolon that opens a line starts a comment, and a line splits at its first equals
    // sign. A line with no key or no sign is skipped, and a repeated section adds to the first.
    // ![A] empties an [A] that exists, and the m=2 after it is lost; with no [A] before it, the
    // k=1 after it is kept. !k=ignored removes k, whereas !m without the sign removes nothing.
    expectSheets({
        {"early=1\n[A]\n;k=1", L""},
        {"\xEF\xBB\xBF[A]\r\n  k  =  v ;w \r\n=x\nnothing\nm=a=b\nu=\xC3\xA9",
         L"k:v ;w m:a=b u:\u00E9"},
        {"[A]\nk=1\nk=2\n[B]\nk=3\n[A]\nm=4", L"k:2 m:4"},
        {"[A] ; no comment\nk=1", L""},
        {"[A]\nk=1\n![A]\nm=2\n[A]\nn=3", L"n:3"},
        {"![A]\n!k=\nk=1", L"k:1"},
        {"[A]\nk=1\nm=2\n!k=ignored\n!m", L"m:2"},
        {"[A]\nFontHeight=13\nFontHeightB=26pt\nFontWidth=14\nFontWidthB=$FontWidth",
         L"FontHeight:-12 FontHeightB:-26 FontWidth:-14 FontWidthB:0"},
    });
    expectSheets({{"[A]\nFontHeight=13", L"FontHeight:-19"}}, 144);

    // UTF-16 is refused in either byte order, with its mark or without. The s suffix keeps the
    // null bytes, at which a plain literal would end.
    for (const std::string& text : {"[A]"s, "\xFF\xFE[A]"s, "\xFE\xFF[A]"s, ";\0a\0"s, "\0;\0a"s})
        EXPECT_FALSE(IniStylesManager().parseText(text)) << testing::PrintToString(text);
}

TEST(StyleSheet, Includes) {
    // [E] deletes its own k, and the deletion travels with the include: it also takes k from the
    // section that includes [E].
    const std::string others = "[B]\nk=b\nb=1\n[C]\nk=c\n[D]\n$Include=C\n[E]\nk=e\n!k=\n";
    // A later include wins over an earlier one, and a line after an include wins over it. Includes
    // are kept under numbered keys: with the first removed, the second is no longer followed and
    // shows up as $Include1. A missing section is passed over, and two that include each other
    // still end.
    expectSheets({
        {others + "[A]\n$Include=B\n$Include=C", L"b:1 k:c"},
        {others + "[A]\n$Include=B\nk=own", L"b:1 k:own"},
        {others + "[A]\n$Include=B\n$Include=D", L"b:1 k:c"},
        {others + "[A]\nk=own\n$Include=B\n$Include=E", L"b:1"},
        {others + "[A]\n$Include=B\n$Include=C\n!$Include=C", L"b:1 k:b"},
        {others + "[A]\n$Include=B\n$Include=C\n!$Include=B", L"$Include1:C"},
        {"[A]\n$Include=B\n$Include=Missing\na=1\n[B]\n$Include=A\nb=2", L"a:1 b:2"},
    });
}

TEST(StyleSheet, References) {
    // A name is looked up in the section that holds the reference, so x=$y in [B] finds the 2
    // there and not the y of [A]. Without a bracketed section in front, dots belong to the key.
    // What can't be resolved, a circle included, stays as written, and so does a reference to it.
    expectSheets({
        {"[A]\na=$b\nb=$c\nc=1", L"a:1 b:1 c:1"},
        {"[A]\na=$[B].x\ny=wrong\n[B]\nx=$y\ny=2", L"a:2 y:wrong"},
        {"[A]\na=$x.y.z\nx.y.z=3", L"a:3 x.y.z:3"},
        {"[A]\na=$missing\nb=$a\nc=$\nd=$[B.C].x\n[B.C]\nx=1", L"a:$missing b:$a c:$ d:$[B.C].x"},
        {"[A]\na=$b\nb=$a\nc=$c", L"a:$b b:$a c:$c"},
    });
}

TEST(StyleSheet, StaysUsableAfterHostileText) {
    std::string text = "[A]\nlong=" + std::string(200000, 'x') + '\n';
    // Makes a chain of 4,999 references whose end, k0, does not exist, so k4999 keeps its own
    // text.
    for (int key = 1; key < 5000; ++key)
        text += 'k' + std::to_string(key) + "=$k" + std::to_string(key - 1) + '\n';
    const std::string pieces[] = {"[B]", "[",   "!",    "$Include",   "=",
                                  "$",   "+$",  ".",    "B",          "\n",
                                  "\n",  "\0"s, "\xFF", "FontHeight", "99999999999"};
    // Seeded by default, so each run strings the same pieces together. None of them contains a k,
    // so they can't touch the chain above.
    std::minstd_rand random;
    for (int count = 0; count < 20000; ++count)
        text += pieces[random() % std::size(pieces)];

    IniStylesManager sheet;
    ASSERT_TRUE(sheet.parseText(text + "\n[Z]\n$Include=B\nlast=1"));
    EXPECT_EQ(sheet.getSection(L"[A]")[L"k4999"], L"$k4998");
    EXPECT_EQ(sheet.getSection(L"[Z]")[L"last"], L"1");
}

// Nothing of a sheet is cut off: not its end, nor a character that straddles a long line's
// kilobyte.
TEST(StyleSheet, ReadsAFileWhole) {
    const TemporaryPath folder(L"vantix-styles-long");
    const std::wstring file = folder.path() + L"\\Styles.ini";
    // With long= and 1,018 letters, 1,023 bytes of the line are used, so the two bytes of the
    // accented letter fall on either side of 1,024.
    const std::string line = "[A]\nlong=" + std::string(1018, 'x') + "\xC3\xA9" + "end\n";
    std::string filler = "[F]\n";
    for (int key = 0; filler.size() < (1 << 20) + 4096; ++key)
        filler += 'k' + std::to_string(key) + '=' + std::string(100, 'v') + '\n';
    writeFile(file, line + filler + "[A]\nlast=1");

    IniStylesManager sheet;
    ASSERT_TRUE(sheet.loadFile(file));
    const StyleSection entries = sheet.getSection(L"[A]");
    EXPECT_EQ(entries.at(L"long"), std::wstring(1018, L'x') + L"\u00E9end");
    EXPECT_EQ(entries.at(L"last"), L"1");
}

// A sheet of a few kilobytes whose references would copy a long value into a hundred megabytes.
TEST(StyleSheet, WhatReferencesCopyIsBounded) {
    std::string text = "[A]\nv=" + std::string(1 << 16, 'x') + '\n';
    for (int key = 0; key < 800; ++key)
        text += 'r' + std::to_string(key) + "=$v\n";
    IniStylesManager sheet;
    ASSERT_TRUE(sheet.parseText(text));

    std::size_t characters = 0;
    int copies = 0;
    for (const auto& [key, value] : sheet.getSection(L"[A]")) {
        characters += value.size();
        copies += key != L"v" && value.size() == 1 << 16;
    }
    // The limit is 64 values of 65,536 characters, v itself among them, so at most 62 of the 800
    // references are followed.
    EXPECT_LT(characters, 4u << 20);
    EXPECT_GT(copies, 0);
    EXPECT_EQ(sheet.getSection(L"[A]").at(L"r799"), L"$v");
}

TEST(StyleSheet, OverlayAndCustomization) {
    const TemporaryPath folder(L"vantix-styles");
    const std::wstring file = folder.path() + L"\\Styles.ini";
    const std::wstring xml = folder.path() + L"\\Faces.xml";
    writeFile(xml,
              "<styles><style locale='de_DE'><fontFace>Other</fontFace></style>"
              "<style locale='xx_YY'><fontFace>Imposed</fontFace></style>"
              "<style locale='xx_YY'><fontFace>Later</fontFace></style></styles>");
    EXPECT_FALSE(IniStylesManager().loadFile(file));
    writeFile(file + L'.' + LocaleUtils::GetUILocale(), "[A]\nk=overlay");
    // The overlay, named after the UI locale, is enough to load even while the sheet itself
    // doesn't exist yet.
    EXPECT_TRUE(IniStylesManager().loadFile(file));
    writeFile(file, "[A]\nk=main\ncopy=$k\nFontFace=Own");

    IniStylesManager sheet;
    EXPECT_FALSE(sheet.loadStyleCustomization(xml + L".missing", L"xx_YY"));
    EXPECT_TRUE(sheet.loadStyleCustomization(xml, L"xx_YY"));
    EXPECT_TRUE(sheet.loadFile(file));
    // copy is main though k is overlay, since references are resolved before the overlay is laid
    // over the sheet. The first style of the locale gives the face, and it wins over the sheet's
    // own.
    EXPECT_EQ(entriesOf(sheet), L"FontFace:Imposed copy:main k:overlay");
}

TEST(StyleSheet, InstalledSheetIsLoadedOnceAndIsComplete) {
    const std::wstring applet = FileUtils::GetInstallDirectory() + L"\\QLN";
    // A failed load must not be remembered, or the next call would get null as well.
    EXPECT_EQ(getStylesManager(applet + L"\\missing"), nullptr);
    const IStylesManager* const installed = getStylesManager(applet);
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(getStylesManager(L""), installed);

    IniStylesManager japanese;
    japanese.loadStyleCustomization(applet + L"\\resource\\StyleCustomization.xml", L"ja_JP");
    ASSERT_TRUE(japanese.loadResource(MAKEINTRESOURCEW(IDR_STYLES), L"INI", nullptr));
    EXPECT_EQ(japanese.getValue(L"[BaseControl]", L"FontFace"), L"Mizo Clean PlusN");
    EXPECT_EQ(japanese.getValue(L"[StaticText]", L"FontFace"), std::nullopt);  // only included

    const std::pair<std::wstring, const wchar_t*> sections[] = {
        {L"[ButtonAlertModal]", L"[CNativeButton]"},
        {L"[ButtonAlertList]", gradientButtonSection},
        {L"[LabelAlertText]", staticTextSection},
        {L"[LabelAlertLink]", staticTextSection},
        {L"[LabelAlertLinkAlignWRTBtn]", staticTextSection},
        {L"[LabelAlertLinkAlignWRTIcon]", staticTextSection},
        {L"[LabelAlertListHeader]", staticTextSection},
        {L"[LabelAlertListSubHeader]", staticTextSection},
        {L"[LabelAlertListSubHeaderLink]", staticTextSection},
        {L"[ListAlertListBoxHeader]", L""},
        {L"[ListAlertListBoxText]", L""},
        {L"[ListAlertListBoxLink]", L""},
    };
    for (const auto& [name, defaults] : sections) {
        SCOPED_TRACE(testing::PrintToString(name));
        StyleSection entries = lookupStyleValue(installed, defaults, name);
        EXPECT_THAT(entries, testing::Each(testing::Pair(testing::_,
                                                         testing::Not(testing::StartsWith(L"$")))));
        EXPECT_EQ(entries[L"FontFace"], L"Morva Clean");
        // True of [LabelAlertLink], but not of [LabelAlertText] or [ListAlertListBoxLink]: it
        // takes both the prefix and the word Link.
        EXPECT_EQ(entries[L"SetAutoResize"] == L"1",
                  name.starts_with(L"[Label") && name.find(L"Link") != std::wstring::npos);
        EXPECT_EQ(lookupStyleValue(&japanese, defaults, name)[L"FontFace"], L"Mizo Clean PlusN");
    }
}

TEST(StyleValues, Colors) {
    // Hex is read as red, green and blue from its low 24 bits, so AB falls away. In a list each
    // part keeps its low byte: 300 is 44 and -1 is 255, while x and parts not given are 0 and a
    // fourth is ignored.
    const std::pair<const wchar_t*, COLORREF> cases[] = {
        {L"#449ee7", RGB(0x44, 0x9E, 0xE7)},
        {L"0XAB010203", RGB(1, 2, 3)},
        {L"NONE", kNoColor},
        {L"Default", kDefaultColor},
        {L"71, 159,\t227, 9", RGB(71, 159, 227)},
        {L"300, x, -1", RGB(44, 0, 255)},
        {L"12", RGB(12, 0, 0)},
        {L"", 0},
    };
    for (const auto& [text, color] : cases)
        EXPECT_EQ(parseColor(text), color) << text;
}

TEST(StyleValues, TextFormats) {
    // The parts are or-ed: 1, 4 and 32 make 37. Spaces aren't trimmed, so neither part of the
    // spaced pair counts, and an unknown part adds nothing.
    const std::pair<const wchar_t*, UINT> cases[] = {
        {L"center|vcenter|singleline", 37},      {L"Center|VCenter", 5}, {L"center | vcenter", 0},
        {L"dt_right|dt_word_ellipsis", 0x40002}, {L"DT_CENTER", 0},      {L"1|0x20|junk", 33},
    };
    for (const auto& [text, flags] : cases)
        EXPECT_EQ(parseTextFormat(text), flags) << text;
}

TEST(StyleValues, Fonts) {
    LOGFONTW font{};
    font.lfHeight = -11;
    font.lfWidth = 5;
    font.lfCharSet = GREEK_CHARSET;
    const StyleSection entries{{L"FontFace", std::wstring(40, L'f')},
                               {L"FontHeight", L"0"},
                               {L"FontItalic", L"0"},
                               {L"FontUnderLine", L"257"}};
    // The result tells whether the font changed, so the same entries give true and then false. The
    // face is cut to 31 characters to leave room for its null, a height of 0 keeps the -11, and
    // the width is reset though no entry names it.
    EXPECT_TRUE(buildStyleFont(entries, font));
    EXPECT_FALSE(buildStyleFont(entries, font));
    EXPECT_EQ(font.lfFaceName, std::wstring(31, L'f'));
    EXPECT_THAT((std::vector<LONG>{font.lfHeight, font.lfWidth, font.lfWeight, font.lfItalic,
                                   font.lfUnderline, font.lfCharSet}),
                testing::ElementsAre(-11, 0, FW_NORMAL, 1, 1, GREEK_CHARSET));

    for (const auto& [name, weight] : {std::pair{L"heavy", 900}, {L"Bold", 0}}) {
        buildStyleFont({{L"FontWeight", name}}, font);
        EXPECT_EQ(font.lfWeight, weight) << name;
    }
}

}  // namespace
}  // namespace vantix::test
