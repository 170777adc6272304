/*
 * Checks the GDI-style drawing calls on test surfaces. BitBlt copies within and between surfaces,
 * with clipping at every edge and overlapping copies. DrawEdge and DrawFrameControl draw
 * three-dimensional borders and scroll arrows in system colours, and a surface resolves those
 * colours through its own table. A clip region selected inside a SavedDeviceState limits Print,
 * Box and BitBlt until that state is restored. Pixels are read back with At, Count, AllAre and
 * Snapshot, and colours expected for system entries come from ResolveColor.
 */
#include <gtest/gtest.h>

#include "platform/basics/Failure.h"
#include "platform/drawing/Gdi.h"
#include "support/SurfaceTesting.h"

namespace tavrel {
namespace {

using testing::AllAre;
using testing::At;
using testing::Count;
using testing::NewSurface;

// A background and two marking colours, compared only by value.
constexpr Color kBg = 0x00102030;
constexpr Color kA = 0x000000FF;
constexpr Color kB = 0x0000FF00;

// Gives the colour value a system index resolves to, for comparison with pixels read back.
Color Sys(SystemColorIndex i) {
    return ResolveColor(SystemColor(i));
}

// A surface whose every row is a distinct colour, so that a copied band can be traced.
std::shared_ptr<Surface> RowStriped(int32_t w, int32_t h) {
    auto s = NewSurface(w, h, kBg);
    // Row y is drawn in 0x00010000 * (y + 1), so row 0 gets 0x00010000 and row 9 gets 0x000A0000,
    // the same formula RowColor uses.
    for (int32_t y = 0; y < h; ++y) s->Line(0, y, w, y, 0x00010000u * static_cast<uint32_t>(y + 1));
    return s;
}
// Names the colour row y held before any copy, so tests can trace where a band ended up.
Color RowColor(int32_t y) {
    return 0x00010000u * static_cast<uint32_t>(y + 1);
}

TEST(BitBltTest, OverlappingCopiesOnOneSurfaceActAsThroughABuffer) {
    // Positive shifts move the band down and negative ones move it up, so both copy directions
    // over an overlap are tried.
    for (const int32_t shift : {1, 2, 5, -1, -2, -5}) {
        auto s = RowStriped(8, 40);
        // With shift 2, rows 10..29 go to 12..31; rows 12..29 are both read and written, and each
        // must end with its source row's original colour, as if the band were first copied aside.
        ASSERT_TRUE(BitBlt(s->hDC(), 0, 10 + shift, 8, 20, s->hDC(), 0, 10, SRCCOPY));
        for (int32_t i = 0; i < 20; ++i)
            ASSERT_EQ(At(*s, 3, 10 + shift + i), RowColor(10 + i))
                << "shift " << shift << " row " << i;
    }
}

TEST(BitBltTest, WholeRowsFarApartAndAfterManyMovesReadAsTheyShould) {
    auto s = RowStriped(8, 60);
    BitBlt(s->hDC(), 0, 35, 8, 20, s->hDC(), 0, 5, SRCCOPY);  // no overlap
    for (int32_t i = 0; i < 20; ++i) ASSERT_EQ(At(*s, 7, 35 + i), RowColor(5 + i)) << i;
    // Rows 5..24 lie outside the destination 35..54, so row 5 keeps its own colour.
    EXPECT_EQ(At(*s, 0, 5), RowColor(5)) << "the source rows stay";
    // A slide's worth of one-row moves up and down, against the same moves made on a copy.
    auto moved = RowStriped(8, 60);
    std::vector<uint32_t> expected = testing::Snapshot(*moved);
    for (int k = 0; k < 30; ++k) {
        // from cycles through 3..9; odd k moves a 40-row band one row up and even k two rows down.
        const int32_t from = 3 + k % 7, to = k % 2 ? from - 1 : from + 2, count = 40;
        BitBlt(moved->hDC(), 0, to, 8, count, moved->hDC(), 0, from, SRCCOPY);
        // The model copies out of a saved copy of expected, so it gives the buffered result for
        // every overlap.
        std::vector<uint32_t> before = expected;
        for (int32_t r = 0; r < count; ++r)
            if (to + r >= 0 && to + r < 60 && from + r < 60)
                std::copy_n(before.begin() + (from + r) * 8, 8, expected.begin() + (to + r) * 8);
    }
    // After all 30 moves, the surface must match the model pixel for pixel.
    EXPECT_EQ(testing::Snapshot(*moved), expected);
}

TEST(BitBltTest, HorizontalOverlapKeepsEveryColumn) {
    auto s = NewSurface(10, 1, kBg);
    // Column x holds colour x + 1, so each column can be recognised after the move.
    for (int32_t x = 0; x < 10; ++x) s->Box(x, 0, x, 0, static_cast<Color>(x + 1), BoxFill::Filled);
    // Columns 0..5 go to 2..7; columns 2..5 are both read and written, and column 2 must get
    // column 0's colour.
    BitBlt(s->hDC(), 2, 0, 6, 1, s->hDC(), 0, 0, SRCCOPY);
    for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(At(*s, x + 2, 0), static_cast<Color>(x + 1));
}

TEST(BitBltTest, ClipsToBothSurfacesAtEveryEdge) {
    auto src = NewSurface(10, 10, kA);
    // Each case gives the destination position, the size, the source position and the area kA must
    // cover; a source at (6, 7) leaves only 4 x 3 pixels of the 10 x 10 source, drawn at 0,0..4,3.
    // At the 32-bit limits, position plus size overflows and nothing may be drawn.
    struct Case {
        int32_t x, y, w, h, sx, sy;
        Rect expected;  // what turns kA on the 20 x 20 destination
    } cases[] = {
        {-5, -5, 10, 10, 0, 0, {0, 0, 5, 5}},      // destination left and top
        {15, 15, 10, 10, 0, 0, {15, 15, 20, 20}},  // destination right and bottom
        {0, 0, 10, 10, -4, -3, {4, 3, 10, 10}},    // source left and top
        {0, 0, 10, 10, 6, 7, {0, 0, 4, 3}},        // source right and bottom
        {5, 5, 0, 10, 0, 0, {}},                   // zero width
        {5, 5, 10, -3, 0, 0, {}},                  // negative height
        {INT32_MAX - 2, 0, 10, 10, 0, 0, {}},      // positions at the 32-bit limit
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, {}},
    };
    for (const Case& c : cases) {
        auto dst = NewSurface(20, 20, kBg);
        BitBlt(dst->hDC(), c.x, c.y, c.w, c.h, src->hDC(), c.sx, c.sy, SRCCOPY);
        // The kA count must equal the expected area, so nothing lands outside the rectangle that
        // AllAre checks.
        EXPECT_EQ(Count(*dst, {0, 0, 20, 20}, kA),
                  c.expected.IsEmpty() ? 0 : c.expected.Width() * c.expected.Height())
            << c.x << "," << c.y;
        if (!c.expected.IsEmpty()) {
            EXPECT_TRUE(AllAre(*dst, c.expected, kA)) << c.x << "," << c.y;
        }
    }
}

TEST(BitBltTest, RefusesANullHandleAndOtherRasterOperations) {
    auto s = NewSurface(4, 4, kBg);
    EXPECT_FALSE(BitBlt(nullptr, 0, 0, 4, 4, s->hDC(), 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(s->hDC(), 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
    // A raster operation other than SRCCOPY is also refused with false.
    EXPECT_FALSE(BitBlt(s->hDC(), 0, 0, 4, 4, s->hDC(), 0, 0, 0x00EE0086));
}

TEST(DrawEdgeTest, ClassicColoursOnCornersAndEdges) {
    // {edge, flags, outer top-left, outer bottom-right, inner top-left, inner bottom-right}
    const struct Case {
        uint32_t edge, flags;
        Color outerTL, outerBR, innerTL, innerBR;
    } cases[] = {
        {EDGE_RAISED, BF_RECT, Sys(SystemColorIndex::Light3D), Sys(SystemColorIndex::DarkShadow3D),
         Sys(SystemColorIndex::ButtonHighlight), Sys(SystemColorIndex::ButtonShadow)},
        {EDGE_RAISED, BF_RECT | BF_SOFT, Sys(SystemColorIndex::ButtonHighlight),
         Sys(SystemColorIndex::DarkShadow3D), Sys(SystemColorIndex::Light3D),
         Sys(SystemColorIndex::ButtonShadow)},
        {EDGE_SUNKEN, BF_RECT, Sys(SystemColorIndex::ButtonShadow),
         Sys(SystemColorIndex::ButtonHighlight), Sys(SystemColorIndex::DarkShadow3D),
         Sys(SystemColorIndex::Light3D)},
    };
    for (const Case& c : cases) {
        auto s = NewSurface(12, 10, kBg);
        // Rect{1, 1, 11, 9} excludes its right and bottom, so the outer lines lie at x 1 and 10
        // and y 1 and 8, with the inner ones one pixel further in.
        ASSERT_TRUE(DrawEdge(s->hDC(), Rect{1, 1, 11, 9}, c.edge, c.flags));
        EXPECT_EQ(At(*s, 1, 1), c.outerTL);
        EXPECT_EQ(At(*s, 5, 1), c.outerTL);
        EXPECT_EQ(At(*s, 1, 5), c.outerTL);
        EXPECT_EQ(At(*s, 10, 1), c.outerBR) << "right line owns the top-right corner";
        EXPECT_EQ(At(*s, 1, 8), c.outerBR) << "bottom line owns the bottom-left corner";
        EXPECT_EQ(At(*s, 10, 8), c.outerBR);
        EXPECT_EQ(At(*s, 2, 2), c.innerTL);
        EXPECT_EQ(At(*s, 9, 2), c.innerBR);
        EXPECT_EQ(At(*s, 9, 7), c.innerBR);
        EXPECT_EQ(At(*s, 5, 5), kBg) << "no middle without BF_MIDDLE";
        EXPECT_TRUE(AllAre(*s, {0, 0, 12, 1}, kBg) && AllAre(*s, {11, 0, 12, 10}, kBg) &&
                    AllAre(*s, {0, 9, 12, 10}, kBg))
            << "nothing outside the rectangle";
    }
}

TEST(DrawEdgeTest, MiddleFillsTheInsideWithTheButtonFace) {
    auto s = NewSurface(12, 10, kBg);
    DrawEdge(s->hDC(), Rect{0, 0, 12, 10}, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
    // The two-pixel border leaves x 2..9 by y 2..7 for the face.
    EXPECT_TRUE(AllAre(*s, {2, 2, 10, 8}, Sys(SystemColorIndex::ButtonFace)));
}

TEST(DrawEdgeTest, AnEdgeDrawnAloneLiesOnTheBorderAndPartialFlagsLeaveSidesOut) {
    auto s = NewSurface(12, 10, kBg);
    // BDR_SUNKENINNER alone draws a single line on the rectangle's border, and without BF_BOTTOM
    // the bottom side is left out.
    DrawEdge(s->hDC(), Rect{1, 1, 11, 9}, BDR_SUNKENINNER, BF_LEFT | BF_TOP | BF_RIGHT);
    EXPECT_EQ(At(*s, 1, 1), Sys(SystemColorIndex::DarkShadow3D));
    EXPECT_EQ(At(*s, 1, 8), Sys(SystemColorIndex::DarkShadow3D)) << "left line runs to the bottom";
    EXPECT_EQ(At(*s, 10, 8), Sys(SystemColorIndex::Light3D));
    EXPECT_TRUE(AllAre(*s, {2, 8, 10, 9}, kBg)) << "no bottom line";
    // Only the outer ring is drawn, so everything from one pixel in keeps the background.
    EXPECT_TRUE(AllAre(*s, {2, 2, 10, 9}, kBg)) << "nothing one pixel inside";
}

TEST(DrawFrameControlTest, ScrollArrowsRaisedAndPushed) {
    const Color black = 0;
    for (const uint32_t dir : {DFCS_SCROLLUP, DFCS_SCROLLDOWN}) {
        auto raised = NewSurface(13, 13, kBg);
        ASSERT_TRUE(DrawFrameControl(raised->hDC(), Rect{0, 0, 13, 13}, DFC_SCROLL, dir));
        EXPECT_EQ(At(*raised, 0, 0), Sys(SystemColorIndex::Light3D));
        EXPECT_EQ(At(*raised, 12, 12), Sys(SystemColorIndex::DarkShadow3D));
        EXPECT_EQ(Count(*raised, {0, 0, 13, 13}, black), 16) << "a triangle of 1 + 3 + 5 + 7";
        // The widest row is at the bottom of an up arrow and at the top of a down arrow.
        const int32_t wide = dir == DFCS_SCROLLUP ? 7 : 4, apex = dir == DFCS_SCROLLUP ? 4 : 7;
        EXPECT_EQ(Count(*raised, {0, wide, 13, wide + 1}, black), 7);
        EXPECT_EQ(Count(*raised, {0, apex, 13, apex + 1}, black), 1);
        // Column 6 is the middle of 13 columns.
        EXPECT_EQ(At(*raised, 6, apex), black) << "centred";

        auto pushed = NewSurface(13, 13, kBg);
        DrawFrameControl(pushed->hDC(), Rect{0, 0, 13, 13}, DFC_SCROLL, dir | DFCS_PUSHED);
        EXPECT_EQ(At(*pushed, 0, 0), Sys(SystemColorIndex::ButtonShadow));
        EXPECT_EQ(At(*pushed, 12, 12), Sys(SystemColorIndex::ButtonShadow));
        EXPECT_EQ(At(*pushed, 1, 1), Sys(SystemColorIndex::ButtonFace));
        // The apex moves from (6, apex) to (7, apex + 1), and the pixel count stays 16.
        EXPECT_EQ(At(*pushed, 7, apex + 1), black) << "the glyph moves one pixel right and down";
        EXPECT_EQ(Count(*pushed, {0, 0, 13, 13}, black), 16);
    }
    auto s = NewSurface(13, 13, kBg);
    // With 1 as the control type, the call returns false.
    EXPECT_FALSE(DrawFrameControl(s->hDC(), Rect{0, 0, 13, 13}, 1, DFCS_SCROLLUP));
}

TEST(SystemColorsTest, ASurfaceDrawsItsSystemColoursFromItsTable) {
    SystemColors dark;
    // Six entries get distinct greys, so each pixel below shows which entry drew it.
    dark.Value(SystemColorIndex::ButtonFace, 0x00303030);
    dark.Value(SystemColorIndex::ButtonShadow, 0x00202020);
    dark.Value(SystemColorIndex::ButtonText, 0x00E0E0E0);
    dark.Value(SystemColorIndex::ButtonHighlight, 0x00505050);
    dark.Value(SystemColorIndex::DarkShadow3D, 0x00101010);
    dark.Value(SystemColorIndex::Light3D, 0x00404040);
    auto s = NewSurface(40, 40, kBg);
    s->Colors(dark);
    s->BackColor(SystemColor(SystemColorIndex::ButtonShadow));
    s->Cls();
    // Cls fills with the back colour, which resolves through dark to its ButtonShadow entry.
    EXPECT_TRUE(AllAre(*s, {0, 0, 40, 40}, 0x00202020u));
    DrawEdge(s->hDC(), Rect{0, 0, 40, 18}, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
    // With BF_SOFT the outer top line is ButtonHighlight and the inner one is Light3D, both taken
    // from dark rather than from the classic table.
    EXPECT_EQ(At(*s, 5, 0), 0x00505050u);
    EXPECT_EQ(At(*s, 5, 1), 0x00404040u);
    EXPECT_EQ(At(*s, 5, 17), 0x00101010u);
    EXPECT_EQ(At(*s, 5, 16), 0x00202020u);
    EXPECT_EQ(At(*s, 5, 5), 0x00303030u);
    DrawFrameControl(s->hDC(), Rect{0, 20, 13, 33}, DFC_SCROLL, DFCS_SCROLLUP);
    // The arrow glyph also resolves through dark, so all 16 of its pixels show ButtonText.
    EXPECT_EQ(Count(*s, {0, 20, 13, 33}, 0x00E0E0E0u), 16) << "the glyph is button text";
    s->ForeColor(SystemColor(SystemColorIndex::ButtonText));
    s->CurrentX(15);
    s->CurrentY(20);
    s->Print("Mail");
    // Printed text resolves its system fore colour the same way; more than 10 lit pixels show that
    // the word was drawn.
    EXPECT_GT(Count(*s, {15, 20, 40, 34}, 0x00E0E0E0u), 10);
    s->Box(30, 36, 31, 37, kA, BoxFill::Filled);
    EXPECT_EQ(At(*s, 30, 36), kA) << "a colour that is no system colour is drawn as it is";
    EXPECT_EQ(s->Colors().Resolve(SystemColor(SystemColorIndex::ButtonFace)), 0x00303030u);
    // BackColor checks the index when it is set, so the step fails at this call rather than at a
    // later draw.
    EXPECT_FALSE(Step([&] { s->BackColor(kSystemColorFlag | 3); })) << "an unknown index";

    // Switching back to the classic table changes how the same system back colour draws at the
    // next Cls.
    s->Colors(SystemColors::Classic());
    s->Cls();
    EXPECT_TRUE(AllAre(*s, {0, 0, 40, 40}, Sys(SystemColorIndex::ButtonShadow)));
}

TEST(ClipRegionTest, ASelectedRegionLimitsPrintAndFillsUntilRestored) {
    auto s = NewSurface(60, 30, kBg);
    s->ForeColor(kWhite);
    const HDC hdc = s->hDC();
    {
        // The saved state is restored when saved leaves this block, which also drops the clip
        // selected inside it.
        const SavedDeviceState saved(hdc);
        HRGN region = CreateRectRgnIndirect(Rect{0, 0, 60, 6});
        EXPECT_EQ(SelectClipRgn(hdc, region), SIMPLEREGION);
        // The region is deleted right after selection, and the checks below show that the clip
        // still holds.
        EXPECT_TRUE(DeleteObject(region));
        s->CurrentX(2);
        s->CurrentY(0);
        s->Print("WWWW");
        s->Box(0, 10, 59, 29, kA, BoxFill::Filled);
        // The copy targets rows 20..29, below the clip line, so it must not draw.
        BitBlt(hdc, 0, 20, 10, 10, hdc, 0, 0, SRCCOPY);
    }
    EXPECT_GT(Count(*s, {0, 0, 60, 6}, kWhite), 0) << "the caption shows above the clip line";
    EXPECT_EQ(Count(*s, {0, 6, 60, 30}, kWhite), 0) << testing::SaveForInspection(*s, "clip-print");
    EXPECT_EQ(Count(*s, {0, 6, 60, 30}, kA), 0);
    s->Box(0, 10, 59, 29, kB, BoxFill::Filled);
    EXPECT_TRUE(AllAre(*s, {0, 10, 60, 30}, kB)) << "restoring the state removed the clip";
    // The only saved state was popped when saved left scope, so restoring level 1 fails.
    EXPECT_FALSE(RestoreDC(hdc, 1)) << "nothing left to restore";
}

TEST(PtInRectTest, LeftAndTopInsideRightAndBottomOutside) {
    const Rect rc{0, 18, 120, 36};
    EXPECT_TRUE(PtInRect(rc, 0, 18));
    EXPECT_TRUE(PtInRect(rc, 119, 35));
    EXPECT_FALSE(PtInRect(rc, 120, 20));
    EXPECT_FALSE(PtInRect(rc, 5, 36));
    // An empty Rect contains no point, not even its own corner.
    EXPECT_FALSE(PtInRect(Rect{}, 0, 0));
}

}  // namespace
}  // namespace tavrel
