/*
 * Checks where a picture lands in its control, and that controls with pictures, links and buttons
 * give back their GDI objects. The placement is checked by numbers alone, the rest on real
 * controls in the host dialog. GDI+ runs from the fixture's constructor to its destructor, so the
 * controls local to a test are gone before it stops.
 */
#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include "native/controls/CGradientButton.h"
#include "native/controls/CIconLinkCtrl.h"
#include "native/controls/CNativeButton.h"
#include "native/controls/CStaticImageCtrl.h"
#include "tests/native/controls/ControlFixture.h"

namespace vantix::test {
namespace {

class Controls : public ControlFixture {
protected:
    Controls() {
        const Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&gdiPlus_, &input, nullptr);
    }
    ~Controls() override { Gdiplus::GdiplusShutdown(gdiPlus_); }

private:
    ULONG_PTR gdiPlus_ = 0;
};

TEST(Pictures, Placement) {
    // Unfitted, the image keeps its size and is centred: 31 less 10 leaves 21, so it starts at 10.
    // One of 60 in the span from 10 to 40 would start at -5 and starts at 0 instead, and an empty
    // rectangle gives its corner. Fitted, 10 by 20 grows to 20 by 40 in a box of 40.
    const struct {
        SIZE image;
        RECT rect;
        bool aspectFit;
        RECT place;
    } cases[] = {
        {{10, 20}, {0, 0, 31, 31}, false, {10, 5, 20, 25}},
        {{41, 60}, {10, 10, 40, 40}, false, {4, 0, 45, 60}},
        {{10, 20}, {5, 5, 5, 5}, false, {5, 5, 15, 25}},
        {{10, 20}, {0, 0, 40, 40}, true, {10, 0, 30, 40}},
        {{200, 100}, {0, 0, 40, 40}, true, {0, 10, 40, 30}},
        {{10, 10}, {0, 0, 40, 20}, true, {0, 0, 40, 20}},
    };
    for (const auto& [image, rect, aspectFit, place] : cases)
        EXPECT_EQ(edges(placeImage(image, rect, aspectFit)), edges(place));
}

TEST_F(Controls, PictureIsFittedOrSizesItsControl) {
    CStaticImageCtrl picture;
    add(picture, L"Static", 7, {10, 10, 42, 42});
    const Canvas empty(picture.handle());

    picture.setAspectFit(true);
    EXPECT_TRUE(picture.setImage(IDB_LIST_ERROR, 0, L"PNG"));
    const RECT ink = Canvas(picture.handle()).ink(empty.at(0, 0));
    EXPECT_NEAR(widthOf(ink), 31, 1);
    // A failed load also takes the earlier picture away.
    EXPECT_FALSE(picture.setImage(1, 0, L"PNG"));
    EXPECT_TRUE(Canvas(picture.handle()) == empty);

    picture.setAspectFit(false);
    // Unfitted, the control takes the picture's size and keeps its corner: 48 each way, from 10 to
    // 58.
    picture.setImage(IDB_CREDENTIALS, 0, L"PNG");
    EXPECT_EQ(edges(picture.rectInParent()), edges({10, 10, 58, 58}));
}

TEST_F(Controls, LeakNoGdiObjects) {
    const auto useAll = [&] {
        CIconLinkCtrl label;
        CIconLinkCtrl link;
        CGradientButton gradient;
        CNativeButton native;
        CStaticImageCtrl picture;
        add(label, L"Static", 3, {0, 0, 90, 20});
        add(link, L"SysLink", 4, {0, 20, 90, 40}, 0, L"Link");
        add(gradient, L"Button", 5, {0, 40, 90, 60}, 0, L"OK");
        add(native, L"Button", 6, {0, 60, 90, 80}, 0, L"OK");
        add(picture, L"Static", 7, {0, 80, 90, 100});
        label.applyStyle(sheet("BackgroundColor=#ffffff\nSetAutoResize=1"), L"[S]");
        label.setText(L"A {|link}link");
        picture.setImage(IDB_ALERT, 0, L"PNG");
        host.takeCommands();
    };
    useAll();  // the system fills its caches
    const int before = countGdiObjects();
    for (int round = 0; round < 10; ++round)
        useAll();
    EXPECT_EQ(countGdiObjects(), before);

    // Shows that the count notices a single object, without which an equal count would prove
    // little.
    const UniqueBrush oneMore(CreateSolidBrush(kRed));
    EXPECT_EQ(countGdiObjects(), before + 1);
}

}  // namespace
}  // namespace vantix::test
