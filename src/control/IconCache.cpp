/*
 * Draws the off-screen icon cache: first the button face, then, below it, one fixed-height slot
 * per menu item, counted across every menu in order. Setup clears the surface, draws the face, and
 * resizes it to fit every slot before it paints the icons into the slots.
 */
#include "control/IconCache.h"

#include "control/TavrelConstants.h"
#include "platform/basics/Checked.h"
#include "platform/basics/Rounding.h"
#include "platform/drawing/Gdi.h"

namespace tavrel {

void IconCache::DrawButtonFace(Surface& picCache) {
    // The width comes from the surface's scale width, rounded half to even; the height is
    // kButtonHeight.
    const Rect face{0, 0, RoundHalfEven(picCache.ScaleWidth()), kButtonHeight};
    if (!DrawEdge(picCache.hDC(), face, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT))
        Fail("cannot draw the button face");
}

void IconCache::Setup(Surface& picCache, Menus& oMenus) {
    Step([&] { picCache.Cls(); });
    Step([&] { DrawButtonFace(picCache); });
    // The Checked32 arithmetic below makes the slot height and the slot tops checked values, so a
    // sum that overflows fails its step.
    const Checked32 N = oMenus.TotalMenuItems();
    picCache.ScaleMode(ScaleUnit::Pixels);
    // Resizing draws the face again through the cache's resize handler.
    Step([&] { picCache.Height((kCacheSlotTop + N * kCacheSlotHeight).Value()); });
    // One counter runs across all menus. With two items in menu 1, the first item of menu 2 gets i
    // = 3 and its top is kCacheSlotTop + 2 * kCacheSlotHeight.
    Checked32 i = 0;  // the slot, counted over the items of every menu
    for (int32_t m = 1; m <= oMenus.Count(); ++m) {
        VMenu& menu = *oMenus.Item(m);
        for (int32_t k = 1; k <= menu.MenuItemCount(); ++k) {
            i += 1;
            Step([&] {
                const Picture& icon = Require(menu.MenuItemItem(k), "item").Button();
                const Checked32 top = kCacheSlotTop + kCacheSlotHeight * (i - 1);
                picCache.PaintPicture(icon, 0, top.Value(), 32, 32);
            });
        }
    }
}

}  // namespace tavrel
