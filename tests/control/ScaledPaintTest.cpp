#include <gtest/gtest.h>

#include <memory>

#include "control/Tavrel.h"
#include "platform/qt/QtSurfaces.h"
#include "support/ControlAccess.h"
#include "support/RecordingHost.h"
#include "support/SurfaceTesting.h"

namespace tavrel {
namespace {

using testing::Snapshot;

// An icon with detail at every device pixel of a screen of twice the density: its own 64 x 64
// entry, and a 32 x 32 one for scale 1.
Picture DetailedIcon(uint32_t tint) {
    const auto checkered = [&](int32_t side) {
        PixelImage image{side, side, {}};
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x)
                image.argb.push_back((x + y) % 2 ? 0xFF000000u | tint : 0xFFF0F0F0u);
        return image;
    };
    return Picture(checkered(32), {checkered(64)});
}

// A control on a 120 x 300 bar whose surfaces keep `scale` device pixels to a pixel: three
// menus with captions and detailed icons, the first with more items than fit, painted once
// with menu `open` open.
struct ScaledBar {
    ScaledBar(int32_t scale, int32_t open) {
        for (Surface* s : {picMenu.get(), picCache.get()}) s->DeviceScale(scale);
        host.onResize = [this] { control.OnResize(); };
        control.OnCreate();
        control.InitDefaults();
        control.OnResize();
        control.MenusMax(3);
        const int32_t counts[] = {6, 2, 3};
        for (int32_t m = 1; m <= 3; ++m) {
            control.MenuCur(m);
            control.MenuCaption(m == 1 ? "Mail" : m == 2 ? "Calendar" : "Tools");
            control.MenuItemsMax(counts[m - 1]);
            for (int32_t i = 1; i <= counts[m - 1]; ++i) {
                control.MenuItemCur(i);
                control.MenuItemCaption("Item " + std::to_string(10 * m + i));
                control.MenuItemIcon(DetailedIcon(0x00102030u * static_cast<uint32_t>(i + m)));
            }
        }
        control.MenuCur(open);
        control.OnPaint();
    }
    ~ScaledBar() { control.OnDestroy(); }
    int64_t Frames() const { return picMenu->FramesPresented(); }

    testing::RecordingHost host;
    testing::RecordingEvents events;
    std::shared_ptr<Surface> picMenu = qt::MakeSurface(120, 300);
    std::shared_ptr<Surface> picCache = qt::MakeSurface(120, 69);
    Tavrel control{host, events, picMenu, picCache};
};

// The animations copy bands of device pixels and fill rows from the cache; at every scale they
// end on the picture a static paint gives, in as many frames as at scale 1.
TEST(ScaledPaintTest, ASlideEndsEqualToAStaticPaintAtEveryScale) {
    for (const int32_t scale : {1, 2, 3}) {
        ScaledBar bar(scale, 1);
        const int64_t before = bar.Frames();
        bar.control.OnSurfaceMouseDown(1, 0, 60, 290);  // the caption button of Tools
        ASSERT_EQ(bar.control.MenuCur(), 3);
        EXPECT_EQ(bar.Frames() - before, 245) << scale;
        EXPECT_EQ(Snapshot(*bar.picMenu), Snapshot(*ScaledBar(scale, 3).picMenu))
            << "scale " << scale << "; see " << testing::SaveForInspection(*bar.picMenu, "slide");
        bar.control.OnSurfaceMouseDown(1, 0, 60, 5);  // back to Mail
        EXPECT_EQ(Snapshot(*bar.picMenu), Snapshot(*ScaledBar(scale, 1).picMenu))
            << "scale " << scale << "; see " << testing::SaveForInspection(*bar.picMenu, "back");
    }
}

TEST(ScaledPaintTest, AScrollEndsEqualToAStaticPaintAtEveryScale) {
    for (const int32_t scale : {1, 2, 3}) {
        ScaledBar bar(scale, 1);
        const auto first = Snapshot(*bar.picMenu);
        const int64_t before = bar.Frames();
        const auto Click = [&](float x, float y) {
            bar.control.OnSurfaceMouseDown(1, 0, x, y);
            bar.control.OnSurfaceMouseUp(1, 0, x, y);
        };
        Click(107, 250);  // the down arrow
        ASSERT_EQ(testing::MenusOf(bar.control)->Item(1)->TopMenuItem(), 2) << scale;
        EXPECT_EQ(bar.Frames() - before, 32) << scale;
        const auto scrolled = Snapshot(*bar.picMenu);
        bar.picMenu->Cls();
        bar.control.OnPaint();
        EXPECT_EQ(scrolled, Snapshot(*bar.picMenu))
            << "scale " << scale << "; see " << testing::SaveForInspection(*bar.picMenu, "scroll");
        Click(107, 27);  // the up arrow
        EXPECT_EQ(Snapshot(*bar.picMenu), first) << scale;
    }
}

}  // namespace
}  // namespace tavrel
