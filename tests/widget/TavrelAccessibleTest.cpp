// What a screen reader finds of the bar, through Qt's accessibility API, and what it hears. Qt
// announces changes only while an assistive technology listens, so the test runs on an X server
// with the desktop accessibility bus (tests/e2e/atspi-run.sh under tests/e2e/xvfb-run.sh); the
// announcements are caught on their way to the bus.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <tavrel/TavrelWidget.h>
#include "apps/common/DemoBar.h"
#include "control/Tavrel.h"
#include "items/BarCodes.h"
#include "menus/Menus.h"
#include "platform/qt/OffscreenGui.h"
#include "support/ControlAccess.h"
#include "support/DemoBarWindow.h"
#include "support/MouseEvents.h"
#include "widget/BarKeyboard.h"

namespace tavrel {
namespace {

using Clicks = std::vector<std::pair<int, int>>;

// Only the three roles the expected trees use get a name; any other role prints as its number, so
// an unexpected role makes a tree comparison fail visibly instead of passing.
QString RoleName(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PageTabList:
            return QStringLiteral("PageTabList");
        case QAccessible::PageTab:
            return QStringLiteral("PageTab");
        case QAccessible::Button:
            return QStringLiteral("Button");
        default:
            return QString::number(role);
    }
}

// One line for a node: its role, its name and the states a screen reader speaks of.
QString Describe(QAccessibleInterface* iface) {
    QString line = RoleName(iface->role());
    if (const QString name = iface->text(QAccessible::Name); !name.isEmpty())
        line += " '" + name + "'";
    // Only these three states are written, always in this order, so an expectation such as "Button
    // 'Sent' focused" compares exactly; other states, such as selectable, never appear in the
    // line.
    const QAccessible::State state = iface->state();
    if (state.selected) line += " selected";
    if (state.focused) line += " focused";
    if (state.offscreen) line += " offscreen";
    return line;
}

// The tree under `iface`, a line for each node, indented by depth; every child names `iface`
// as its parent and is found at its own index.
QString Tree(QAccessibleInterface* iface, int depth = 0) {
    QString text = QString(depth * 2, ' ') + Describe(iface) + "\n";
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        // A null child ends the walk at once with a marker line, so the text can no longer match
        // an expected tree; the remaining siblings are not listed.
        if (child == nullptr) return text + "missing child " + QString::number(i) + "\n";
        // A child whose parent or index disagrees is still walked, but the marker line before it
        // makes any comparison with an expected tree fail.
        if (child->parent() != iface || iface->indexOfChild(child) != i)
            text += "broken link to child " + QString::number(i) + "\n";
        text += Tree(child, depth + 1);
    }
    return text;
}

// Depth-first and pre-order: the node itself is checked before its children, and the first node
// whose name matches is returned; nullptr when no node in the subtree has that name.
QAccessibleInterface* Find(QAccessibleInterface* iface, const QString& name) {
    if (iface->text(QAccessible::Name) == name) return iface;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* found = Find(iface->child(i), name)) return found;
    return nullptr;
}

// What the bar announced, as a screen reader would hear it then.
std::vector<std::string>* heard = nullptr;
// The root whose subtree counts: Listen climbs parents from an event's node until it reaches this
// one. StartListening sets it to the fixture's bar, and the destruction test points it at another
// bar.
QAccessibleInterface* listenedBar = nullptr;

// Names the five event types the expectations use; every other type is recorded as "other", so an
// unexpected event still shows up in a comparison.
const char* EventName(QAccessible::Event type) {
    switch (type) {
        case QAccessible::Focus:
            return "Focus";
        case QAccessible::SelectionAdd:
            return "SelectionAdd";
        case QAccessible::SelectionRemove:
            return "SelectionRemove";
        case QAccessible::ObjectReorder:
            return "Reorder";
        case QAccessible::NameChanged:
            return "NameChanged";
        default:
            return "other";
    }
}

// Installed as Qt's accessibility update handler. It ignores everything while no vector is
// collecting or when the event carries no interface. The node is described at the moment of the
// event, so a later change of state does not alter the recorded line, e.g. "Focus Button 'Inbox'
// focused".
void Listen(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    if (heard == nullptr || iface == nullptr) return;
    QAccessibleInterface* up = iface;
    while (up != nullptr && up != listenedBar) up = up->parent();
    if (up == nullptr) return;  // another widget's
    heard->push_back(std::string(EventName(event->type())) + " " + Describe(iface).toStdString());
}

using testing::SendMouse;

// A press whose buttons include the left one, then a release at the same point with no buttons
// held, as a real click delivers them.
void MouseClick(QWidget& widget, QPoint at) {
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}
// With no widget given, QTest chooses the receiver itself from the focus, so Tab moves the focus
// into and out of the bar as a user's key would.
void Key(int key) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), static_cast<Qt::Key>(key));
}

// Each test starts from the shown demo bar, with its accessible root and counters for item clicks
// and presented frames; `bar` and `window` come from DemoBarWindow.
class TavrelAccessibleTest : public ::testing::Test, protected testing::DemoBarWindow {
protected:
    void SetUp() override {
        // Wrapped so that a fatal failure inside the helper stops SetUp here, before the bar is
        // queried.
        ASSERT_NO_FATAL_FAILURE(ShowDemoBarWindow());
        root = QAccessible::queryAccessibleInterface(bar);
        ASSERT_NE(root, nullptr);
        QObject::connect(bar, &qt::TavrelWidget::MenuItemClick, bar,
                         [this](int menu, int item) { clicks.emplace_back(menu, item); });
        QObject::connect(bar, &qt::TavrelWidget::FramePresented, bar, [this] { ++frames; });
    }
    void TearDown() override {
        // Removes the handler and the pointer, because `announced` dies with the fixture and
        // Listen would otherwise write into it afterwards.
        QAccessible::installUpdateHandler(nullptr);
        heard = nullptr;
    }
    // From here on, what the bar announces is collected.
    std::vector<std::string>& StartListening() {
        // Pending events run first, so announcements left over from showing the bar are not
        // collected.
        QApplication::processEvents();
        // The pointers are set before the handler is installed, so Listen never runs with one of
        // them stale.
        listenedBar = root;
        heard = &announced;
        QAccessible::installUpdateHandler(Listen);
        return announced;
    }
    // Runs pending events so that announcements Qt delivers later arrive, then hands over the
    // batch and starts an empty one; clear is needed because a moved-from vector's contents are
    // unspecified.
    std::vector<std::string> Heard() {
        QApplication::processEvents();
        std::vector<std::string> now = std::move(announced);
        announced.clear();
        return now;
    }
    // Presses a node the way a screen reader does: by name, requiring that press is its only
    // action. A failed ASSERT returns from this helper only, and the test goes on.
    void Press(const QString& name) {
        QAccessibleInterface* iface = Find(root, name);
        ASSERT_NE(iface, nullptr) << name.toStdString();
        QAccessibleActionInterface* action = iface->actionInterface();
        ASSERT_NE(action, nullptr) << name.toStdString();
        ASSERT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        action->doAction(QAccessibleActionInterface::pressAction());
    }

    // The bar's accessible root; its children are the menus' tabs.
    QAccessibleInterface* root = nullptr;
    // (menu, item) pairs from MenuItemClick, in the order they were raised.
    Clicks clicks;
    int frames = 0;
    std::vector<std::string> announced;
};

TEST_F(TavrelAccessibleTest, MenusArePageTabsAndTheOpenMenusItemsAndArrowsButtons) {
    EXPECT_EQ(Tree(root).toStdString(),
              "PageTabList\n"
              "  PageTab 'Mail' selected\n"
              "    Button 'Inbox'\n"
              "    Button 'Sent'\n"
              "    Button 'Drafts'\n"
              "  PageTab 'Calendar'\n"
              "  PageTab 'Contacts'\n"
              "  PageTab 'Tools'\n");
    // Every tab is selectable, not only the open one.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(root->child(i)->state().selectable) << i;

    bar->Control().MenuCur(4);  // seven items: three in view, Reports cut off, three below
    EXPECT_EQ(Tree(root).toStdString(),
              "PageTabList\n"
              "  PageTab 'Mail'\n"
              "  PageTab 'Calendar'\n"
              "  PageTab 'Contacts'\n"
              "  PageTab 'Tools' selected\n"
              "    Button 'Settings'\n"
              "    Button 'Plug-ins'\n"
              "    Button 'Notes'\n"
              "    Button 'Reports'\n"
              "    Button 'Archive' offscreen\n"
              "    Button 'Starred' offscreen\n"
              "    Button 'Export' offscreen\n"
              "    Button 'Scroll down'\n");
    // One scroll moves Settings out of view and brings Archive in. A Scroll up arrow then appears,
    // before Scroll down.
    MouseClick(*bar, QPoint(107, 287));  // the down arrow, by the pointer
    EXPECT_EQ(Tree(root->child(3)).toStdString(),
              "PageTab 'Tools' selected\n"
              "  Button 'Settings' offscreen\n"
              "  Button 'Plug-ins'\n"
              "  Button 'Notes'\n"
              "  Button 'Reports'\n"
              "  Button 'Archive'\n"
              "  Button 'Starred' offscreen\n"
              "  Button 'Export' offscreen\n"
              "  Button 'Scroll up'\n"
              "  Button 'Scroll down'\n");

    // Cutting to two menus removes Tools, the open one; Calendar, the last one left, is shown open
    // with its items.
    bar->Control().MenusMax(2);
    EXPECT_EQ(Tree(root).toStdString(),
              "PageTabList\n"
              "  PageTab 'Mail'\n"
              "  PageTab 'Calendar' selected\n"
              "    Button 'Today'\n"
              "    Button 'Week'\n"
              "    Button 'Month'\n");
}

TEST_F(TavrelAccessibleTest, RectanglesAndPointsAreWhereTheScreenShowsThem) {
    // Accessible rectangles are in global coordinates, so every expected one is offset by the
    // bar's top-left on screen.
    const QPoint origin = bar->mapToGlobal(QPoint(0, 0));
    QAccessibleInterface* mail = root->child(0);
    EXPECT_EQ(mail->rect(), QRect(origin, QSize(120, 18)));
    // The tabs below the open menu sit at the bottom: Tools is the fourth, at 300 - 18 = 282.
    EXPECT_EQ(root->child(3)->rect(), QRect(origin + QPoint(0, 282), QSize(120, 18)));
    QAccessibleInterface* sent = Find(root, "Sent");
    const QPoint sentIcon = origin + QPoint(60, 112);
    EXPECT_TRUE(sent->rect().contains(sentIcon));
    EXPECT_FALSE(sent->rect().intersects(Find(root, "Inbox")->rect()));
    // On the root, childAt stops at the tab that contains the point; the item under it is found by
    // asking the tab.
    EXPECT_EQ(root->childAt(sentIcon.x(), sentIcon.y()), mail);
    EXPECT_EQ(mail->childAt(sentIcon.x(), sentIcon.y()), sent);
    // y 290 lies within Tools's tab, rows 282 to 299.
    EXPECT_EQ(root->childAt(origin.x() + 60, origin.y() + 290), root->child(3));

    bar->Control().MenuCur(4);
    QAccessibleInterface* down = Find(root, "Scroll down");
    ASSERT_NE(down, nullptr);
    // The arrow covers x 101 to 113 and y 281 to 293, so the pointer click at (107, 287) in the
    // tree test lands inside it.
    EXPECT_EQ(down->rect(), QRect(origin + QPoint(101, 281), QSize(13, 13)));
    EXPECT_TRUE(Find(root, "Export")->rect().isEmpty()) << "scrolled out of view";
}

TEST_F(TavrelAccessibleTest, PressingATabAnItemOrAnArrowActsThroughThePointer) {
    // Pressing an item of the open menu clicks it, menu 1 item 2, and draws no slide.
    Press("Sent");
    EXPECT_EQ(clicks, (Clicks{{1, 2}}));
    EXPECT_EQ(testing::MenusOf(bar->Control())->Item(1)->MenuItemItem(2)->State(), Flat);
    EXPECT_EQ(frames, 0);

    Press("Tools");
    EXPECT_EQ(bar->Control().MenuCur(), 4);
    // Opening Tools slides one frame per row: 300 - 4 * 18 - 1 = 227 frames.
    EXPECT_EQ(frames, 300 - 4 * 18 - 1) << "the slide, frame by frame";

    frames = 0;
    Press("Export");  // out of view: scrolled to first, then clicked
    EXPECT_EQ(clicks, (Clicks{{1, 2}, {4, 7}}));
    // Export, item 7, needs four one-item scrolls (the top moves from 1 to 5), each taking 32
    // frames: 128.
    EXPECT_EQ(frames, 4 * 32);
    VMenu& tools = *testing::MenusOf(bar->Control())->Item(4);
    EXPECT_EQ(tools.TopMenuItem(), 5);

    frames = 0;
    Press("Scroll up");
    EXPECT_EQ(tools.TopMenuItem(), 4);
    EXPECT_EQ(frames, 32);
    Press("Scroll down");
    EXPECT_EQ(tools.TopMenuItem(), 5);
    EXPECT_EQ(Find(root, "Scroll down"), nullptr) << "the last item in view: no down arrow";

    // Disabling the control disables the widget too. The tabs and items keep their press action,
    // which Press requires, but pressing them does nothing.
    bar->Control().Enabled(false);
    ASSERT_FALSE(bar->isEnabled());
    Press("Calendar");
    Press("Export");
    EXPECT_EQ(bar->Control().MenuCur(), 4);
    EXPECT_EQ(clicks.size(), 2u) << "a disabled bar takes no press";
}

// A screen reader is not held off by a handler's modal dialog, as the pointer is; the bar takes
// no press into a control that is still raising its event.
TEST_F(TavrelAccessibleTest, APressWhileAHandlerOfTheControlRunsDoesNothing) {
    // This handler presses Inbox from inside Sent's click, while the control is still raising it.
    // That press is dropped, and the same press made afterwards goes through.
    QObject::connect(bar, &qt::TavrelWidget::MenuItemClick, bar, [&](int, int item) {
        if (item == 2) Press("Inbox");
    });
    Press("Sent");
    EXPECT_EQ(clicks, (Clicks{{1, 2}}));
    Press("Inbox");
    EXPECT_EQ(clicks, (Clicks{{1, 2}, {1, 1}}));
}

TEST_F(TavrelAccessibleTest, TheFocusedItemIsTheKeyboardsWhileTheBarHasTheFocus) {
    // No item counts as focused while the bar lacks the keyboard focus.
    EXPECT_EQ(root->focusChild(), nullptr);
    Key(Qt::Key_Tab);
    ASSERT_TRUE(bar->hasFocus());
    EXPECT_TRUE(root->state().focused);
    // Down moves the keyboard's item from Inbox to Sent, and the accessible focus child follows
    // it.
    Key(Qt::Key_Down);
    QAccessibleInterface* sent = Find(root, "Sent");
    EXPECT_EQ(root->focusChild(), sent);
    EXPECT_EQ(Describe(sent).toStdString(), "Button 'Sent' focused");
    // Tab takes the focus away from the bar: no focus child remains, and Sent loses its focused
    // state.
    Key(Qt::Key_Tab);
    EXPECT_EQ(root->focusChild(), nullptr);
    EXPECT_EQ(Describe(sent).toStdString(), "Button 'Sent'");
}

TEST_F(TavrelAccessibleTest, FocusSelectionAndItemChangesAreAnnouncedWhoeverMakesThem) {
    StartListening();
    using Lines = std::vector<std::string>;
    Key(Qt::Key_Tab);  // Qt tells of the bar, the bar then of its focused item
    EXPECT_EQ(Heard(), (Lines{"Focus PageTabList focused", "Focus Button 'Inbox' focused"}));
    Key(Qt::Key_End);
    EXPECT_EQ(Heard(), (Lines{"Focus Button 'Drafts' focused"}));

    // y 291 is on Tools's tab, rows 282 to 299. Closing Mail and opening Tools is heard as
    // removal, reorder, addition, reorder, and then focus on Tools's first item.
    MouseClick(*bar, QPoint(60, 291));  // the pointer opens Tools
    EXPECT_EQ(Heard(),
              (Lines{"SelectionRemove PageTab 'Mail'", "Reorder PageTab 'Mail'",
                     "SelectionAdd PageTab 'Tools' selected", "Reorder PageTab 'Tools' selected",
                     "Focus Button 'Settings' focused"}));
    MouseClick(*bar, QPoint(107, 287));  // and scrolls it
    EXPECT_EQ(Heard(),
              (Lines{"Reorder PageTab 'Tools' selected", "Focus Button 'Plug-ins' focused"}));

    // A change made by the application is heard in the same sequence as one made with the pointer.
    bar->Control().MenuCur(1);  // the application opens Mail
    EXPECT_EQ(Heard(), (Lines{"SelectionRemove PageTab 'Tools'", "Reorder PageTab 'Tools'",
                              "SelectionAdd PageTab 'Mail' selected",
                              "Reorder PageTab 'Mail' selected", "Focus Button 'Inbox' focused"}));
    // Item 3 of Mail, Drafts, is renamed Trash and the open menu Post, and each rename is heard as
    // NameChanged on its node.
    bar->Control().MenuItemCur(3);
    bar->Control().MenuItemCaption("Trash");
    bar->Control().MenuCaption("Post");
    EXPECT_EQ(Heard(),
              (Lines{"NameChanged PageTab 'Post' selected", "NameChanged Button 'Trash'"}));
    // Moves the focus to item 3, Trash; its announcement is drained unchecked.
    Key(Qt::Key_End);
    Heard();
    // Cutting Mail to two items removes the focused item 3, so the focus goes to Sent, the last
    // one left.
    bar->Control().MenuItemsMax(2);
    EXPECT_EQ(Heard(), (Lines{"Reorder PageTab 'Post' selected", "Focus Button 'Sent' focused"}));
    // Cutting to three menus keeps Post open, so only the tab list's reorder is heard.
    bar->Control().MenusMax(3);
    EXPECT_EQ(Heard(), (Lines{"Reorder PageTabList focused"}));

    Key(Qt::Key_Tab);  // away from the bar: its changes are still told, its focus no more
    Heard();
    bar->Control().MenuCur(2);
    EXPECT_EQ(Heard(), (Lines{"SelectionRemove PageTab 'Post'", "Reorder PageTab 'Post'",
                              "SelectionAdd PageTab 'Calendar' selected",
                              "Reorder PageTab 'Calendar' selected"}));
}

// A screen reader may ask while the bar is being destroyed; the bar's parts go with it.
TEST_F(TavrelAccessibleTest, ABarDestroyedWhileAScreenReaderListensTakesItsPartsAlong) {
    // A second bar in the same window, so the fixture's bar and listener stay in place.
    auto* doomed = new qt::TavrelWidget(&window);
    apps::ApplyDemo(doomed->Control());
    doomed->show();
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(doomed);
    ASSERT_EQ(tree->childCount(), 4);
    // The ids are taken while the bar lives, to look its parts up again after it is deleted.
    const QAccessible::Id sent = QAccessible::uniqueId(Find(tree, "Sent"));
    const QAccessible::Id tools = QAccessible::uniqueId(tree->child(3));
    StartListening();
    // Listening to this bar's tree lets the announcements made during its destruction pass
    // Listen's filter.
    listenedBar = tree;
    delete doomed;
    // After the delete, neither a tab nor an item can still be reached through its id.
    EXPECT_EQ(QAccessible::accessibleInterface(sent), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(tools), nullptr);
    // Drains what destruction announced; only that this completes is checked, not what was heard.
    Heard();
}

}  // namespace
}  // namespace tavrel

// The test needs an X server and the accessibility bus (xvfb-run.sh and atspi-run.sh).
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Without DISPLAY, the test exits with 1 before any QApplication is made.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "accessibility_tests: no X server; run it through xvfb-run.sh\n");
        return 1;
    }
    // Forces the X11 platform plugin, whatever the environment names.
    qputenv("QT_QPA_PLATFORM", "xcb");
    tavrel::qt::PrepareRuntimeDir();
    QApplication app(argc, argv);
    // Waits up to 10000 ms, running events, for Qt to report accessibility as active; if it never
    // does, the test exits with 1 and no test runs.
    if (!tavrel::qt::ProcessEventsUntil([] { return QAccessible::isActive(); }, 10000)) {
        std::fprintf(stderr,
                     "accessibility_tests: Qt found no accessibility bus; run it through "
                     "tests/e2e/atspi-run.sh\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
