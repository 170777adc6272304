#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <tavrel/ErrorOr.h>
#include <tavrel/TavrelMenus.h>

namespace tavrel {
class Surface;
class Tavrel;
class TavrelEvents;
}  // namespace tavrel

namespace tavrel::qt {

class BarKeyboard;
class SettingsFile;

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
//
// The control counts in pixels; the widget keeps its surfaces at its screen's device-pixel ratio
// (a fractional ratio at the next whole one, which Qt brings down when it shows it), so that
// captions and icons are drawn at the screen's resolution, and draws the bar afresh when the
// window moves to a screen of another ratio.
class TavrelWidget : public QWidget {
    Q_OBJECT

    // The control's properties, named as the control names them, each read and written through
    // the control and notified when the control says it changed. The menu and item properties
    // act on the current menu and item (MenuCur, MenuItemCur), so Qt Designer stores none of
    // them: Settings, the whole instance, goes into a form and rebuilds it. Settings is not for
    // the property editor: the property pages edit it.
    Q_PROPERTY(int MenusMax READ MenusMax WRITE setMenusMax NOTIFY MenusMaxChanged
                   DESIGNABLE false STORED false)
    Q_PROPERTY(int MenuCur READ MenuCur WRITE setMenuCur NOTIFY MenuCurChanged STORED false)
    Q_PROPERTY(int MenuStartup READ MenuStartup WRITE setMenuStartup NOTIFY MenuStartupChanged
                   STORED false)
    Q_PROPERTY(QString MenuCaption READ MenuCaption WRITE setMenuCaption NOTIFY MenuCaptionChanged
                   DESIGNABLE false STORED false)
    Q_PROPERTY(QString MenuItemCaption READ MenuItemCaption WRITE setMenuItemCaption NOTIFY
                   MenuItemCaptionChanged DESIGNABLE false STORED false)
    Q_PROPERTY(QIcon MenuItemIcon READ MenuItemIcon WRITE setMenuItemIcon NOTIFY MenuItemIconChanged
                   DESIGNABLE false STORED false)
    Q_PROPERTY(QString MenuItemPictureURL READ MenuItemPictureURL WRITE setMenuItemPictureURL NOTIFY
                   MenuItemPictureURLChanged DESIGNABLE false STORED false)
    Q_PROPERTY(QString MenuItemKey READ MenuItemKey WRITE setMenuItemKey NOTIFY MenuItemKeyChanged
                   DESIGNABLE false STORED false)
    Q_PROPERTY(QString MenuItemTag READ MenuItemTag WRITE setMenuItemTag NOTIFY MenuItemTagChanged
                   DESIGNABLE false STORED false)
    Q_PROPERTY(int MenuItemsMax READ MenuItemsMax WRITE setMenuItemsMax NOTIFY MenuItemsMaxChanged
                   DESIGNABLE false STORED false)
    Q_PROPERTY(int MenuItemCur READ MenuItemCur WRITE setMenuItemCur NOTIFY MenuItemCurChanged
                   DESIGNABLE false STORED false)
    Q_PROPERTY(int WhatsThisHelpID READ WhatsThisHelpID WRITE setWhatsThisHelpID NOTIFY
                   WhatsThisHelpIDChanged STORED false)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText NOTIFY ToolTipTextChanged
                   STORED false)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer NOTIFY MousePointerChanged
                   STORED false)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setControlEnabled NOTIFY EnabledChanged STORED false)
    Q_PROPERTY(bool ClipControls READ ClipControls WRITE setClipControls NOTIFY ClipControlsChanged
                   STORED false)
    Q_PROPERTY(
        QByteArray Settings READ Settings WRITE setSettings NOTIFY SettingsChanged DESIGNABLE false)

public:
    // Where the bar's system colours come from: the classic scheme, or the widget's palette,
    // followed as it changes.
    enum class ColorTable { Classic, Palette };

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
    // The same for a file name as Qt gives it (QFileDialog, QCommandLineParser...); a string
    // literal is taken as bytes.
    ErrorOr<void> LoadInstance(const QString& path);
    ErrorOr<void> SaveInstance(const QString& path);
    ErrorOr<void> LoadInstance(const char* path);
    ErrorOr<void> SaveInstance(const char* path);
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
    // The classic colours (the default) or the palette's; the bar is drawn afresh in them.
    void SetColorTable(ColorTable table);
    ColorTable CurrentColorTable() const;

    // --- the control's properties (Q_PROPERTY above) ------------------------------------------
    // Setters go through the control's own setters: a refused value beeps and shows the control's
    // message, and changes nothing. A value the property's type cannot carry to the control (a
    // MousePointer beyond 16 bits, an icon the picture codec refuses) is refused with a warning.
    int MenusMax() const;
    void setMenusMax(int MenusMax);
    int MenuCur() const;
    void setMenuCur(int MenuCur);
    int MenuStartup() const;
    void setMenuStartup(int MenuStartup);
    QString MenuCaption() const;
    void setMenuCaption(const QString& MenuCaption);
    QString MenuItemCaption() const;
    void setMenuItemCaption(const QString& MenuItemCaption);
    // The current item's icon; null when it has no picture. Setting one takes the icon's size
    // nearest to 32 x 32 pixels.
    QIcon MenuItemIcon() const;
    void setMenuItemIcon(const QIcon& MenuItemIcon);
    QString MenuItemPictureURL() const;
    void setMenuItemPictureURL(const QString& MenuItemPictureURL);
    QString MenuItemKey() const;
    void setMenuItemKey(const QString& MenuItemKey);
    QString MenuItemTag() const;
    void setMenuItemTag(const QString& MenuItemTag);
    int MenuItemsMax() const;
    void setMenuItemsMax(int MenuItemsMax);
    int MenuItemCur() const;
    void setMenuItemCur(int MenuItemCur);
    int WhatsThisHelpID() const;
    void setWhatsThisHelpID(int WhatsThisHelpID);
    QString ToolTipText() const;
    void setToolTipText(const QString& ToolTipText);
    int MousePointer() const;
    void setMousePointer(int MousePointer);
    // The control's own Enabled, stored and saved; setting it also enables or disables the
    // widget (QWidget::setEnabled is the widget's alone).
    bool Enabled() const;
    void setControlEnabled(bool Enabled);
    bool ClipControls() const;
    void setClipControls(bool ClipControls);
    // The whole instance as the text of its settings file. Setting it replaces the control as
    // LoadInstance does; text that is no settings file leaves the control as it is, with a
    // warning.
    QByteArray Settings() const;
    void setSettings(const QByteArray& Settings);

    // --- the whole bar at once -----------------------------------------------------------------
    // Every menu and item, read through the control's save path.
    TavrelMenus Menus() const;
    // Replaces the control, as LoadInstance does, by one with these menus and the other values
    // of the current one (Enabled, ToolTipText...); it opens MenuStartup without a slide. More
    // than 6 menus or 10 items, or an icon the picture codec refuses, changes nothing and is
    // reported.
    ErrorOr<void> SetMenus(const TavrelMenus& menus);

    QSize sizeHint() const override;
    // 88 pixels (the control's 1320 twips) wide, so that no layout squeezes it narrower.
    QSize minimumSizeHint() const override;

public slots:
    // The control's methods.
    void SetupCache();
    ErrorOr<void> Refresh();
    ErrorOr<void> ShowAboutBox();

signals:
    void MenuItemClick(int MenuNumber, int MenuItem);
    void PropertyChanged(const QString& name);
    void Beeped();
    void MessageShown(const QString& text);
    void FramePresented();
    void DownloadWarning(const QString& line);
    void FormShown(const QString& title);

    // The properties' notifications, from the control's property-changed notification; all of
    // them when the control is replaced. SettingsChanged comes with every one.
    void MenusMaxChanged();
    void MenuCurChanged();
    void MenuStartupChanged();
    void MenuCaptionChanged();
    void MenuItemCaptionChanged();
    void MenuItemIconChanged();
    void MenuItemPictureURLChanged();
    void MenuItemKeyChanged();
    void MenuItemTagChanged();
    void MenuItemsMaxChanged();
    void MenuItemCurChanged();
    void WhatsThisHelpIDChanged();
    void ToolTipTextChanged();
    void MousePointerChanged();
    void EnabledChanged();
    void ClipControlsChanged();
    void SettingsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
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

    // A new control built from settings; `complete` then runs on it before it is first painted.
    void Load(SettingsFile& file, const std::function<void(Tavrel&)>& complete);
    // Emits the notification of the property the control named, and SettingsChanged.
    void NotifyChanged(const char* sName);
    void NotifyAllChanged();
    // Frees a control replaced meanwhile, unless a call from one is still running.
    void AfterControlCall();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tavrel::qt
