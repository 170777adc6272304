// The Qt Designer plugin as Designer and the form tools meet it: loaded by QPluginLoader, a form
// with the bar built by QUiLoader and by uic's code, and a real form editor (Designer's own
// components) whose task menu opens the property pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QPluginLoader>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUiLoader>
#include <QUndoStack>
#include <QWindow>
#include <QXmlStreamReader>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <functional>
#include <memory>

#include <tavrel/TavrelWidget.h>
#include "control/DesignIcon.h"
#include "platform/drawing/Surface.h"
#include "platform/qt/OffscreenGui.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtIcons.h"
#include "platform/qt/QtPropertyPageView.h"
#include "platform/qt/QtPropertySheet.h"
#include "ui_demo-form.h"

namespace tavrel {
namespace {

using qt::TavrelWidget;

// Returns an empty array when the file cannot be opened.
QByteArray FileBytes(const char* path) {
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The part of the screen the widget covers, as the platform holds its window: what a person
// would see of it, not a fresh paint.
QImage OnScreen(QWidget& widget) {
    // Shows the whole top-level window and waits up to 5 seconds for the platform to expose it. It
    // then runs events for 50 ms more so that pending paints reach the screen, and grabs the
    // widget's rectangle in window coordinates.
    QWidget* window = widget.window();
    window->show();
    EXPECT_TRUE(qt::ProcessEventsUntil(
        [&] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 5000));
    qt::ProcessEventsFor(50);
    const QPoint at = widget.mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the control drew.
QImage Drawn(TavrelWidget& bar) {
    return qt::CanvasImage(bar.VisibleSurface().Pixels()).convertToFormat(QImage::Format_RGB32);
}

// The bar of the demo's settings file at the size the form gives it.
QImage DemoOnScreen() {
    // A standalone bar, its own top-level window, loaded from the demo settings. A form's bar must
    // match it on screen pixel for pixel.
    TavrelWidget bar;
    bar.resize(120, 300);
    EXPECT_FALSE(bar.LoadInstance(TAVREL_DEMO_SETTINGS).IsError());
    return OnScreen(bar);
}

TEST(DesignerPluginTest, TheLoadedPluginDescribesTheBar) {
    // TAVREL_DESIGNER_PLUGIN names the built plugin library. The IID in its metadata is the one
    // Designer expects from custom widget plugins.
    QPluginLoader loader(QStringLiteral(TAVREL_DESIGNER_PLUGIN));
    ASSERT_TRUE(loader.load()) << loader.errorString().toStdString();
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
              "org.qt-project.Qt.QDesignerCustomWidgetInterface");
    auto* plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance());
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->name(), "tavrel::qt::TavrelWidget");
    EXPECT_EQ(plugin->group(), "Tavrel");
    EXPECT_EQ(plugin->includeFile(), "<tavrel/TavrelWidget.h>");
    EXPECT_FALSE(plugin->isContainer());
    EXPECT_FALSE(plugin->toolTip().isEmpty());
    EXPECT_TRUE(plugin->whatsThis().contains(QStringLiteral("Edit Menus and Items...")));

    // The control's 16 x 15 toolbox bitmap, pixel for pixel.
    const QIcon icon = plugin->icon();
    // The icon offers exactly one size, 16 by 15. Its pixmap at ratio 1 must equal ToolboxBitmap
    // converted to ARGB32.
    ASSERT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 15)});
    EXPECT_EQ(icon.pixmap(QSize(16, 15), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
              qt::ImageOf(ToolboxBitmap()));

    // The widget box's entry: the bar at its own size hint.
    QXmlStreamReader xml(plugin->domXml());
    QString widgetClass;
    QSize size;
    QString element;
    // Walks every start element of domXml, keeping the class of the last widget element and the
    // texts of the width and height elements. For a single-widget entry these give its class and
    // geometry size.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("widget"))
            widgetClass = xml.attributes().value(QLatin1String("class")).toString();
        if (xml.name() == QLatin1String("width")) size.setWidth(xml.readElementText().toInt());
        if (xml.name() == QLatin1String("height")) size.setHeight(xml.readElementText().toInt());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(widgetClass, plugin->name());
    std::unique_ptr<QWidget> widget(plugin->createWidget(nullptr));
    auto* bar = qobject_cast<TavrelWidget*>(widget.get());
    ASSERT_NE(bar, nullptr);
    // The entry's size must equal the size hint of a widget the plugin creates.
    EXPECT_EQ(size, bar->sizeHint());
    EXPECT_EQ(bar->MenusMax(), 1);  // a new instance until it is edited
}

TEST(DesignerPluginTest, AFormLoadedByQUiLoaderShowsTheBarOfItsSettingsFile) {
    QUiLoader loader;
    // availableWidgets lists the class once QUiLoader has loaded the plugin, which lets load()
    // build the form's bar.
    EXPECT_TRUE(loader.availableWidgets().contains(QStringLiteral("tavrel::qt::TavrelWidget")));
    QFile ui(QStringLiteral(TAVREL_DEMO_FORM));
    ASSERT_TRUE(ui.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> form(loader.load(&ui));
    ASSERT_NE(form, nullptr) << loader.errorString().toStdString();
    auto* bar = form->findChild<TavrelWidget*>(QStringLiteral("navigation"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->size(), QSize(120, 300));
    EXPECT_EQ(bar->MenusMax(), 4);
    EXPECT_TRUE(bar->UnreadValues().empty());
    // The form's bar and a standalone bar loaded straight from the demo settings file must show
    // the same pixels.
    EXPECT_EQ(OnScreen(*bar), DemoOnScreen());
}

TEST(DesignerPluginTest, AFormCompiledByUicShowsTheBarOfItsSettingsFile) {
    QWidget form;
    Ui::DemoForm ui;
    ui.setupUi(&form);
    TavrelWidget* bar = ui.navigation;  // the bar's own type in the generated code
    EXPECT_EQ(bar->size(), QSize(120, 300));
    EXPECT_EQ(bar->Settings().size() > 0, true);
    EXPECT_EQ(OnScreen(*bar), DemoOnScreen());
}

// Designer's form editor, as Qt Designer sets it up, with a form holding the demo's bar.
class FormEditorTest : public ::testing::Test {
protected:
    // Builds one form editor for the whole suite, in this order: resources, the core, its plugins
    // (among them the bar's), a top-level parent, a property editor, and the integration. The
    // integration is owned by the core as its QObject parent.
    static void SetUpTestSuite() {
        QDesignerComponents::initializeResources();
        core = QDesignerComponents::createFormEditor(nullptr);
        QDesignerComponents::initializePlugins(core);
        topLevel = new QWidget;
        core->setTopLevel(topLevel);
        core->setPropertyEditor(QDesignerComponents::createPropertyEditor(core, topLevel));
        new QDesignerIntegration(core, core);
    }
    // The editor's windows go first: their destructors still ask the core.
    static void TearDownTestSuite() {
        delete topLevel;
        delete core;
        topLevel = nullptr;
        core = nullptr;
    }

    void SetUp() override {
        // Each test gets a new form window holding the demo form. It is made active so that the
        // task menu and cursor act on it.
        form = core->formWindowManager()->createFormWindow(nullptr, Qt::Window);
        ASSERT_TRUE(form->setContents(QString::fromUtf8(FileBytes(TAVREL_DEMO_FORM))));
        core->formWindowManager()->setActiveFormWindow(form);
        bar = form->mainContainer()->findChild<TavrelWidget*>(QStringLiteral("navigation"));
        ASSERT_NE(bar, nullptr);
        // The property sheet and task menu are Designer's extensions for this bar, looked up
        // through the core's extension manager.
        sheet = qt_extension<QDesignerPropertySheetExtension*>(core->extensionManager(), bar);
        ASSERT_NE(sheet, nullptr);
        task = qt_extension<QDesignerTaskMenuExtension*>(core->extensionManager(), bar);
        ASSERT_NE(task, nullptr);
        // Cleared so that isDirty afterwards reflects only what the test itself changes.
        form->setDirty(false);
    }
    void TearDown() override { delete form; }

    // The first task action with exactly this text, or nullptr when there is none.
    QAction* Action(const QString& text) const {
        for (QAction* action : task->taskActions())
            if (action->text() == text) return action;
        return nullptr;
    }
    // Runs `withSheet` on the property sheet once it is up, then triggers `action`.
    void WithSheet(QAction* action, const std::function<void(qt::QtPropertySheet&)>& withSheet) {
        // The zero-delay timer is queued before the action runs and fires inside the modal sheet's
        // event loop, so withSheet meets the sheet already shown. withSheet must close the sheet,
        // by OK or Cancel, for trigger to return. bSeen stays false if no QtPropertySheet was the
        // active modal widget by then.
        bool bSeen = false;
        QTimer::singleShot(0, [&] {
            auto* sheet = dynamic_cast<qt::QtPropertySheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            bSeen = true;
            withSheet(*sheet);
        });
        action->trigger();
        EXPECT_TRUE(bSeen);
    }
    QByteArray FormSettings() const {
        // The Settings value as Designer's property sheet holds it, which is what the form writes
        // out.
        return sheet->property(sheet->indexOf(QStringLiteral("Settings"))).toByteArray();
    }

    static inline QDesignerFormEditorInterface* core = nullptr;
    static inline QWidget* topLevel = nullptr;
    QDesignerFormWindowInterface* form = nullptr;
    TavrelWidget* bar = nullptr;
    QDesignerPropertySheetExtension* sheet = nullptr;
    QDesignerTaskMenuExtension* task = nullptr;
};

TEST_F(FormEditorTest, TheTaskMenuEditsMenusAndItemsAndShowsTheAboutBox) {
    ASSERT_EQ(task->taskActions().size(), 2);
    EXPECT_EQ(task->taskActions()[0]->text(), "Edit Menus and Items...");
    EXPECT_EQ(task->taskActions()[1]->text(), "About...");
    EXPECT_EQ(task->preferredEditAction(), task->taskActions()[0]);  // a double-click

    QString shown;
    // FormShown carries the title of the form being shown. The handler queues a close of the
    // then-active modal widget, so trigger returns once the About box is up.
    QObject::connect(bar, &TavrelWidget::FormShown, bar, [&](const QString& title) {
        shown = title;
        QTimer::singleShot(0, [] {
            if (QWidget* about = QApplication::activeModalWidget()) about->close();
        });
    });
    Action(QStringLiteral("About..."))->trigger();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("About ")) && shown.contains("Tavrel"))
        << shown.toStdString();
    // Showing the About box changes nothing that the form stores.
    EXPECT_FALSE(form->isDirty());
}

// The property editor shows the bar's own properties but not Settings, the whole bar as text,
// which the form stores.
TEST_F(FormEditorTest, SettingsIsStoredButNotShownInThePropertyEditor) {
    // Settings is hidden yet marked changed, so Designer writes it. MenuStartup is visible and
    // MenuCaption is not.
    EXPECT_FALSE(sheet->isVisible(sheet->indexOf(QStringLiteral("Settings"))));
    EXPECT_TRUE(sheet->isChanged(sheet->indexOf(QStringLiteral("Settings"))));
    EXPECT_TRUE(sheet->isVisible(sheet->indexOf(QStringLiteral("MenuStartup"))));
    EXPECT_FALSE(sheet->isVisible(sheet->indexOf(QStringLiteral("MenuCaption"))));
    EXPECT_EQ(FormSettings(), bar->Settings());
}

TEST_F(FormEditorTest, ThePagesChangeTheFormAsOneChangeThatCanBeUndone) {
    // The pages set the start menu to 3 and the first menu's caption to Post, and OK then applies
    // both.
    const QByteArray before = bar->Settings();
    WithSheet(Action(QStringLiteral("Edit Menus and Items...")), [](qt::QtPropertySheet& pages) {
        ASSERT_TRUE(pages.ShowPage("Menus"));
        auto* startup = qobject_cast<QLineEdit*>(pages.CurrentView().Widget("txtMenuStartup"));
        ASSERT_NE(startup, nullptr);
        qt::TypeInto(*startup, QStringLiteral("3"));
        ASSERT_TRUE(pages.ShowPage("MenuObjects"));
        auto* caption = qobject_cast<QLineEdit*>(pages.CurrentView().Widget("txtMenuCaption"));
        ASSERT_NE(caption, nullptr);
        qt::TypeInto(*caption, QStringLiteral("Post"));
        pages.OkButton().click();
    });
    EXPECT_EQ(bar->MenuStartup(), 3);
    EXPECT_EQ(bar->MenuCur(), 3);  // the bar as it loads from the form
    EXPECT_EQ(bar->Menus().Menus[0].Caption, "Post");
    EXPECT_EQ(FormSettings(), bar->Settings());
    EXPECT_TRUE(form->isDirty());
    // Both edits arrive as a single undo command on Settings, named the way Designer names a
    // property change.
    QUndoStack* history = form->commandHistory();
    ASSERT_EQ(history->count(), 1);
    EXPECT_EQ(history->undoText(), "Changed 'Settings' of 'navigation'");

    // Undo brings back the earlier Settings text, and with it the demo's values: Mail and start
    // menu 1. The form is clean again, and redo applies the edits anew.
    history->undo();
    EXPECT_EQ(bar->Settings(), before);
    EXPECT_EQ(bar->MenuStartup(), 1);
    EXPECT_EQ(bar->Menus().Menus[0].Caption, "Mail");
    EXPECT_FALSE(form->isDirty());
    history->redo();
    EXPECT_EQ(bar->MenuStartup(), 3);
    EXPECT_EQ(bar->Menus().Menus[0].Caption, "Post");
}

TEST_F(FormEditorTest, ASheetThatChangesNothingLeavesTheFormAlone) {
    const QByteArray before = bar->Settings();
    // Cancel closes the pages without a command on the stack or a dirty form.
    WithSheet(Action(QStringLiteral("Edit Menus and Items...")),
              [](qt::QtPropertySheet& pages) { pages.CancelButton().click(); });
    EXPECT_EQ(bar->Settings(), before);
    EXPECT_EQ(form->commandHistory()->count(), 0);
    EXPECT_FALSE(form->isDirty());
}

// What the form saves is the bar as designed: a form tool builds it again from the saved text.
TEST_F(FormEditorTest, TheSavedFormRebuildsTheBarAsDesigned) {
    // ToolTipText goes in through the form's cursor, and MenusMax through the pages.
    form->cursor()->setWidgetProperty(bar, QStringLiteral("ToolTipText"), QStringLiteral("Go"));
    WithSheet(Action(QStringLiteral("Edit Menus and Items...")), [](qt::QtPropertySheet& pages) {
        ASSERT_TRUE(pages.ShowPage("Menus"));
        auto* count = qobject_cast<QLineEdit*>(pages.CurrentView().Widget("txtMenusMax"));
        ASSERT_NE(count, nullptr);
        qt::TypeInto(*count, QStringLiteral("2"));
        pages.OkButton().click();
    });
    ASSERT_EQ(bar->MenusMax(), 2);
    // Runs queued events briefly before the form's contents are read.
    qt::ProcessEventsFor(20);
    const QString saved = form->contents();
    // Of the bar's own properties only Settings is written; it holds all of them.
    EXPECT_TRUE(saved.contains(QStringLiteral("<property name=\"Settings\">")));
    EXPECT_FALSE(saved.contains(QStringLiteral("<property name=\"ToolTipText\">")));
    EXPECT_FALSE(saved.contains(QStringLiteral("<property name=\"MenusMax\">")));

    // A QUiLoader builds a second form in memory from the saved text. Its bar must come back with
    // the same count, tooltip, settings, size and drawn pixels.
    QUiLoader loader;
    QByteArray bytes = saved.toUtf8();
    QBuffer buffer(&bytes);
    std::unique_ptr<QWidget> rebuilt(loader.load(&buffer));
    ASSERT_NE(rebuilt, nullptr);
    auto* copy = rebuilt->findChild<TavrelWidget*>(QStringLiteral("navigation"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->MenusMax(), 2);
    EXPECT_EQ(copy->ToolTipText(), "Go");
    EXPECT_EQ(copy->Settings(), bar->Settings());
    EXPECT_EQ(copy->size(), bar->size());
    EXPECT_EQ(Drawn(*copy), Drawn(*bar));
}

// A bar dropped from the widget box has a new instance's settings, which need not be stored;
// once anything changes them, the form stores them.
TEST_F(FormEditorTest, ANewBarIsStoredOnceItsSettingsChange) {
    // A form holding only a newly dropped bar, with no properties stored.
    const QString ui = QStringLiteral(
        "<ui version=\"4.0\"><class>Form</class><widget class=\"QWidget\" name=\"Form\">"
        "<widget class=\"tavrel::qt::TavrelWidget\" name=\"fresh\"/></widget></ui>");
    ASSERT_TRUE(form->setContents(ui));
    auto* fresh = form->mainContainer()->findChild<TavrelWidget*>(QStringLiteral("fresh"));
    ASSERT_NE(fresh, nullptr);
    auto* freshSheet =
        qt_extension<QDesignerPropertySheetExtension*>(core->extensionManager(), fresh);
    const int settings = freshSheet->indexOf(QStringLiteral("Settings"));
    // Until then Settings is unchanged and the form's text does not name it.
    EXPECT_FALSE(freshSheet->isChanged(settings));
    EXPECT_FALSE(form->contents().contains(QStringLiteral("\"Settings\"")));
    // Changing one property through the cursor marks Settings changed and puts it in the form's
    // text.
    form->cursor()->setWidgetProperty(fresh, QStringLiteral("MenuStartup"), 2);
    qt::ProcessEventsFor(20);
    EXPECT_TRUE(freshSheet->isChanged(settings));
    EXPECT_TRUE(form->contents().contains(QStringLiteral("<property name=\"Settings\">")));
}

}  // namespace
}  // namespace tavrel
