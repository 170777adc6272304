#pragma once

#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <tavrel/ErrorOr.h>

namespace tavrel {
class Surface;
class Tavrel;
class TavrelEvents;
}  // namespace tavrel

namespace tavrel::qt {

class BarKeyboard;

// A Qt widget that hosts the navigation bar control the way a form hosts it: it creates the
// control (OnCreate first, OnDestroy last), gives it default or saved settings, forwards resize,
// show and paint, and real mouse input in the control's pixels; its extender "Width" is in twips
// (15 to a pixel). MenuItemClick arrives as a signal, and by reference on an event sink if one is
// set. Whatever the control draws reaches the screen: its surface reports every change, which
// the widget repaints when the event loop next runs, and animation frames are shown as they are
// drawn.
//
// The bar takes the focus with Tab, and its keys (BarKeyboard) press where a mouse would; a
// screen reader finds its menus, items and arrows (TavrelAccessible).
class TavrelWidget : public QWidget {
    Q_OBJECT

public:
    explicit TavrelWidget(QWidget* parent = nullptr);
    ~TavrelWidget() override;

    // Replaces the control by a new instance with default settings. The old control's downloads
    // are cancelled, and it is freed as soon as none of its own calls is running: at once when
    // called from the application's code; when called from a handler of one of its events, once
    // the widget's call that raised the event returns or the event loop next runs. References
    // to it must not be used after that.
    void NewInstance();
    // Replaces the control, as NewInstance does, by one built from a settings file; when the file
    // cannot be loaded the current control stays and the failure names the file and what is
    // wrong. Paths are the file system's bytes (QFile::encodeName of a QString), so that any file
    // name works.
    ErrorOr<void> LoadInstance(const std::string& path);
    ErrorOr<void> SaveInstance(const std::string& path);
    // The values of the settings file last loaded that the control could not read, as
    // "KEY: reason"; a save writes the control's own values in their place. Empty after a new
    // instance or a load that read everything.
    const std::vector<std::string>& UnreadValues() const;

    // The control and its visible surface themselves, for code built with the library's internal
    // headers (its own programs and tests); an application has the widget's face above.
    Tavrel& Control();
    Surface& VisibleSurface();
    // Which item has the keyboard's focus, and where it stands.
    const BarKeyboard& Keyboard() const;
    int OutstandingDownloads() const;

    // The events by reference, as the control raises them (MenuNumber is the control's own).
    void SetEventSink(TavrelEvents* sink);
    // Waits, when needed, until this long has passed since the previous frame, so that a person
    // can follow a slide on a fast machine; zero presents frames as fast as they come.
    void SetFramePacing(std::chrono::microseconds pacing);
    // Whether each frame of an animation is repainted as it is drawn (the default); without it
    // only the finished picture reaches the screen.
    void SetFramePresentation(bool bPresent);
    // Modal message boxes (the default), or only the MessageShown signal.
    void SetModalMessages(bool bModal);
    // Whether the extender accepts the "Parent" probe (icons saved as pictures) or refuses it
    // (icons saved as picture locations). Applies to the next instance.
    void SetAcceptsExtenderParent(bool bAccepts);
    // Whether picture locations are fetched (the default); without, every request is refused.
    void SetDownloadsAllowed(bool bAllowed);

    QSize sizeHint() const override;
    // 88 pixels (the control's 1320 twips) wide, so that no layout squeezes it narrower.
    QSize minimumSizeHint() const override;

signals:
    void MenuItemClick(int MenuNumber, int MenuItem);
    void PropertyChanged(const QString& name);
    void Beeped();
    void MessageShown(const QString& text);
    void FramePresented();
    void DownloadWarning(const QString& line);
    void FormShown(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class TavrelAccessible;
    // Runs what a key does, then lets the focus follow, tells screen readers and frees a control
    // that a handler replaced meanwhile. Nothing while a mouse button is held on the bar (the
    // pointer's own press is under way) or while a handler of the control's events runs (a
    // screen reader may press while the handler's dialog is up).
    void KeyboardAction(const std::function<void(BarKeyboard&)>& action);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tavrel::qt
