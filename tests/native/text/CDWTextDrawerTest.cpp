/*
 * Draws marked-up text on canvases and compares the pixels with what measuring and hit testing
 * report. The fixture parses the markup, gives its formats to the drawer and then draws the plain
 * text, and the formats stay in force until the next ones. The later tests go below the drawer:
 * the arithmetic of measured ink, two renderers that must agree on it, the bitmap that a render
 * target may leave behind, the DirectWrite state that threads share, and the font streams read
 * from resources.
 */
#include "native/text/CDWTextDrawer.h"

#include <thread>

#include "native/text/DWriteState.h"
#include "native/text/GdiTextRenderer.h"
#include "resources/Resource.h"
#include "support/FileUtils.h"
#include "tests/common/TestSupport.h"
#include "tests/native/Canvas.h"
#include "tests/native/DrawingTest.h"

namespace vantix::test {
namespace {

using namespace std::string_literals;

constexpr wchar_t kJapanese[] = L"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8";
constexpr SIZE kBox{300, 200};

// As in any LOGFONT, a negative height is that of the characters and a positive one that of the
// whole cell.
LOGFONTW fontNamed(const wchar_t* face, int height = -20) {
    LOGFONTW font{};
    buildStyleFont({{L"FontFace", face}, {L"FontHeight", std::to_wstring(height)}}, font);
    return font;
}

std::wstring repeated(const std::wstring& text, int count) {
    std::wstring result;
    while (count-- > 0)
        result += text;
    return result;
}

class TextDrawer : public DrawingTest {
protected:
    TextDrawer() { drawer.setFont(fontNamed(L"Morva Clean")); }

    std::unique_ptr<Canvas> draw(const std::wstring& text, SIZE box = kBox) {
        auto canvas = std::make_unique<Canvas>(box);
        const MarkupText markup = parseMarkup(text);
        drawer.buildFormatters(markup);
        drawer.draw(*canvas, markup.plainText, canvas->rect(), kBlack);
        return canvas;
    }

    // Doesn't parse markup, so tags would count as text. The formats are those that
    // buildFormatters() was last given, by draw() too.
    SIZE measure(const std::wstring& text, int width = kBox.cx) {
        return drawer.measure(ClientDC(nullptr), text, width, 20);
    }

    CDWTextDrawer drawer;
};

TEST_F(TextDrawer, MeasuredBoxHoldsAllTheInk) {
    drawer.setDrawFlags(DT_WORDBREAK);
    for (const std::wstring& text : {L"Typography"s, repeated(L"wrapping jumpy words ", 8),
                                     repeated(L"gy\n", 19) + L"gy", repeated(kJapanese, 5)}) {
        SCOPED_TRACE(testing::PrintToString(text));
        const SIZE size = measure(text);
        // 700 high, so that the canvas doesn't cut off the lower lines and hide them from the ink.
        const RECT ink = draw(text, {kBox.cx, 700})->ink();
        // The ink may pass the measured width by one pixel, but not the measured height.
        EXPECT_THAT(size.cx - ink.right, testing::AllOf(testing::Ge(-1), testing::Le(6)));
        EXPECT_THAT(size.cy - ink.bottom, testing::AllOf(testing::Ge(0), testing::Le(10)));
        // In a box of just that size the lines break in the same places.
        EXPECT_EQ(draw(text, size)->ink().bottom, ink.bottom);
    }
}

TEST_F(TextDrawer, MeasureFollowsEveryChange) {
    const SIZE plain = measure(L"Some text");
    draw(L"Some longer text", {kBox.cx, 20});
    EXPECT_GT(measure(L"Some longer text").cx, plain.cx);

    // Back to the first width: nothing measured for the longer text may linger.
    EXPECT_EQ(measure(L"Some text").cx, plain.cx);
    drawer.buildFormatters(parseMarkup(L"{|bold}Some text"));
    EXPECT_GT(measure(L"Some text").cx, plain.cx);
    drawer.setFont(fontNamed(L"Morva Clean", 40));
    EXPECT_GT(measure(L"Some text").cy, plain.cy);
}

TEST_F(TextDrawer, TextNeverVanishes) {
    const auto latin = draw(L"Text");
    drawer.setFont(fontNamed(L"No Such Face"));
    // A face that doesn't exist must give the very pixels that the fixture's own face gave.
    EXPECT_TRUE(*draw(L"Text") == *latin);

    for (const LOGFONTW& font : {unstyledFont(), LOGFONTW{}}) {
        drawer.setFont(font);
        EXPECT_GT(widthOf(draw(L"Text")->ink()), 15);
        // Korean, Thai and half a surrogate pair: no embedded font has them.
        EXPECT_GT(widthOf(draw(L"Text \uD55C \u0E01 \xD800")->ink()), 15);
    }
}

TEST_F(TextDrawer, JapaneseComesFromTheEmbeddedFamilyWhateverTheFace) {
    const auto withLatinFace = draw(kJapanese);
    drawer.setFont(fontNamed(L"Mizo Clean PlusN"));
    EXPECT_TRUE(*draw(kJapanese) == *withLatinFace);
    // If two different characters looked alike, both would be drawn as the same placeholder, and
    // the comparison above would prove nothing.
    EXPECT_FALSE(*draw(L"\u65E5") == *draw(L"\u672C"));
}

TEST_F(TextDrawer, MarkupColorsAndUnderlines) {
    // Only an underline reaches below the baseline here.
    const LONG baseline = draw(L"HHH")->ink().bottom;
    // A link is underlined unless its tag says otherwise, and without a colour it takes the
    // system's link colour, while color=none leaves it the black of the text.
    const struct {
        const wchar_t* tag;
        COLORREF color;
        bool underlined;
    } cases[] = {
        {L"{|color=#ff0000}", kRed, false},
        {L"{|color=default|underline}", kBlack, true},
        {L"{|link|color=0x2098F5}", RGB(0x20, 0x98, 0xF5), true},
        {L"{|link|color=none}", kBlack, true},
        {L"{|link|underline=false}", GetSysColor(COLOR_HOTLIGHT), false},
    };
    for (const auto& [tag, color, underlined] : cases) {
        const auto canvas = draw(tag + L"HHH"s);
        EXPECT_GT(widthOf(canvas->boundsOf(color)), 20) << tag;
        EXPECT_EQ(canvas->ink().bottom > baseline, underlined) << tag;
    }
}

TEST_F(TextDrawer, UnderlineSpansScriptsAndEndsWithItsRun) {
    const std::wstring text = L"HH"s + kJapanese;
    // Measured before draw(), with no formats set yet; the underline has to end here.
    const int width = measure(text).cx;
    const auto canvas = draw(L"{|underline}" + text + L"{|}HH");
    // The ink's bottom is exclusive, so its last row is one above that, and here it is the
    // underline's.
    const int row = canvas->ink().bottom - 1;
    EXPECT_EQ(canvas->at(1, row), kBlack);
    EXPECT_EQ(canvas->at(width - 3, row), kBlack);
    EXPECT_EQ(canvas->at(width + 3, row), kWhite);
}

TEST_F(TextDrawer, BackgroundIsKeptOrFilled) {
    const Canvas canvas(kBox);
    fillSolidRect(canvas, canvas.rect(), kGreen);
    drawer.draw(canvas, L"H", {10, 10, 60, 50}, kBlack);
    // The last pixel inside the rectangle, whose right and bottom edges are exclusive. It is still
    // green, since no background was given.
    EXPECT_EQ(canvas.at(59, 49), kGreen);
    drawer.draw(canvas, L"H", {10, 10, 60, 50}, kBlack, kRed);
    EXPECT_EQ(edges(canvas.boundsOf(kRed)), edges({10, 10, 60, 50}));
}

TEST_F(TextDrawer, OnlyEndAndWordEllipsesTrim) {
    const auto drawWith = [&](UINT flags) {
        drawer.setDrawFlags(DT_SINGLELINE | flags);
        return draw(L"Some extraordinarily long text", {120, 30});
    };
    // The text is wider than the box of 120, so it is cut under each flag. A path ellipsis changes
    // nothing, whereas an end ellipsis does.
    EXPECT_TRUE(*drawWith(DT_PATH_ELLIPSIS) == *drawWith(0));
    EXPECT_FALSE(*drawWith(DT_END_ELLIPSIS) == *drawWith(0));
}

TEST_F(TextDrawer, LinksAreFoundWhereTheyAreDrawn) {
    for (const UINT flags : {DT_LEFT, DT_CENTER | DT_VCENTER, DT_RIGHT | DT_BOTTOM}) {
        SCOPED_TRACE(flags);
        drawer.setDrawFlags(flags);
        // Hit tests ask about the layout drawn last, so drawing comes first.
        const auto canvas = draw(
            L"{|link|color=#00ff00}First{|} of some words that wrap around, so "
            L"{|link|color=#ff0000}HERE{|} is a link on a later line");
        const RECT ink = canvas->boundsOf(kRed);
        const int middle = (ink.top + ink.bottom) / 2;
        // Only with the two links on separate lines do the checks below show that a later line's
        // offset is counted.
        ASSERT_GT(ink.top, canvas->boundsOf(kGreen).bottom);

        EXPECT_FALSE(drawer.hitTestLink(ink.left - 3, middle));
        EXPECT_FALSE(drawer.hitTestLink(ink.right + 2, middle));
        EXPECT_FALSE(drawer.hitTestLink(ink.left + 2, ink.bottom + 8));
        EXPECT_TRUE(drawer.hitTestLink(ink.left + 2, middle));
        EXPECT_TRUE(drawer.hitTestLink(ink.right - 3, middle));

        // The rectangle is that of HERE, the link just hit, and not of First. It covers more than
        // the ink: its top lies 2 to 10 pixels above it and its bottom 0 to 6 below.
        const RECT focus = drawer.getFocusedLinkRect().value();
        EXPECT_NEAR(focus.left, ink.left, 2);
        EXPECT_NEAR(focus.right, ink.right, 2);
        EXPECT_NEAR(focus.top, ink.top - 6, 4);
        EXPECT_NEAR(focus.bottom, ink.bottom + 3, 3);
    }
}

TEST_F(TextDrawer, HugeTextsStayWithinBounds) {
    drawer.setDrawFlags(DT_WORDBREAK);
    for (const wchar_t* piece : {L"x ", L"\n", L"{|", L"{|link}a {|bold}\u65E5"}) {
        const MarkupText markup = parseMarkup(repeated(piece, 30000));
        drawer.buildFormatters(markup);
        const SIZE size = measure(markup.plainText);
        EXPECT_LE(size.cx, kBox.cx + 2) << piece;
        // The height is held to the cap exactly, whatever the text would need, and the width may
        // pass the box by 2 pixels.
        EXPECT_EQ(size.cy, CDWTextDrawer::kLargestExtent) << piece;
    }
}

TEST(MeasureInk, FirstLowRunOfAGdiCompatibleLayoutCountsFromAboveItsInk) {
    const struct {
        bool gdiCompatible;
        LONG bottomBefore;
        LONG advance;
        RECT ink;
        LONG width;
        LONG bottom;
    } cases[] = {
        {true, 0, 20, {0, 12, 30, 40}, 30, 30},   // 28 high, counted from 2 above
        {true, 0, 20, {0, 10, 30, 40}, 30, 40},   // not far enough down
        {false, 0, 20, {0, 12, 30, 40}, 30, 40},  // a natural layout
        {true, 20, 20, {0, 12, 30, 40}, 30, 40},  // not the first run
        {true, 50, 35, {0, 12, 30, 40}, 35, 50},  // the advance is wider; nothing shrinks
    };
    for (const auto& [gdiCompatible, bottomBefore, advance, ink, width, bottom] : cases) {
        // maxBottom carries what earlier runs reached, and 0 means that there was none, which the
        // rule for a low first run depends on. Neither extent shrinks: an advance of 35 beats ink
        // of 30, and a bottom of 50 stays above one of 40.
        MeasureContext measure{.gdiCompatible = gdiCompatible, .maxBottom = bottomBefore};
        measureInk(measure, advance, ink);
        EXPECT_EQ(measure.maxWidth, width);
        EXPECT_EQ(measure.maxBottom, bottom);
    }
}

// Measured from the glyphs' bounds, a layout's ink is what drawing it finds, to the pixel.
TEST(InkMeasurer, FindsTheInkThatDrawingFinds) {
    const auto state = DWriteState::join();
    ASSERT_NE(state, nullptr);
    const auto italic = [](IDWriteTextLayout& layout) {
        // The range may reach past the text's end, so 100 covers all of it.
        layout.SetFontStyle(DWRITE_FONT_STYLE_ITALIC, {0, 100});
    };
    const auto boldUnderlinedWord = [](IDWriteTextLayout& layout) {
        layout.SetFontWeight(DWRITE_FONT_WEIGHT_BOLD, {0, 4});
        // Start and length: characters 5 to 10, which are the word under and its space.
        layout.SetUnderline(TRUE, {5, 6});
    };
    const auto noWrap = [](IDWriteTextLayout& layout) {
        layout.SetWordWrapping(DWRITE_WORD_WRAPPING_NO_WRAP);
    };
    const struct {
        const wchar_t* face;
        int height;
        std::wstring text;
        // A plain function pointer will do, since the lambdas above capture nothing; null leaves
        // the layout as created.
        void (*style)(IDWriteTextLayout&);
        SIZE box;
    } cases[] = {
        {L"Morva Clean", -20, L"Report 1234.pdf", nullptr, kBox},
        {L"Morva Clean", -13, L"The folder is full. Free up space", nullptr, kBox},
        {L"Morva Clean", -20, L"jumpy gypsy quays, fig", nullptr, kBox},
        {L"Morva Clean", -20, L"\u00C5ngstr\u00F6m \u00C9t\u00E9 \u0178 \u00E7\u00E0", nullptr,
         kBox},
        {L"Morva Clean", -40, L"Waffle jiff", italic, kBox},
        {L"Morva Clean", -20, L"Bold under the line", boldUnderlinedWord, kBox},
        {L"Morva Clean", -20, repeated(L"wrapping jumpy words ", 8), nullptr, kBox},
        {L"Morva Clean", -20, L"gy\ngy\ngy", nullptr, kBox},
        {L"Morva Clean", -20, L"Longer than its narrow box", noWrap, {60, 20}},
        {L"Morva Clean", -72, L"Tall jQ", nullptr, {400, 40}},
        {L"Morva Clean", -20, L"HH"s + kJapanese, nullptr, kBox},
        {L"Mizo Clean PlusN", -16, repeated(kJapanese, 3), nullptr, kBox},
    };
    // A glyph kept for one face or height must not answer for another, and the cases change both.
    GlyphInkCache glyphs;  // shared, as a drawer's is across its texts
    for (const auto& [face, height, text, style, box] : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        const auto format = state->createFormat(fontNamed(face, height));
        ASSERT_NE(format, nullptr);
        const auto layout = state->createLayout(text, *format.Get(), box);
        ASSERT_NE(layout, nullptr);
        if (style)
            style(*layout.Get());

        // Both renderers start from the same mode, since it decides how a low first run is
        // counted.
        const MeasureContext none{.gdiCompatible = state->layoutMode() ==
                                                   DWriteState::LayoutMode::kGdiCompatible};
        MeasureContext drawn = none;
        GdiTextRenderer::create(*state->factory(), ClientDC(nullptr), box, 0)
            ->drawLayout(*layout.Get(), &drawn);
        MeasureContext measured = none;
        GdiTextRenderer::createMeasurer(*state->factory(), box, glyphs)
            ->drawLayout(*layout.Get(), &measured);
        // Otherwise two empty results would pass as equal.
        ASSERT_GT(drawn.maxBottom, 0);
        EXPECT_TRUE(measured.complete);
        EXPECT_EQ(measured.maxWidth, drawn.maxWidth);
        EXPECT_EQ(measured.maxBottom, drawn.maxBottom);
    }
}

// Whether the render target deletes its bitmap or leaves it behind, it is deleted once, and nothing
// that has taken over its handle is.
TEST(TargetBitmap, IsDeletedOnlyWhereItWasLeftBehind) {
    // The section is the render target's to keep or to leave behind, so nothing here owns it.
    const auto makeSection = [](const UniqueMemoryDC& dc) {
        BITMAPINFO format{};
        format.bmiHeader = {sizeof format.bmiHeader, 8, -8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        // Deleting a memory DC doesn't delete the bitmap selected into it, so the section outlives
        // its DC unless someone deletes it.
        SelectObject(dc.get(),
                     CreateDIBSection(dc.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
        return targetBitmapOf(dc.get());
    };

    UniqueMemoryDC leaving(CreateCompatibleDC(nullptr));
    const TargetBitmap leftBehind = makeSection(leaving);
    ASSERT_NE(leftBehind.bits, nullptr);
    leaving.reset();
    deleteIfLeftBehind(leftBehind);
    // Type 0 means that the handle no longer names an object.
    EXPECT_EQ(GetObjectType(leftBehind.handle), 0u);

    UniqueMemoryDC deleting(CreateCompatibleDC(nullptr));
    const TargetBitmap deleted = makeSection(deleting);
    UniqueMemoryDC other(CreateCompatibleDC(nullptr));
    const TargetBitmap successor = makeSection(other);  // elsewhere, since both live a while
    deleting.reset();
    DeleteObject(deleted.handle);  // as a target that deletes its bitmap
    const UniqueBrush brush(CreateSolidBrush(kBlack));
    // Each handle is paired with the bits of the dead bitmap: one names nothing, one is another
    // bitmap with bits elsewhere, and one is a brush. The two live objects must survive.
    for (const HGDIOBJ handle : {deleted.handle, successor.handle, HGDIOBJ(brush.get())})
        deleteIfLeftBehind({handle, deleted.bits});
    EXPECT_EQ(GetObjectType(successor.handle), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(GetObjectType(brush.get()), static_cast<DWORD>(OBJ_BRUSH));
    // A bitmap can't be deleted while it is selected, so its DC goes first.
    other.reset();
    DeleteObject(successor.handle);
}

TEST(DirectWriteState, IsSharedAcrossThreadsAndEndsWithItsLastUser) {
    std::shared_ptr<const DWriteState> joined[4];
    {
        // The threads are joined at the end of this block, so the four slots are filled before
        // they are read, and each thread writes only its own.
        std::vector<std::jthread> threads;
        for (auto& state : joined)
            threads.emplace_back([&state] { state = DWriteState::join(); });
    }
    ASSERT_NE(joined[0], nullptr);
    EXPECT_THAT(joined, testing::Each(joined[0]));
    // Counts users, not states: four joins of one state make 4, and a user left over from another
    // test would make it more.
    EXPECT_EQ(DWriteState::dwriteUserCount(), 4);
    EXPECT_EQ(joined[0]->fontLoaderStatus(), S_OK);

    const std::weak_ptr<const DWriteState> watched = joined[0];
    std::ranges::fill(joined, nullptr);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(DWriteState::dwriteUserCount(), 0);
}

// The installed applet is only read: mapped as an image, its code would run in this process.
TEST(ResourceFonts, InstalledAppletIsReadAsData) {
    const std::wstring applet = FileUtils::GetInstallDirectory() + L"\\QLN\\Vantix.dll";
    ASSERT_NE(GetFileAttributesW(applet.c_str()), INVALID_FILE_ATTRIBUTES);

    const auto loader = makeComObject<ResourceFontFileLoader>();
    ComPtr<IDWriteFontFileStream> stream;
    const UINT32 id = IDF_FIRST_FONT;
    ASSERT_EQ(loader->CreateStreamFromKey(&id, sizeof id, &stream), S_OK);
    const void* bytes = nullptr;
    void* context = nullptr;
    ASSERT_EQ(stream->ReadFileFragment(&bytes, 0, 4, &context), S_OK);

    MEMORY_BASIC_INFORMATION memory{};
    ASSERT_NE(VirtualQuery(bytes, &memory, sizeof memory), 0u);
    EXPECT_NE(memory.AllocationBase, GetModuleHandleW(nullptr));  // not this program's own fonts
    // A file mapped as data isn't listed as a module, so no handle is found for it.
    EXPECT_EQ(GetModuleHandleW(applet.c_str()), nullptr);
}

TEST(ResourceFonts, StreamRefusesRangesOutsideTheResource) {
    const auto loader = makeComObject<ResourceFontFileLoader>();
    ComPtr<IDWriteFontFileStream> stream;
    // The key is one 32-bit id. Two at once are an invalid key, while an id past the last font is
    // well formed but fails.
    const UINT32 ids[] = {IDF_LAST_FONT + 1, IDF_LAST_FONT};
    EXPECT_EQ(loader->CreateStreamFromKey(ids, sizeof ids, &stream), E_INVALIDARG);
    EXPECT_EQ(loader->CreateStreamFromKey(&ids[0], sizeof *ids, &stream), E_FAIL);
    ASSERT_EQ(loader->CreateStreamFromKey(&ids[1], sizeof *ids, &stream), S_OK);

    UINT64 size = 0;
    stream->GetFileSize(&size);
    const void* bytes = nullptr;
    void* context = nullptr;
    EXPECT_EQ(stream->ReadFileFragment(&bytes, size - 4, 4, &context), S_OK);
    EXPECT_EQ(stream->ReadFileFragment(&bytes, size - 4, 5, &context), E_FAIL);
    // 8 and UINT64_MAX - 4 add up to 3 after wrapping round, so a check of the plain sum against
    // the size would let this range pass.
    EXPECT_EQ(stream->ReadFileFragment(&bytes, 8, UINT64_MAX - 4, &context), E_FAIL);
}

}  // namespace
}  // namespace vantix::test
