/*
 * Checks that a Surface with a device scale above 1 looks like its scale-1 twin drawn at higher
 * resolution. Boxes, lines, edges and blits, including copies within one surface, must give the
 * scale-1 result with every pixel enlarged to scale by scale. Captions and pictures must instead
 * be drawn again from their source at the device resolution, in the place they take at scale 1.
 * Enlarged and InkBox turn a scale-1 surface into device pixels for these comparisons. Later tests
 * cover which rendition of a picture is chosen, a scale change that keeps hidden rows, and the
 * upper limit that a surface's size puts on its scale.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/drawing/Gdi.h"
#include "platform/qt/QtSurfaces.h"
#include "support/SurfaceTesting.h"

namespace tavrel {
namespace {

using testing::At;
using testing::DetailedPixels;
using testing::NewSurface;
using testing::Snapshot;

constexpr Color kGrey = 0x00808080;

// The surface is made at scale 1 and then switched, the same path the scale-change tests use.
std::shared_ptr<Surface> ScaledSurface(int32_t width, int32_t height, int32_t scale) {
    auto surface = NewSurface(width, height);
    surface->DeviceScale(scale);
    return surface;
}

// A picture at scale 1 as a canvas of `scale` would keep it: every pixel `scale` x `scale`.
std::vector<uint32_t> Enlarged(const Surface& surface, int32_t scale) {
    const Canvas& c = surface.Pixels();
    std::vector<uint32_t> out;
    // Integer division repeats each source pixel. At scale 2, device pixel (5, 3) reads source
    // pixel (2, 1).
    for (int32_t y = 0; y < c.DeviceHeight() * scale; ++y)
        for (int32_t x = 0; x < c.DeviceWidth() * scale; ++x)
            out.push_back(c.ScanLine(y / scale)[x / scale]);
    return out;
}

// The rectangle, in device pixels, around every device pixel of `color`.
Rect InkBox(const Surface& surface, Color color) {
    const Canvas& c = surface.Pixels();
    // The box starts inverted, so a colour that never appears leaves left greater than right.
    Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t y = 0; y < c.DeviceHeight(); ++y)
        for (int32_t x = 0; x < c.DeviceWidth(); ++x)
            if (FromPixel(c.ScanLine(y)[x]) == color)
                box = Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
    return box;
}

// Everything but text and pictures is pixels: at any scale it covers the device pixels of the
// pixels it covers at scale 1, the copies within one surface (the slides' band moves, which the
// canvas makes by moving rows) included.
TEST(DeviceScaleTest, BlockOperationsCoverTheDevicePixelsOfTheirPixels) {
    const struct {
        const char* what;
        // Each case runs twice: once on a plain surface and source, once on a scaled surface and
        // source.
        std::function<void(Surface& bar, Surface& source)> draw;
    } cases[] = {
        {"boxes",
         [](Surface& s, Surface&) {
             s.Box(3, 4, 30, 20, 0x00123456, BoxFill::Filled);
             s.Box(10, 30, 50, 61, 0x00FF0000, BoxFill::Outline);
         }},
        {"lines",
         [](Surface& s, Surface&) {
             s.Line(2, 5, 60, 5, 0x000000FF);
             s.Line(7, 9, 7, 70, 0x0000FF00);
             s.Line(10, 10, 41, 29, kWhite);
         }},
        {"edges and arrows",
         [](Surface& s, Surface&) {
             DrawEdge(s.hDC(), {0, 0, 80, 18}, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
             DrawEdge(s.hDC(), {20, 30, 56, 66}, BDR_SUNKENINNER, BF_RECT);
             DrawEdge(s.hDC(), {60, 30, 76, 50}, BDR_RAISEDOUTER, 7);
             DrawFrameControl(s.hDC(), {61, 60, 74, 73}, DFC_SCROLL, DFCS_SCROLLUP);
             DrawFrameControl(s.hDC(), {61, 75, 74, 88}, DFC_SCROLL, DFCS_SCROLLDOWN | 0x200);
         }},
        {"copies from another surface, clipped",
         [](Surface& s, Surface& source) {
             BitBlt(s.hDC(), 5, 7, 40, 30, source.hDC(), 2, 3, SRCCOPY);
             BitBlt(s.hDC(), 70, 80, 40, 30, source.hDC(), 0, 0, SRCCOPY);  // past the edges
             // Only rows 40 to 49 may take this copy.
             SelectClipRgn(s.hDC(), CreateRectRgnIndirect({0, 40, 80, 50}));
             BitBlt(s.hDC(), 0, 30, 80, 40, source.hDC(), 0, 0, SRCCOPY);
             SelectClipRgn(s.hDC(), nullptr);
         }},
        {"a slide's band moves and fills",
         [](Surface& s, Surface& source) {
             BitBlt(s.hDC(), 0, 0, 80, 100, source.hDC(), 0, 0, SRCCOPY);
             for (int32_t frame = 0; frame < 30; ++frame) {
                 // Each frame moves the band up one row within the same surface and brings in
                 // source row 90 at the bottom.
                 BitBlt(s.hDC(), 0, 18, 80, 60, s.hDC(), 0, 19, SRCCOPY);  // one row up
                 BitBlt(s.hDC(), 0, 77, 80, 1, source.hDC(), 0, 90, SRCCOPY);
             }
             // Seven overlapping copies then move the band down two rows at a time.
             for (int32_t frame = 0; frame < 7; ++frame)
                 BitBlt(s.hDC(), 0, 20, 80, 70, s.hDC(), 0, 18, SRCCOPY);  // two rows down
         }},
        {"copies within the surface, not whole rows",
         [](Surface& s, Surface& source) {
             BitBlt(s.hDC(), 0, 0, 80, 100, source.hDC(), 0, 0, SRCCOPY);
             // These overlapping copies move only parts of rows, sideways as well as vertically.
             BitBlt(s.hDC(), 3, 10, 50, 40, s.hDC(), 0, 12, SRCCOPY);
             BitBlt(s.hDC(), 0, 40, 60, 30, s.hDC(), 5, 37, SRCCOPY);
         }},
    };
    for (const int32_t scale : {2, 3}) {
        for (const auto& c : cases) {
            auto plain = NewSurface(80, 100), scaled = ScaledSurface(80, 100, scale);
            auto source = NewSurface(80, 100), scaledSource = ScaledSurface(80, 100, scale);
            // Every row gets its own colour, so a row copied to the wrong place, or smeared, shows
            // in the comparison.
            for (Surface* s : {source.get(), scaledSource.get()})
                for (int32_t y = 0; y < 100; ++y)
                    s->Line(0, y, 80, y, static_cast<Color>(0x00010203 * y + 0x00300000 * (y % 3)));
            c.draw(*plain, *source);
            c.draw(*scaled, *scaledSource);
            // The scaled surface must equal the plain one enlarged, pixel for pixel.
            EXPECT_EQ(Snapshot(*scaled), Enlarged(*plain, scale))
                << c.what << " at scale " << scale << "; see "
                << testing::SaveForInspection(*scaled, "scaled-blocks");
        }
    }
}

TEST(DeviceScaleTest, CaptionsAreDrawnAtTheDeviceResolutionWhereTheyStandAtScale1) {
    const struct {
        const char* what;
        std::string sText;
        double x;
    } cases[] = {
        {"a caption", "Inbox Sent 12", 20},
        {"a caption far longer than the bar", std::string(3000, 'W'), -40},
    };
    for (const auto& c : cases) {
        auto plain = NewSurface(120, 40, kGrey), scaled = ScaledSurface(120, 40, 2);
        scaled->BackColor(kGrey);
        scaled->Cls();
        for (Surface* s : {plain.get(), scaled.get()}) {
            s->ForeColor(kWhite);
            s->CurrentX(c.x);
            s->CurrentY(6);
            s->Print(c.sText);
        }
        // Text metrics stay in scale-1 units, so the layout does not depend on the scale.
        EXPECT_EQ(scaled->TextWidth(c.sText), plain->TextWidth(c.sText)) << c.what;
        EXPECT_EQ(scaled->TextHeight(c.sText), plain->TextHeight(c.sText)) << c.what;
        EXPECT_GT(DetailedPixels(*scaled, {0, 0, 120, 40}), 20)
            << c.what << ": drawn at the device resolution, not enlarged; see "
            << testing::SaveForInspection(*scaled, "scaled-caption");
        // The two strips are the rows above the text line and the rows below it.
        EXPECT_EQ(
            DetailedPixels(*scaled, {0, 0, 120, 4}) + DetailedPixels(*scaled, {0, 24, 120, 40}), 0)
            << c.what << ": nothing above or below the line";
        const Rect ink = InkBox(*plain, kWhite), deviceInk = InkBox(*scaled, kWhite);
        // The ink at device resolution must lie at twice its scale-1 place, within two device
        // pixels. The right edge may also stretch by a tenth of the width: ink 50 pixels wide
        // allows 7.
        EXPECT_NEAR(deviceInk.left, 2 * ink.left, 2) << c.what;
        EXPECT_NEAR(deviceInk.top, 2 * ink.top, 2) << c.what;
        EXPECT_NEAR(deviceInk.bottom, 2 * ink.bottom, 2) << c.what;
        EXPECT_NEAR(deviceInk.right, 2 * ink.right, 2 + ink.Width() / 10) << c.what;
    }
}

TEST(DeviceScaleTest, ACaptionClippedAtScale1IsClippedAtTheSameRow) {
    auto scaled = ScaledSurface(120, 40, 2);
    scaled->ForeColor(kWhite);
    // The clip ends at row 10 in pixels, which is device row 20 at scale 2. The descenders of
    // "Jiggly" must stop there.
    SelectClipRgn(scaled->hDC(), CreateRectRgnIndirect({0, 0, 120, 10}));
    scaled->CurrentX(10);
    scaled->CurrentY(4);
    scaled->Print("Jiggly");
    SelectClipRgn(scaled->hDC(), nullptr);
    EXPECT_GT(InkBox(*scaled, kWhite).Width(), 10);
    EXPECT_EQ(InkBox(*scaled, kWhite).bottom, 20);
}

Picture Checkered(int32_t side, uint32_t a, uint32_t b) {
    PixelImage image{side, side, {}};
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x) image.argb.push_back((x + y) % 2 ? a : b);
    return Picture(std::move(image));
}

TEST(DeviceScaleTest, IconsAreScaledFromTheirSourceAtTheDeviceResolution) {
    const uint32_t kRed = 0xFFE02020, kBlue = 0xFF2020E0;
    const PixelImage entry32{32, 32, std::vector<uint32_t>(32 * 32, 0xFF20A020)};
    const Picture checkered = Checkered(64, kRed, kBlue);
    // The icon holds a plain 32 by 32 entry and a checkered 64 by 64 rendition, so the test can
    // tell which one was drawn.
    const Picture icon(entry32, {*checkered.Image()});
    const struct {
        const char* what;
        Picture picture;
        int32_t scale;
        const PixelImage* expected;  // device pixel for device pixel; null: smoothly scaled
    } cases[] = {
        {"an icon at scale 1 is its 32 x 32 entry", icon, 1, icon.Image()},
        {"at scale 2 its 64 x 64 entry", icon, 2, &icon.Larger()[0]},
        {"a 64 x 64 picture at scale 2", checkered, 2, checkered.Image()},
    };
    for (const auto& c : cases) {
        auto s = ScaledSurface(40, 40, c.scale);
        s->PaintPicture(c.picture, 4, 4, 32, 32);
        // In device pixels: at scale 2 the picture covers 64 by 64 starting at device (8, 8).
        const int32_t side = 32 * c.scale, at = 4 * c.scale;
        int64_t same = 0;
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x)
                same += s->Pixels().ScanLine(at + y)[at + x] ==
                        (c.expected->argb[static_cast<size_t>(y * side + x)] | 0xFF000000u);
        EXPECT_EQ(same, side * side)
            << c.what << "; see " << testing::SaveForInspection(*s, "scaled-icon");
        if (c.scale > 1) {
            // A checkered source drawn pixel for pixel leaves no uniform 2 by 2 block in any of
            // the 32 by 32 pixels.
            EXPECT_EQ(DetailedPixels(*s, {4, 4, 36, 36}), 32 * 32) << c.what << ": no 2 x 2 blocks";
        }
    }
}

TEST(DeviceScaleTest, PicturesChooseTheRenditionThatCoversTheTarget) {
    const auto image = [](int32_t side) {
        return PixelImage{side, side, std::vector<uint32_t>(static_cast<size_t>(side) * side)};
    };
    const Picture icon(image(32), {image(48), image(64), image(96)});
    const Picture small(image(16), {image(48)});
    const Picture large(image(256));
    const struct {
        const Picture& picture;
        int32_t scale;
        int64_t side;
        int32_t expected;
    } cases[] = {
        {icon, 1, 32, 32},  {icon, 1, 64, 32},  {icon, 2, 64, 64},
        {icon, 3, 96, 96},  {icon, 4, 128, 96}, {icon, 2, 40, 48},
        {small, 1, 32, 16}, {small, 2, 64, 48}, {large, 2, 64, 256},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.picture.ImageFor(c.scale, c.side, c.side)->width, c.expected)
            << c.picture.Width() << " at scale " << c.scale << " into " << c.side;
    // An empty picture has no image to choose.
    EXPECT_EQ(Picture().ImageFor(2, 64, 64), nullptr);
}

TEST(DeviceScaleTest, ChangingTheScaleKeepsThePictureAndHiddenRows) {
    auto s = NewSurface(60, 80);
    // Without this setting, rows beyond the height would not survive the change of scale.
    s->KeepHiddenPixels(true);
    DrawEdge(s->hDC(), {0, 0, 60, 18}, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
    s->Box(5, 60, 36, 75, 0x00336699, BoxFill::Filled);
    const auto original = Snapshot(*s);
    s->Height(40);  // rows 40 on are hidden
    s->DeviceScale(2);
    EXPECT_EQ(s->DeviceScale(), 2);
    EXPECT_EQ(s->Width(), 60) << "the size stays in pixels";
    // Point still takes pixel coordinates after the switch. Rows 0 and 1 are the raised edge's two
    // outer lines.
    EXPECT_EQ(s->Point(6, 0), ResolveColor(SystemColor(SystemColorIndex::ButtonHighlight)));
    EXPECT_EQ(s->Point(6, 1), ResolveColor(SystemColor(SystemColorIndex::Light3D)));
    s->Height(80);
    auto expected = NewSurface(60, 80);
    DrawEdge(expected->hDC(), {0, 0, 60, 18}, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
    expected->Box(5, 60, 36, 75, 0x00336699, BoxFill::Filled);
    EXPECT_EQ(Snapshot(*s), Enlarged(*expected, 2)) << "hidden rows kept through the change";
    // Going back to scale 1 must give the original pixels exactly.
    s->DeviceScale(1);
    EXPECT_EQ(Snapshot(*s), original);
}

TEST(DeviceScaleTest, TheScaleIsHeldToWhatASurfaceOfItsSizeCanKeep) {
    const struct {
        int32_t wanted;
        int32_t width;
        int32_t expected;
    } cases[] = {
        {0, 120, 1},   {-1, 120, 1},  {2, 120, 2},         {3, 120, 3},
        {4, 120, 4},   {5, 120, 4},   {INT32_MAX, 120, 4}, {2, kMaxSurfaceSide, 1},
        {3, 10000, 3}, {4, 10000, 3},
    };
    for (const auto& c : cases) {
        auto s = NewSurface(c.width, 2);
        s->DeviceScale(c.wanted);
        EXPECT_EQ(s->DeviceScale(), c.expected) << c.wanted << " at width " << c.width;
    }
    // The scale follows the size: a surface made too large drops to a smaller scale and goes
    // back to the wanted one when it is small again.
    auto s = ScaledSurface(120, 300, 2);
    // The wanted scale of 2 is remembered while the surface is too large to keep it.
    s->Width(kMaxSurfaceSide);
    EXPECT_EQ(s->DeviceScale(), 1);
    s->Width(120);
    EXPECT_EQ(s->DeviceScale(), 2);
}

}  // namespace
}  // namespace tavrel
