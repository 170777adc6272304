#include <tavrel/TavrelWidget.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "control/Tavrel.h"
#include "control/TavrelConstants.h"
#include "items/BarCodes.h"
#include "platform/basics/Rounding.h"
#include "platform/drawing/Surface.h"
#include "platform/qt/ProgramStarter.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtDownloader.h"
#include "platform/qt/QtFormDialog.h"
#include "platform/qt/QtPictureCodec.h"
#include "platform/qt/QtSurfaces.h"
#include "platform/qt/QtSystemColors.h"
#include "platform/qt/SettingsFile.h"
#include "widget/BarAnnouncer.h"
#include "widget/BarKeyboard.h"
#include "widget/TavrelAccessible.h"

namespace tavrel::qt {

namespace {

constexpr int kInitialWidth = 120;
constexpr int kInitialHeight = 300;

int16_t ButtonCode(Qt::MouseButtons buttons) {
    return static_cast<int16_t>(buttons.toInt() &
                                (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
}

int16_t ShiftCode(Qt::KeyboardModifiers modifiers) {
    return static_cast<int16_t>((modifiers & Qt::ShiftModifier ? 1 : 0) |
                                (modifiers & Qt::ControlModifier ? 2 : 0) |
                                (modifiers & Qt::AltModifier ? 4 : 0));
}

// Destroys a control the way its host must: OnDestroy last.
struct Destroy {
    void operator()(Tavrel* control) const {
        control->OnDestroy();
        delete control;
    }
};

}  // namespace

// The widget's side of the control: the host services and the event sink.
//
// A handler of the control's events may replace the control (NewInstance, LoadInstance) while the
// control that raised the event is still running below it on the stack. Every call from the
// control into this host that may run the application's code is counted (CallFromControl); a
// control replaced while one runs is kept in `retired` and freed at the next point where no call
// from a control is running: when the widget's own call into the control returns, or when the
// event loop next runs. A control replaced with no such call running goes at once.
struct TavrelWidget::Impl final : Host, TavrelEvents {
    explicit Impl(TavrelWidget& w)
        : widget(w),
          downloader(
              codec,
              [this](const std::string& tag, const Picture& picture, const std::string& target) {
                  if (control) control->OnDownloadComplete(tag, picture, target);
                  ReleaseRetired();
              },
              [this](const std::string& line) {
                  std::fprintf(stderr, "%s\n", line.c_str());
                  emit widget.DownloadWarning(QString::fromStdString(line));
              }) {}

    ~Impl() {
        downloader.CancelAll();
        retired.clear();
    }

    class CallFromControl {
    public:
        explicit CallFromControl(Impl& impl) : impl_(impl) { ++impl_.callDepth; }
        ~CallFromControl() {
            if (--impl_.callDepth == 0 && !impl_.retired.empty()) impl_.ReleaseSoon();
        }
        CallFromControl(const CallFromControl&) = delete;
        CallFromControl& operator=(const CallFromControl&) = delete;

    private:
        Impl& impl_;
    };

    // --- Host ---
    // The twips the control wrote stand as long as the widget keeps the width they were turned
    // into, so that a nudge and its way back (OnShow) land on the width they started from.
    ErrorOr<int32_t> ExtenderWidth() override {
        if (widget.width() == lWrittenPixels) return lWrittenTwips;
        return widget.width() * kTwipsPerPixel;
    }
    ErrorOr<void> SetExtenderWidth(int32_t lTwips) override {
        CallFromControl call(*this);
        const int pixels = std::max(1, RoundHalfEven(static_cast<double>(lTwips) / kTwipsPerPixel));
        widget.resize(pixels, widget.height());
        lWrittenTwips = lTwips;
        lWrittenPixels = widget.width() == pixels ? pixels : -1;
        return {};
    }
    ErrorOr<void> AssignEmptyExtenderParent() override {
        if (!bAcceptsParent) return Failure{"the extender's Parent is read-only"};
        return {};
    }
    int32_t ClientWidth() override { return widget.width(); }
    int32_t ClientHeight() override { return widget.height(); }
    void EnableWindow(bool bEnabled) override {
        CallFromControl call(*this);
        widget.setEnabled(bEnabled);
    }
    ErrorOr<PointL> GetCursorPos() override { return PointL{lastCursor.x(), lastCursor.y()}; }
    ErrorOr<PointL> ScreenToClient(PointL screen) override {
        const QPoint client = widget.mapFromGlobal(QPoint(screen.x, screen.y));
        return PointL{client.x(), client.y()};
    }
    void NotifyPropertyChanged(std::string_view sName) override {
        if (sName == "MenusMax") widget.updateGeometry();  // the minimum height counts the menus
        CallFromControl call(*this);
        emit widget.PropertyChanged(
            QString::fromUtf8(sName.data(), static_cast<qsizetype>(sName.size())));
        widget.NotifyChanged(std::string(sName).c_str());
    }
    void Beep() override {
        CallFromControl call(*this);
        QApplication::beep();
        emit widget.Beeped();
    }
    // A modal window belongs to the window the user is looking at: the About box, the support
    // window or a property sheet when one of them is up, else the form the control is on.
    QWidget* Owner() const {
        QWidget* modal = QApplication::activeModalWidget();
        return modal ? modal : &widget;
    }
    void MessageBox(std::string_view sText) override {
        CallFromControl call(*this);
        const QString text = QString::fromUtf8(sText.data(), static_cast<qsizetype>(sText.size()));
        emit widget.MessageShown(text);
        if (bModalMessages)
            QMessageBox::information(Owner(), QStringLiteral("Tavrel"), text, QMessageBox::Ok);
    }
    ErrorOr<void> RequestDownload(const std::string& sTarget, DownloadKind /*kind*/,
                                  const std::string& sTag) override {
        CallFromControl call(*this);
        if (!bDownloadsAllowed) return Failure{"downloads are switched off"};
        return downloader.Request(sTarget, sTag);
    }

    ErrorOr<void> ShowModalForm(Form& form) override {
        CallFromControl call(*this);
        emit widget.FormShown(QString::fromStdString(form.Caption()));
        if (bModalMessages) QtFormDialog::ShowModal(form, Owner());
        return {};
    }
    void MessageBoxEx(std::string_view sText, MessageIcon icon, std::string_view sTitle) override {
        CallFromControl call(*this);
        const QString text = QString::fromUtf8(sText.data(), static_cast<qsizetype>(sText.size()));
        emit widget.MessageShown(text);
        if (!bModalMessages) return;
        const QString title =
            sTitle.empty()
                ? QStringLiteral("Tavrel")
                : QString::fromUtf8(sTitle.data(), static_cast<qsizetype>(sTitle.size()));
        QMessageBox box(icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon,
                        title, text, QMessageBox::Ok, Owner());
        box.exec();
    }
    ErrorOr<void> StartProgram(const std::string& sCommandLine, int16_t iWindowStyle) override {
        return StartDetached(sCommandLine, iWindowStyle);
    }

    // --- TavrelEvents ---
    void MenuItemClick(int32_t& MenuNumber, int32_t& MenuItem) override {
        CallFromControl call(*this);
        if (sink) sink->MenuItemClick(MenuNumber, MenuItem);
        emit widget.MenuItemClick(MenuNumber, MenuItem);
    }

    // A new control on fresh surfaces; `build` gives it its settings.
    template <class Build>
    void Replace(Build build) {
        Retire();
        if (picMenu) picMenu->SetChangeListener(nullptr);
        // A new control window starts enabled; only the Enabled property disables it.
        widget.setEnabled(true);
        ReleaseRetired();
        picMenu = MakeSurface(std::max(1, widget.width()), std::max(1, widget.height()));
        auto picCache = MakeSurface(std::max(1, widget.width()), kCacheHeightAfterResize);
        lScale = ScreenScale();
        colors = wantedColors;
        for (Surface* surface : {picMenu.get(), picCache.get()}) {
            surface->DeviceScale(lScale);
            surface->Colors(colors);
        }
        picMenu->SetFramePresenter([this] { PresentFrame(); });
        picMenu->SetChangeListener([this](const Rect& area) { ShowLater(area); });
        control = std::make_unique<Tavrel>(*this, *this, picMenu, picCache);
        control->OnCreate();
        build(*control);
        control->OnResize();
        if (widget.isVisible()) (void)control->OnShow();
        control->OnPaint();
        widget.updateGeometry();
        widget.update();  // a new surface, whatever the new control drew on it
        keyboard.ControlReplaced();
        FollowLater();
        ReleaseRetired();
        widget.NotifyAllChanged();
    }

    // The device scale for the screen the widget is on: its device-pixel ratio, a fractional one
    // rounded up.
    int32_t ScreenScale() const {
        const double ratio = widget.devicePixelRatioF();
        return std::clamp(static_cast<int32_t>(std::ceil(ratio - 0.01)), 1, kMaxDeviceScale);
    }
    // The table's colours, worked out again when the table or the palette changes.
    void FollowPalette() {
        wantedColors = colorTable == ColorTable::Palette ? PaletteColors(widget.palette())
                                                         : SystemColors::Classic();
        FollowDesktop();
    }

    // Keeps both surfaces at the screen's scale and in the table's colours. When either changes,
    // the bar is drawn afresh: the cache rebuilt (face, background and icons, from their source
    // pictures) and the visible surface cleared and painted, as after a change of size. Not
    // while a call from the control runs (a frame of a slide, a handler of its events): the
    // next paint does it.
    void FollowDesktop() {
        if (!control) return;
        const int32_t scale = ScreenScale();
        if (scale == lScale && wantedColors == colors) return;
        if (callDepth > 0) {
            widget.update();
            return;
        }
        lScale = scale;
        colors = wantedColors;
        for (Surface* surface : {control->picMenu().get(), control->picCache().get()}) {
            surface->DeviceScale(lScale);
            surface->Colors(colors);
        }
        control->SetupCache();
        control->picMenu()->Cls();
        control->OnPaint();
        widget.update();
        ReleaseRetired();
    }

    // The old control's downloads are dropped with it, so that none of its answers reaches the
    // new one and none holds a connection.
    void Retire() {
        if (!control) return;
        downloader.CancelAll();
        control->picMenu()->SetFramePresenter(nullptr);
        retired.emplace_back(control.release());
    }

    // Frees the retired controls unless a call from a control is running, which may be theirs.
    void ReleaseRetired() {
        if (callDepth == 0) retired.clear();
    }
    void ReleaseSoon() {
        if (bReleaseScheduled) return;
        bReleaseScheduled = true;
        QTimer::singleShot(0, &widget, [this] {
            bReleaseScheduled = false;
            ReleaseRetired();
        });
    }

    // Outside an animation a change reaches the screen when the event loop next runs, with all
    // the changes made until then; a frame of an animation is shown at once (PresentFrame).
    // What is asked for is the rectangle around every change since the last paint, and a change
    // inside it is not asked for again: a slide makes thousands of changes within one band.
    // Between the frames of an animation nothing is asked for: the next frame shows the change,
    // and the event loop shows what follows the last frame (FramesEnded). An update asked for at
    // every frame would post an event a frame.
    void ShowLater(const Rect& area) {
        const QRect changed(area.left, area.top, static_cast<int>(area.Width()),
                            static_cast<int>(area.Height()));
        FollowLater();
        if (requested.contains(changed)) return;
        requested |= changed;
        if (!bBetweenFrames) widget.update(requested);
    }

    // After whatever changed the bar, once the call that changed it is over: the keyboard's focus
    // follows what is shown, screen readers hear of it and the focus indicator moves with it.
    void FollowLater() {
        if (bFollowScheduled) return;
        bFollowScheduled = true;
        QTimer::singleShot(0, &widget, [this] {
            if (bFollowScheduled) FollowNow();
        });
    }
    void FollowNow() {
        bFollowScheduled = false;
        keyboard.Follow();
        announcer.Announce(widget, keyboard.Shown(), keyboard.FocusedItem());
        const QRect focus = keyboard.FocusRect();
        if (focus != shownFocus) widget.update(focus | shownFocus);
        shownFocus = focus;
    }
    // The indicator shows while the bar has the focus and the window is being used from the
    // keyboard (Tab brought the focus, or a key of the bar was pressed), never on an animation
    // frame, whose focus is still the one before.
    bool ShowsFocusIndicator() const {
        return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange) &&
               !bPresentingFrame;
    }

    // Only what changed since the last paint is repainted: a frame of a slide or a scroll
    // changes the item band, and the stacks of caption buttons stay on the screen as they are.
    // The first frame also takes away the focus indicator, which no frame shows.
    void PresentFrame() {
        CallFromControl call(*this);
        if (!bPresentFrames) return;
        if (pacing.count() > 0) {
            std::this_thread::sleep_until(lastFrame + pacing);
            lastFrame = std::chrono::steady_clock::now();
        }
        QRect frame = requested;
        if (!bBetweenFrames) {
            bBetweenFrames = true;
            frame |= shownFocus;
            QMetaObject::invokeMethod(
                &widget, [this] { FramesEnded(); }, Qt::QueuedConnection);
        }
        bPresentingFrame = true;
        widget.repaint(frame);
        bPresentingFrame = false;
        emit widget.FramePresented();
    }

    // The event loop runs again, so the animation is over: what was drawn after its last frame
    // (the final paint of the items) is shown now, as any change is when the event loop runs,
    // and the focus indicator where it was.
    void FramesEnded() {
        bBetweenFrames = false;
        const QRect shown = requested | shownFocus;
        if (!shown.isEmpty()) widget.repaint(shown);
    }

    TavrelWidget& widget;
    QtPictureCodec codec;
    QtDownloader downloader;
    std::shared_ptr<Surface> picMenu;
    std::unique_ptr<Tavrel> control;
    std::vector<std::unique_ptr<Tavrel, Destroy>> retired;
    int callDepth = 0;
    bool bReleaseScheduled = false;
    TavrelEvents* sink = nullptr;
    std::chrono::microseconds pacing{0};
    std::chrono::steady_clock::time_point lastFrame{};
    bool bModalMessages = true;
    bool bPresentFrames = true;
    bool bBetweenFrames = false;  // from an animation's first frame until the event loop runs
    bool bDownloadsAllowed = true;
    bool bAcceptsParent = true;
    QPoint lastCursor;
    QRect requested;  // asked to be repainted since the last paint
    BarKeyboard keyboard{[this] { return control.get(); }};
    BarAnnouncer announcer;
    bool bFollowScheduled = false;
    bool bPresentingFrame = false;
    QRect shownFocus;  // where the focus indicator goes since the keyboard last followed
    Qt::MouseButtons heldButtons;
    ColorTable colorTable = ColorTable::Classic;
    int32_t lScale = 1;                                   // the surfaces' device scale
    SystemColors colors = SystemColors::Classic();        // and their colours
    SystemColors wantedColors = SystemColors::Classic();  // the table's
    int32_t lWrittenTwips = 0;
    int lWrittenPixels = -1;
    std::vector<std::string> unread;
};

TavrelWidget::TavrelWidget(QWidget* parent)
    : QWidget(parent), impl_(std::make_unique<Impl>(*this)) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Like a tab bar: Tab reaches it, a click on it leaves the focus where the user typed.
    setFocusPolicy(Qt::TabFocus);
    TavrelAccessible::Install();
    // The bar is a stack of buttons: a style sheet's background and text colours are the
    // buttons' face and text.
    setBackgroundRole(QPalette::Button);
    setForegroundRole(QPalette::ButtonText);
    resize(kInitialWidth, kInitialHeight);
    NewInstance();
}

TavrelWidget::~TavrelWidget() {
    impl_->downloader.CancelAll();
    if (impl_->control) impl_->control->OnDestroy();
}

void TavrelWidget::NewInstance() {
    impl_->unread.clear();
    impl_->Replace([](Tavrel& control) { control.InitDefaults(); });
}

ErrorOr<void> TavrelWidget::LoadInstance(const std::string& path) {
    auto file = SettingsFile::Load(path);
    if (file.IsError()) return file.Error();
    Load(file.Value(), {});
    return {};
}

ErrorOr<void> TavrelWidget::LoadInstance(const QString& path) {
    return LoadInstance(QFile::encodeName(path).toStdString());
}

ErrorOr<void> TavrelWidget::LoadInstance(const char* path) {
    return LoadInstance(std::string(path));
}

void TavrelWidget::Load(SettingsFile& file, const std::function<void(Tavrel&)>& complete) {
    impl_->Replace([&](Tavrel& control) {
        control.LoadSettings(file);
        if (complete) complete(control);
    });
    impl_->unread.clear();
    for (const SettingsFile::UnreadValue& value : file.UnreadValues())
        impl_->unread.push_back(value.sKey + ": " + value.sReason);
}

void TavrelWidget::AfterControlCall() {
    impl_->ReleaseRetired();
}

ErrorOr<void> TavrelWidget::SaveInstance(const std::string& path) {
    SettingsFile file;
    impl_->control->SaveSettings(file);
    impl_->ReleaseRetired();
    return file.Save(path);
}

ErrorOr<void> TavrelWidget::SaveInstance(const QString& path) {
    return SaveInstance(QFile::encodeName(path).toStdString());
}

ErrorOr<void> TavrelWidget::SaveInstance(const char* path) {
    return SaveInstance(std::string(path));
}

const std::vector<std::string>& TavrelWidget::UnreadValues() const {
    return impl_->unread;
}

Tavrel& TavrelWidget::Control() {
    return *impl_->control;
}
Surface& TavrelWidget::VisibleSurface() {
    return *impl_->picMenu;
}
const BarKeyboard& TavrelWidget::Keyboard() const {
    return impl_->keyboard;
}
int TavrelWidget::OutstandingDownloads() const {
    return impl_->downloader.Outstanding();
}
void TavrelWidget::SetEventSink(TavrelEvents* sink) {
    impl_->sink = sink;
}
void TavrelWidget::SetFramePacing(std::chrono::microseconds pacing) {
    impl_->pacing = pacing;
}
void TavrelWidget::SetDownloadsAllowed(bool bAllowed) {
    impl_->bDownloadsAllowed = bAllowed;
}
void TavrelWidget::SetFramePresentation(bool bPresent) {
    impl_->bPresentFrames = bPresent;
}
void TavrelWidget::SetModalMessages(bool bModal) {
    impl_->bModalMessages = bModal;
}
void TavrelWidget::SetColorTable(ColorTable table) {
    impl_->colorTable = table;
    impl_->FollowPalette();
}
TavrelWidget::ColorTable TavrelWidget::CurrentColorTable() const {
    return impl_->colorTable;
}
void TavrelWidget::SetAcceptsExtenderParent(bool bAccepts) {
    impl_->bAcceptsParent = bAccepts;
}
QSize TavrelWidget::sizeHint() const {
    return QSize(kInitialWidth, kInitialHeight);
}

// The narrowest the control lets itself be, and room for every caption button and one item.
QSize TavrelWidget::minimumSizeHint() const {
    const int32_t menus = impl_->control ? std::clamp(impl_->control->MenusMax(), 0, kMaxMenus) : 0;
    return QSize(kMinExtenderWidth / kTwipsPerPixel, menus * kButtonHeight + kItemPitch);
}

void TavrelWidget::paintEvent(QPaintEvent* event) {
    impl_->FollowDesktop();  // a window moved to a screen of another ratio is painted at once
    if (impl_->bFollowScheduled && !impl_->bPresentingFrame) impl_->FollowNow();
    impl_->requested = QRect();
    QPainter painter(this);
    const Canvas& canvas = impl_->picMenu->Pixels();
    if (canvas.DeviceScale() == devicePixelRatioF()) {
        for (const QRect& area : event->region()) DrawCanvas(painter, canvas, area);
    } else {
        // A fractional ratio shows the next whole one brought down, the whole picture at once so
        // that the smoothing has no seams.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(0, 0, CanvasImage(canvas));
    }
    // Over the control's picture, never into its surface.
    if (impl_->ShowsFocusIndicator()) impl_->keyboard.PaintIndicator(painter);
}

void TavrelWidget::resizeEvent(QResizeEvent* /*event*/) {
    if (!impl_ || !impl_->control) return;
    impl_->control->OnResize();
    impl_->control->OnPaint();
    impl_->ReleaseRetired();
}

void TavrelWidget::showEvent(QShowEvent* /*event*/) {
    if (!impl_->control) return;
    impl_->FollowDesktop();
    (void)impl_->control->OnShow();
    impl_->control->OnPaint();
    impl_->ReleaseRetired();
}

void TavrelWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && impl_) impl_->FollowPalette();
}

void TavrelWidget::mousePressEvent(QMouseEvent* event) {
    impl_->heldButtons = event->buttons();
    impl_->lastCursor = event->globalPosition().toPoint();
    const QPointF at = event->position();
    impl_->control->OnSurfaceMouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()),
                                       static_cast<float>(at.x()), static_cast<float>(at.y()));
    impl_->ReleaseRetired();
}

void TavrelWidget::mouseMoveEvent(QMouseEvent* event) {
    impl_->lastCursor = event->globalPosition().toPoint();
    const QPointF at = event->position();
    impl_->control->OnSurfaceMouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()),
                                       static_cast<float>(at.x()), static_cast<float>(at.y()));
    impl_->ReleaseRetired();
}

void TavrelWidget::mouseReleaseEvent(QMouseEvent* event) {
    impl_->heldButtons = event->buttons();
    impl_->lastCursor = event->globalPosition().toPoint();
    const QPointF at = event->position();
    impl_->control->OnSurfaceMouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()),
                                     static_cast<float>(at.x()), static_cast<float>(at.y()));
    impl_->ReleaseRetired();
}

void TavrelWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // The platform reports the second press of a double-click only as the double-click.
    impl_->lastCursor = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton) impl_->control->OnSurfaceDblClick();
    impl_->ReleaseRetired();
}

void TavrelWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (!BarKeyboard::Handles(key)) return QWidget::keyPressEvent(event);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    KeyboardAction([&](BarKeyboard& keyboard) { keyboard.KeyPress(key, modifiers); });
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    update(impl_->shownFocus);
}

void TavrelWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    impl_->FollowNow();
    // Qt tells screen readers that the bar took the focus once this event is over; the focused
    // item is told after that, so that it is what they read out.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) impl_->announcer.AnnounceFocus(*this, impl_->keyboard.FocusedItem());
    });
}

void TavrelWidget::KeyboardAction(const std::function<void(BarKeyboard&)>& action) {
    if (impl_->heldButtons != Qt::NoButton || impl_->callDepth > 0) return;
    action(impl_->keyboard);
    impl_->FollowNow();
    impl_->ReleaseRetired();
}

}  // namespace tavrel::qt
