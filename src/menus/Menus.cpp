#include "menus/Menus.h"

#include <algorithm>

#include "items/BarCodes.h"
#include "menus/BandMover.h"
#include "platform/basics/Checked.h"
#include "platform/basics/Rounding.h"
#include "platform/drawing/Gdi.h"

namespace tavrel {

namespace {

// Captions sit two pixels below the top of their button.
constexpr int32_t kCaptionTop = 2;
// An item scroll moves the band 2 pixels a frame, 64 in all: the distance between two items.
constexpr int32_t kScrollStep = 2;
constexpr int32_t kScrollFrames = kItemPitch / kScrollStep;

}  // namespace

VMenu& Menus::Add(std::string sCaption, int32_t lIndex, std::shared_ptr<Surface> picMenu) {
    auto menu = std::make_unique<VMenu>();
    menu->Caption(std::move(sCaption));
    menu->Index(lIndex);
    menu->Control(std::move(picMenu));
    menu->ButtonHeight(ButtonHeight_);
    return colMenus_.Insert(lIndex, std::move(menu));
}

void Menus::Delete(int32_t lIndex) {
    colMenus_.Remove(lIndex);
}

VMenu* Menus::Item(int32_t lIndex) {
    return colMenus_.Item(lIndex);
}

const VMenu* Menus::Item(int32_t lIndex) const {
    return colMenus_.Item(lIndex);
}

void Menus::MoveMenu(int32_t /*lCurIndex*/, int32_t /*lNewIndex*/) {}
void Menus::MoveMenuItem(int32_t /*lCurIndex*/, int32_t /*lNewIndex*/) {}

std::string Menus::Caption(int32_t lIndex) const {
    const VMenu* menu = Item(lIndex);
    return menu ? menu->Caption() : std::string();
}

void Menus::Caption(int32_t lIndex, std::string sNewValue) {
    if (VMenu* menu = Item(lIndex)) menu->Caption(std::move(sNewValue));
}

int32_t Menus::TotalMenuItems() const {
    Checked32 total = 0;
    for (const auto& menu : colMenus_) Step([&] { total += menu->MenuItemCount(); });
    return total.Value();
}

// --- layout -------------------------------------------------------------------------------------

int32_t Menus::SurfaceHeight() const {
    Surface& menu = Require(picMenu_, "bar surface");
    menu.ScaleMode(ScaleUnit::Pixels);
    return RoundHalfEven(menu.ScaleHeight());
}

void Menus::PositionMenuButtons() {
    for (const auto& menu : colMenus_) {
        Step([&] {
            const Checked32 i = menu->Index(), C = MenuCur_, N = Count(), BH = ButtonHeight_;
            if (i <= C) {
                Unwrap(menu->ButtonTop(((i - 1) * BH).Value()));
                return;
            }
            const Checked32 H = SurfaceHeight();
            Unwrap(menu->ButtonTop((H - (N - i + 1) * BH).Value()));
        });
    }
}

int32_t Menus::GetClipY() const {
    const Checked32 H = SurfaceHeight(), N = Count(), C = MenuCur_, BH = ButtonHeight_;
    return (H - (N - C) * BH).Value();
}

int32_t Menus::GetIconStart() const {
    Checked32 before = 0;  // the items of the menus above the open one
    for (int32_t i = 1; i < MenuCur_ && i <= Count(); ++i) before += Item(i)->MenuItemCount();
    VMenu& open = Require(colMenus_.Item(MenuCur_), "open menu");
    return (before + open.TopMenuItem() - 1).Value();
}

void Menus::PaintCurrentItems() {
    Step([&] { OpenMenu().PaintItems(GetIconStart(), MenuCur_, GetClipY(), Count()); });
}

VMenu& Menus::OpenMenu() {
    return Require(Item(MenuCur_), "open menu");
}

// --- painting and hit testing -------------------------------------------------------------------

void Menus::Paint() {
    if (lMenuPainted_ == 0) lMenuPainted_ = MenuCur_;  // the first paint never slides
    if (lMenuPainted_ == MenuCur_)
        PaintMenuButtons();
    else if (lMenuPainted_ < MenuCur_)
        SlideMenusUp();
    else
        SlideMenusDown();
    PaintCurrentItems();
    PositionMenuButtons();
    lMenuPainted_ = MenuCur_;
}

void Menus::PaintMenuButtons() {
    const int32_t N = Count();
    if (bMenusChanged_) {
        Step([&] { Require(picMenu_, "bar surface").Cls(); });
        bMenusChanged_ = false;
    }
    if (N == 0 || picMenu_ == nullptr || picCache_ == nullptr) return;
    Surface& menu = *picMenu_;
    Surface& cache = *picCache_;
    Step([&] {
        menu.ScaleMode(ScaleUnit::Pixels);
        menu.ForeColor(kButtonCaptionColor);
        const int32_t W = RoundHalfEven(menu.ScaleWidth());
        const Checked32 H = RoundHalfEven(menu.ScaleHeight()), BH = ButtonHeight_;
        // One prepared face per button, copied from the cache; only the caption is drawn.
        const auto paintButton = [&](int32_t i, Checked32 y) {
            BitBlt(menu.hDC(), 0, y.Value(), W, ButtonHeight_, cache.hDC(), 0, 0, SRCCOPY);
            const std::string sCaption = Require(Item(i), "menu").Caption();
            const int32_t T = RoundHalfEven(menu.TextWidth(sCaption));
            menu.CurrentX(W / 2 - T / 2);
            menu.CurrentY((y + kCaptionTop).Value());
            menu.Print(sCaption);
        };
        // Only existing menus have buttons, whatever MenuCur holds.
        const int64_t C = MenuCur_;
        for (int32_t i = 1; i <= std::min<int64_t>(C, N); ++i)
            Step([&] { paintButton(i, (Checked32(i) - 1) * BH); });
        // The bottom stack last, so that it covers the top stack where the two overlap.
        for (int32_t i = N; i >= std::max<int64_t>(C + 1, 1); --i)
            Step([&] { paintButton(i, H - (Checked32(N) - i + 1) * BH); });
    });
}

int32_t Menus::IsMenuButtonClicked(int32_t ptX, int32_t ptY) const {
    for (const auto& menu : colMenus_)
        if (menu->IsMenuSelected(ptX, ptY)) return menu->Index();
    return 0;
}

ErrorOr<int32_t> Menus::MouseProcess(int16_t iMousePosition, int32_t X, int32_t Y,
                                     int32_t& lHitType) {
    return Attempt([&]() -> int32_t {
        int32_t lResult = 0;
        int32_t k = 0;
        if (iMousePosition == MousePosDown) {
            k = IsMenuButtonClicked(X, Y);
            if (k != 0) {
                lResult = k;
                lHitType = HitMenuButton;
            }
        }
        if (k == 0) {
            const int32_t r = OpenMenu().MenuItems().MouseProcess(iMousePosition, X, Y);
            if (iMousePosition == MousePosUp && r > 0) {
                lResult = r;
                lHitType = HitMenuItem;
            }
        }
        const int32_t d = OpenMenu().MouseProcessForArrows(iMousePosition, X, Y);
        if (d == ArrowClickUp) {
            ScrollUpOneItem();
            lHitType = HitScrollUp;
        } else if (d == ArrowClickDown) {
            ScrollDownOneItem();
            lHitType = HitScrollDown;
        }
        return lResult;
    });
}

// --- animations ---------------------------------------------------------------------------------

// The buttons of menus P + 1 to C move up from the bottom stack to the top stack, one pixel a
// frame, pushing the old menu's items out at the top of the item area.
void Menus::SlideMenusUp() {
    Step([&] {
        if (Count() == 0 || picMenu_ == nullptr || picCache_ == nullptr) return;
        BandMover band(*picMenu_, *picCache_, ButtonHeight_);
        const Checked32 BH = ButtonHeight_, N = Count(), P = lMenuPainted_, C = MenuCur_;
        const Checked32 H = band.Height();
        const Checked32 Ytop = P * BH;         // first row below the old top stack
        const Checked32 A = H - (N - C) * BH;  // first row of the new bottom stack
        const Checked32 B = H - (N - P) * BH;  // first row of the old bottom stack
        Checked32 k = 0;
        do {
            band.Copy(Ytop + 1, Ytop, k == 0 ? A - Ytop - 1 : A - Ytop - k);
            if (k == 0) band.Fill(A - 1, 1);
            band.Present();
            k += 1;
        } while (B - (k + 1) > Ytop);
        band.Copy(B - k, Ytop, A - Ytop - k);
    });
}

// The buttons of menus C + 1 to P move down from the top stack to the bottom stack, one pixel a
// frame, pushing the old menu's items out at the bottom of the item area.
void Menus::SlideMenusDown() {
    Step([&] {
        if (Count() == 0 || picMenu_ == nullptr || picCache_ == nullptr) return;
        BandMover band(*picMenu_, *picCache_, ButtonHeight_);
        const Checked32 BH = ButtonHeight_, N = Count(), P = lMenuPainted_, C = MenuCur_;
        const Checked32 H = band.Height();
        const Checked32 Yc = C * BH;           // first row of menu C + 1's button
        const Checked32 Yp = P * BH;           // first row below the old top stack
        const Checked32 B = H - (N - P) * BH;  // first row of the old bottom stack
        Checked32 k = 0;
        do {
            const Checked32 s = k == 0 ? Yc : Yc + k - 1;
            band.Copy(s, s + 1, B - 1 - s);
            if (k == 0) band.Fill(Yc, 1);
            band.Present();
            k += 1;
        } while (Yp + k < B);
        const Checked32 moving = (P - C) * BH;
        band.Copy(Yc + k - 1, B - moving - 1, moving + 1);
    });
}

void Menus::ScrollUpOneItem() {
    ScrollOneItem(ArrowClickUp);
}
void Menus::ScrollDownOneItem() {
    ScrollOneItem(ArrowClickDown);
}

// The open menu's items move by one item, two pixels a frame; nothing outside the item area
// changes. Then the items are painted at their new places.
void Menus::ScrollOneItem(int32_t direction) {
    const bool bUp = direction == ArrowClickUp;
    Step([&] {
        VMenu& open = OpenMenu();
        const Checked32 top = open.TopMenuItem();
        open.TopMenuItem((bUp ? top - 1 : top + 1).Value());
    });
    Step([&] {
        if (bUp)
            OpenMenu().HideButton(1, MenuCur_);
        else
            OpenMenu().HideButton(-1, (Checked32(Count()) - MenuCur_).Value());
    });
    if (Count() == 0 || picMenu_ == nullptr || picCache_ == nullptr) return;
    Step([&] {
        BandMover band(*picMenu_, *picCache_, ButtonHeight_);
        const Checked32 BH = ButtonHeight_, N = Count(), C = MenuCur_, H = band.Height();
        const Checked32 Ytop = C * BH;             // first row of the item area
        const Checked32 Yclip = H - (N - C) * BH;  // first row of the bottom stack
        const Checked32 height = Yclip - Ytop - kScrollStep;
        for (int32_t frame = 0; frame < kScrollFrames; ++frame) {
            if (bUp) {
                band.Copy(Ytop, Ytop + kScrollStep, height);
                band.Fill(Ytop, kScrollStep, Ytop, Yclip);
            } else {
                band.Copy(Ytop + kScrollStep, Ytop, height);
                band.Fill(Yclip - kScrollStep, kScrollStep, Ytop, Yclip);
            }
            band.Present();
        }
    });
    PaintCurrentItems();
    PositionMenuButtons();
}

}  // namespace tavrel
