#include "native/ResourceHelper.h"

#include <objidl.h>

#include <gdiplus.h>

#include <regex>

#include "resources/Resource.h"
#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

TEST(Dpi, ScalesWhatTheMaskLeavesAndKnowsAHighScreen) {
    const struct {
        Dpi dpi;
        unsigned noScale;
        WindowPos scaled;
    } cases[] = {
        {{144, 144}, kNoScaleWidth, {15, 15, 100, 30}},
        {{144, 144}, 0, {15, 15, 150, 30}},
        {{144, 144}, kNoScaleX | kNoScaleY | kNoScaleWidth | kNoScaleHeight, {10, 10, 100, 20}},
        {{120, 96}, kNoScaleY, {13, 10, 125, 20}},
    };
    for (const auto& [dpi, noScale, scaled] : cases) {
        const WindowPos pos = scaledWindowPos(dpi, {10, 10, 100, 20}, noScale);
        EXPECT_THAT((std::vector{pos.x, pos.y, pos.width, pos.height}),
                    testing::ElementsAre(scaled.x, scaled.y, scaled.width, scaled.height))
            << dpi.x << ' ' << noScale;
    }

    EXPECT_FALSE((Dpi{96, 96}.isHigh()));
    EXPECT_TRUE((Dpi{120, 96}.isHigh()));
    EXPECT_TRUE((Dpi{96, 120}.isHigh()));
}

TEST(ResourceHelper, HighScreensTakeThePictureVariant) {
    const Gdiplus::GdiplusStartupInput input;
    ULONG_PTR gdiPlus = 0;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&gdiPlus, &input, nullptr), Gdiplus::Ok);
    {
        const auto sizeOf = [](UINT id, UINT highDpiId, const Dpi& dpi) {
            const auto image = loadImageResource(id, highDpiId, L"PNG", dpi);
            return image ? std::pair(image->GetWidth(), image->GetHeight()) : std::pair(0u, 0u);
        };
        const auto plain = sizeOf(IDB_CREDENTIALS, 0, {});
        const auto variant = sizeOf(IDB_LIST_ALERT, 0, {});
        ASSERT_GT(plain.first, 0u);
        ASSERT_NE(plain, variant);

        EXPECT_EQ(sizeOf(IDB_CREDENTIALS, IDB_LIST_ALERT, {96, 96}), plain);
        EXPECT_EQ(sizeOf(IDB_CREDENTIALS, IDB_LIST_ALERT, {96, 120}), variant);
        EXPECT_EQ(sizeOf(IDB_CREDENTIALS, IDB_LIST_ALERT, {120, 96}), variant);
        EXPECT_EQ(sizeOf(IDB_CREDENTIALS, 0, {144, 144}), plain);
        EXPECT_EQ(loadImageResource(1, 0, L"PNG"), nullptr);
        EXPECT_EQ(loadImageResource(IDR_STYLES, 0, L"INI"), nullptr);  // not a picture
    }
    Gdiplus::GdiplusShutdown(gdiPlus);
}

TEST(ResourceHelper, VersionComesFromTheVersionResource) {
    const std::wstring version = ResourceHelper::getProductVersion();
    EXPECT_TRUE(std::regex_match(version, std::wregex(LR"(\d+\.\d+\.\d+\.\d+)")))
        << testing::PrintToString(version);
    EXPECT_EQ(ResourceHelper::getVersionString(L"ProductVersion"), version);
    EXPECT_EQ(ResourceHelper::getVersionString(L"NoSuchValue"), L"");
}

}  // namespace
}  // namespace vantix::test
