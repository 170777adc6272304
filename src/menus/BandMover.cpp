#include "menus/BandMover.h"

#include <algorithm>

#include "platform/basics/Checked.h"
#include "platform/basics/Rounding.h"
#include "platform/drawing/Gdi.h"

namespace tavrel {

BandMover::BandMover(Surface& picMenu, Surface& picCache, int32_t buttonHeight)
    : picMenu_(picMenu), picCache_(picCache), buttonHeight_(buttonHeight) {
    picMenu_.ScaleMode(ScaleUnit::Pixels);
    width_ = RoundHalfEven(picMenu_.ScaleWidth());
    height_ = RoundHalfEven(picMenu_.ScaleHeight());
}

void BandMover::Copy(Checked32 fromRow, Checked32 toRow, Checked32 height) {
    BitBlt(picMenu_.hDC(), 0, toRow.Value(), width_, height.Value(), picMenu_.hDC(), 0,
           fromRow.Value(), SRCCOPY);
}

void BandMover::Fill(Checked32 row, Checked32 rows, Checked32 limitTop, Checked32 limitBottom) {
    // In 64 bits: the end of the rows may lie past the 32-bit range where the limit does not.
    const int64_t first = std::max<int64_t>(row.Value(), limitTop.Value());
    const int64_t last =
        std::min<int64_t>(int64_t{row.Value()} + rows.Value(), limitBottom.Value());
    const int32_t backgroundRow = (Checked32(buttonHeight_) + 3).Value();
    // The cache holds two background rows; a fill of more is made of several copies.
    for (int64_t r = first; r < last; r += 2) {
        const int32_t count = static_cast<int32_t>(std::min<int64_t>(2, last - r));
        BitBlt(picMenu_.hDC(), 0, static_cast<int32_t>(r), width_, count, picCache_.hDC(), 0,
               backgroundRow, SRCCOPY);
    }
}

}  // namespace tavrel
