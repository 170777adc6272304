/*
 * Exercises the drawing surface: what a resize keeps, which changed areas are reported to a
 * listener for each drawing call and GDI-style operation, clipping, size limits, the pixel extent
 * of boxes and lines, printing and measuring text, twips scaling, painting pictures, presenting
 * frames, reading points and system colours. Each test makes a fresh surface with NewSurface,
 * filled with a background colour, then draws on it and inspects its pixels through the At, Count,
 * AllAre, Snapshot and Difference helpers. Calls that must be refused are run inside Step, which
 * returns false when they fail.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/basics/Failure.h"
#include "platform/drawing/Gdi.h"
#include "support/SurfaceTesting.h"

namespace tavrel {
namespace {

using testing::AllAre;
using testing::At;
using testing::Count;
using testing::Difference;
using testing::NewSurface;
using testing::Snapshot;

// Surface colours read as 0x00BBGGRR, so kInk is red: an opaque red ARGB picture later reads back
// as 0x000000FF.
constexpr Color kBg = 0x00808080;
constexpr Color kInk = 0x000000FF;

// A visible surface that changes size is erased, as a window is; one that keeps hidden pixels (the
// icon cache) keeps what stays and shows the background where it grew.
TEST(SurfaceTest, AResizeErasesToTheBackgroundUnlessTheSurfaceKeepsItsPixels) {
    for (const bool bKeep : {false, true}) {
        auto s = NewSurface(10, 10, kBg);
        s->KeepHiddenPixels(bKeep);
        // Box corners are inclusive, so 0..9 fills the whole 10 x 10 surface.
        s->Box(0, 0, 9, 9, kInk, BoxFill::Filled);
        int resizes = 0;
        s->SetResizeHandler([&] { ++resizes; });
        // The width shrinks from 10 to 6 and the height grows from 10 to 20, so both the kept area
        // and the grown area can be checked.
        s->Move(0, 0, 6, 20);
        EXPECT_EQ(resizes, 1);
        EXPECT_EQ(s->Width(), 6);
        EXPECT_EQ(s->ScaleHeight(), 20);
        EXPECT_TRUE(AllAre(*s, {0, 0, 6, 10}, bKeep ? kInk : kBg)) << bKeep;
        EXPECT_TRUE(AllAre(*s, {0, 10, 6, 20}, kBg)) << bKeep;
        s->Box(0, 0, 5, 5, kInk, BoxFill::Filled);
        // A Move to the current size must neither call the handler nor erase.
        s->Move(0, 0, 6, 20);
        EXPECT_EQ(resizes, 1) << "the same size is no resize";
        EXPECT_TRUE(AllAre(*s, {0, 0, 6, 6}, kInk)) << "and erases nothing";
    }
}

// Whoever shows a surface hears of every area that drawing changed, narrowed to the surface and
// the clip region, and of nothing else.
TEST(SurfaceTest, EveryDrawingOperationReportsTheAreaItChanged) {
    PixelImage image{2, 2, std::vector<uint32_t>(4, 0xFFFF0000)};
    // Box and Line rectangles are exclusive on the right and bottom. The Line from (30, 20) to
    // (10, 2) needs 31 and 21 to cover both ends, and the box that runs off the surface must be
    // narrowed to the surface.
    const struct Case {
        const char* name;
        std::function<void(Surface&)> draw;
        Rect changed;  // the area that must be among those reported
    } cases[] = {
        {"Cls", [](Surface& s) { s.Cls(); }, {0, 0, 40, 30}},
        {"Box", [](Surface& s) { s.Box(2, 3, 5, 7, kInk, BoxFill::Outline); }, {2, 3, 6, 8}},
        {"Line", [](Surface& s) { s.Line(30, 20, 10, 2, kInk); }, {10, 2, 31, 21}},
        {"Print",
         [](Surface& s) {
             s.CurrentX(4);
             s.CurrentY(10);
             s.Print("Ab");
         },
         {4, 10, 10, 20}},
        {"PaintPicture",
         [&](Surface& s) { s.PaintPicture(Picture(image), 6, 4, 8, 8); },
         {6, 4, 14, 12}},
        {"BitBlt",
         [](Surface& s) { BitBlt(s.hDC(), 3, 4, 10, 5, s.hDC(), 0, 0, SRCCOPY); },
         {3, 4, 13, 9}},
        {"DrawEdge",
         [](Surface& s) {
             DrawEdge(s.hDC(), {1, 2, 9, 8}, EDGE_RAISED, BF_RECT);
         },
         {1, 2, 9, 8}},
        {"DrawFrameControl",
         [](Surface& s) {
             DrawFrameControl(s.hDC(), {20, 10, 33, 23}, DFC_SCROLL, 0);
         },
         {20, 10, 33, 23}},
        {"Move", [](Surface& s) { s.Move(0, 0, 50, 35); }, {0, 0, 50, 35}},
        {"off the surface",
         [](Surface& s) { s.Box(-20, 0, 50, 50, kInk, BoxFill::Filled); },
         {0, 0, 40, 30}},
    };
    for (const Case& c : cases) {
        auto s = NewSurface(40, 30, kBg);
        s->Box(0, 0, 4, 4, kWhite, BoxFill::Filled);  // something for the copies to carry
        // The snapshot lets Difference find every pixel the operation changed.
        const auto before = Snapshot(*s);
        std::vector<Rect> reported;
        s->SetChangeListener([&](const Rect& area) { reported.push_back(area); });
        c.draw(*s);
        ASSERT_FALSE(reported.empty()) << c.name;
        // All reports are merged into one bounding rectangle before it is compared.
        Rect all = reported.front();
        for (const Rect& r : reported) {
            EXPECT_FALSE(r.IsEmpty()) << c.name;
            all = {std::min(all.left, r.left), std::min(all.top, r.top),
                   std::max(all.right, r.right), std::max(all.bottom, r.bottom)};
        }
        EXPECT_EQ(Intersect(all, c.changed), c.changed) << c.name << ": not all of it reported";
        EXPECT_EQ(Intersect(all, {0, 0, s->Width(), s->Height()}), all)
            << c.name << ": reported beyond the surface";
        // Pixels are compared only while the surface is still 40 wide, which leaves out the Move
        // case.
        if (const Rect drawn = Difference(*s, before); s->Width() == 40 && !drawn.IsEmpty()) {
            EXPECT_EQ(Intersect(all, drawn), drawn) << c.name << ": drawn but not reported";
        }
    }
}

TEST(SurfaceTest, AClipRegionNarrowsWhatIsReportedAndNothingDrawnIsNothingReported) {
    auto s = NewSurface(40, 30, kBg);
    std::vector<Rect> reported;
    s->SetChangeListener([&](const Rect& area) { reported.push_back(area); });
    SelectClipRgn(s->hDC(), CreateRectRgnIndirect({10, 10, 20, 20}));
    // The box covers the whole surface, but only the clip area may change and be reported.
    s->Box(0, 0, 39, 29, kInk, BoxFill::Filled);
    // Its destination at 0..5 lies outside the clip region, so it changes nothing and must report
    // nothing.
    BitBlt(s->hDC(), 0, 0, 5, 5, s->hDC(), 10, 10, SRCCOPY);  // outside the clip region
    BitBlt(s->hDC(), 0, 0, 0, 5, s->hDC(), 10, 10, SRCCOPY);  // nothing to copy
    // Only the clipped box is reported.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.front(), (Rect{10, 10, 20, 20}));
    s->SetChangeListener(nullptr);
    s->Cls();
    EXPECT_EQ(reported.size(), 1u) << "a listener that was taken away hears nothing";
}

TEST(SurfaceTest, RefusesSizesItCannotHold) {
    auto s = NewSurface(10, 10, kBg);
    EXPECT_FALSE(Step([&] { s->Width(-1); }));
    // A side of kMaxSurfaceSide is already refused, and a refused Move leaves the size as it was.
    EXPECT_FALSE(Step([&] { s->Move(0, 0, kMaxSurfaceSide, kMaxSurfaceSide); }));
    EXPECT_EQ(s->Width(), 10);
}

TEST(SurfaceTest, BoxesIncludeBothCornersAndLinesLeaveOutTheirEnd) {
    auto s = NewSurface(10, 10, kBg);
    s->Box(2, 2, 5, 6, kInk, BoxFill::Outline);
    // The outline runs from x 2 to 5 (4 pixels) and from y 2 to 6 (5 pixels): 2 x 4 + 2 x 5 minus
    // the 4 corners counted twice = 14.
    EXPECT_EQ(Count(*s, {0, 0, 10, 10}, kInk), 2 * 4 + 2 * 5 - 4);
    EXPECT_EQ(At(*s, 5, 6), kInk);
    EXPECT_EQ(At(*s, 3, 3), kBg);
    auto l = NewSurface(10, 10, kBg);
    // Covers x 1 to 5 and leaves out the end point at 6.
    l->Line(1, 1, 6, 1, kInk);
    // Drawn upward, it covers y 8 down to 3 and leaves out its end point (8, 2).
    l->Line(8, 8, 8, 2, kInk);
    EXPECT_TRUE(AllAre(*l, {1, 1, 6, 2}, kInk));
    EXPECT_EQ(At(*l, 6, 1), kBg);
    EXPECT_TRUE(AllAre(*l, {8, 3, 9, 9}, kInk));
    EXPECT_EQ(At(*l, 8, 2), kBg);
}

TEST(SurfaceTest, PrintUsesTheForeColourWithoutFillingTheBackgroundAndMovesToTheNextLine) {
    auto s = NewSurface(80, 40, kBg);
    s->ForeColor(kWhite);
    s->CurrentX(5);
    s->CurrentY(3);
    const double width = s->TextWidth("Menu1"), height = s->TextHeight("Menu1");
    s->Print("Menu1");
    // After printing, the position returns to column 0 and moves down by one text height.
    EXPECT_EQ(s->CurrentX(), 0);
    EXPECT_EQ(s->CurrentY(), 3 + height);
    const Rect box{5, 3, 5 + static_cast<int32_t>(width), 3 + static_cast<int32_t>(height)};
    const int64_t ink = Count(*s, box, kWhite);
    EXPECT_GT(ink, 10);
    // Every pixel in the text box is either ink or background, so no blended colour is drawn.
    EXPECT_EQ(ink + Count(*s, box, kBg), box.Width() * box.Height())
        << "no other colour in the box";
    EXPECT_EQ(Count(*s, {0, 0, 80, 40}, kWhite), ink) << "nothing outside the text box";
}

TEST(SurfaceTest, TheCaptionFontIsTahomaEightPointTwoFive) {
    auto s = NewSurface(80, 40, kBg);
    // Tahoma at 11 pixels: the classic cell is 13 pixels high, and "Menu1" about 30 wide.
    EXPECT_EQ(s->TextHeight("Menu1"), 13);
    EXPECT_GE(s->TextWidth("Menu1"), 26);
    EXPECT_LE(s->TextWidth("Menu1"), 34);
    // Two lines measure exactly twice the height of one.
    EXPECT_EQ(s->TextHeight("a\nb"), 2 * s->TextHeight("a"));
}

TEST(SurfaceTest, TwipsScaleMeasuresFifteenPerPixel) {
    auto s = NewSurface(20, 10, kBg);
    s->ScaleMode(ScaleUnit::Twips);
    // At 15 twips a pixel, 20 x 10 pixels is 300 x 150 twips.
    EXPECT_EQ(s->ScaleWidth(), 300);
    EXPECT_EQ(s->ScaleHeight(), 150);
    // Twips 15 to 30 map to pixels 1 to 2 inclusive: a 2 x 2 block, 4 pixels.
    s->Box(15, 15, 30, 30, kInk, BoxFill::Filled);
    EXPECT_TRUE(AllAre(*s, {1, 1, 3, 3}, kInk));
    EXPECT_EQ(Count(*s, {0, 0, 20, 10}, kInk), 4);
}

TEST(SurfaceTest, PaintPictureScalesAndLetsTransparencyShowThrough) {
    PixelImage image{2, 2, {0xFFFF0000, 0x00000000, 0x00000000, 0xFFFF0000}};
    auto s = NewSurface(10, 10, kBg);
    // Scaling 2 x 2 up to 8 x 8 makes each source pixel a 4 x 4 block, so (1, 1) is red and (6, 1)
    // is transparent.
    s->PaintPicture(Picture(image), 0, 0, 8, 8);
    EXPECT_EQ(At(*s, 1, 1), 0x000000FFu) << "red, scaled up";
    EXPECT_EQ(At(*s, 6, 1), kBg) << "a transparent pixel leaves the background";
    EXPECT_EQ(At(*s, 9, 9), kBg) << "nothing outside the target";
    EXPECT_FALSE(Step([&] { s->PaintPicture(Picture(), 0, 0, 8, 8); })) << "no picture";
}

TEST(SurfaceTest, FramesAreCountedAndHandedToThePresenter) {
    auto s = NewSurface(4, 4, kBg);
    int shown = 0;
    // This frame is counted before any presenter is set, so it is not handed on.
    s->PresentFrame();
    s->SetFramePresenter([&] { ++shown; });
    s->PresentFrame();
    EXPECT_EQ(s->FramesPresented(), 2);
    EXPECT_EQ(shown, 1);
}

TEST(SurfaceTest, PointAnswersNothingOutsideTheSurface) {
    auto s = NewSurface(4, 4, kBg);
    EXPECT_EQ(s->Point(3, 3), kBg);
    // Point returns an empty optional outside the surface instead of a colour.
    EXPECT_FALSE(s->Point(4, 0).has_value());
    EXPECT_FALSE(s->Point(-1, 0).has_value());
}

TEST(SurfaceTest, UnknownSystemColoursAreRefused) {
    auto s = NewSurface(4, 4, kBg);
    // An index the surface does not know under the system-colour flag is refused, and the back
    // colour stays as it was.
    EXPECT_FALSE(Step([&] { s->BackColor(kSystemColorFlag | 99); }));
    EXPECT_EQ(s->BackColor(), kBg);
}

}  // namespace
}  // namespace tavrel
