/*
 * Checks how the control writes and reads its settings, and how the JSON settings file stores
 * them. The first tests save into a memory bag and compare key order, and load through the
 * `Loaded` helper to see defaults, the startup menu, icons or picture locations, and out-of-range
 * counts. The file tests cover several things: a full round trip on disk, key order and rewrites,
 * whole-file errors that name the path, and values that fail only their own read and are listed in
 * `UnreadValues`. They also cover a shared picture-decoding budget, a save cut short by a size
 * limit, and file permissions.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "control/DesignIcon.h"
#include "platform/qt/SettingsFile.h"
#include "support/ControlAccess.h"
#include "support/ControlFixture.h"
#include "support/IconFiles.h"
#include "support/MemoryBag.h"
#include "support/ScratchFolder.h"

namespace tavrel {
namespace {

using testing::ControlFixture;
using testing::MemoryBag;
using testing::RecordingEvents;
using testing::RecordingHost;

// Renders a variant as text so a whole write sequence compares as one vector of strings: int16
// gets an "i16 " prefix to tell it from int32, strings are quoted, and a picture shows only
// whether it is empty.
std::string Show(const Variant& v) {
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
    if (const auto* i = std::get_if<int16_t>(&v)) return "i16 " + std::to_string(*i);
    if (const auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    if (const auto* s = std::get_if<std::string>(&v)) return '"' + *s + '"';
    if (const auto* p = std::get_if<Picture>(&v)) return p->IsEmpty() ? "no picture" : "picture";
    return "?";
}

// A control loaded from a bag, on a host that accepts or refuses the parent probe.
struct Loaded {
    // The parent probe flag must be set before LoadSettings, since it decides whether icons or
    // picture locations are read. The resize hook lets a host-driven resize reach the control, and
    // the last OnResize lays out the menus just loaded.
    explicit Loaded(PropertyBag& bag, bool bIconsInBag = true) {
        host.bAcceptsParent = bIconsInBag;
        host.onResize = [this] { control.OnResize(); };
        control.OnCreate();
        control.LoadSettings(bag);
        control.OnResize();
    }
    RecordingHost host;
    RecordingEvents events;
    std::shared_ptr<Surface> picMenu = qt::MakeSurface(120, 300);
    // The cache surface is made inline and handed to the control, so tests can reach only the menu
    // surface through this helper.
    Tavrel control{host, events, picMenu, qt::MakeSurface(120, 69)};
};

// Adds nothing to the fixture; it only groups the bag tests that use the fixture's control and
// host.
class SettingsTest : public ControlFixture {};

// A fresh fixture control has one menu with one item, so every per-item key ends in "11" (menu 1,
// item 1), and "MenuItemIcon0" holds the default icon.
TEST_F(SettingsTest, ANewInstanceWritesEveryKeyInOrder) {
    MemoryBag bag;
    control.SaveSettings(bag);
    std::vector<std::string> written;
    for (const auto& w : bag.writes) written.push_back(w.sKey + "=" + Show(w.value));
    EXPECT_EQ(
        written,
        (std::vector<std::string>{
            "Enabled=False", "ToolTipText=\"\"", "WhatsThisHelpID=0", "MenusMax=1", "MenuCur=1",
            "MenuStartup=1", "MenuCaption1=\"Menu1\"", "MenuItemsMax1=1", "MenuItemIcon11=picture",
            "MenuItemCaption11=\"Item\"", "MenuItemKey11=\"\"", "MenuItemTag11=\"\"",
            "MenuItemIcon0=picture", "WhatsThisHelpID=0", "ToolTipText=\"\"", "MousePointer=i16 0",
            "Enabled=False", "AutoRedraw=False", "ClipControls=False"}));
    // Entry 12 is MenuItemIcon0: counting from Enabled at 0, the single item's four keys take 8 to
    // 11.
    EXPECT_EQ(std::get<Picture>(bag.writes[12].vDefault), control.DefaultIcon())
        << "the default icon is written with itself as the default";

    // InitDefaults runs after the flag changes, so the item is rebuilt for a host that refuses the
    // parent probe. The same slot 8 then holds a picture location instead of an icon.
    host.bAcceptsParent = false;
    control.InitDefaults();
    MemoryBag locations;
    control.SaveSettings(locations);
    EXPECT_EQ(locations.writes[8].sKey, "MenuItemPictureURL11");
}

// Keys join the menu and item numbers directly: menu 1, item 10 gives "MenuItemCaption110", and
// that item's default caption is "Item10".
TEST_F(SettingsTest, ItemKeysEndInTheMenuAndItemNumbers) {
    control.MenuItemsMax(10);
    MemoryBag bag;
    control.SaveSettings(bag);
    EXPECT_TRUE(bag.values.count("MenuItemCaption110"));
    EXPECT_EQ(std::get<std::string>(bag.values["MenuItemCaption110"]), "Item10");
    // Saving walks the items by moving the item cursor. It must be left on item 1, whose caption
    // is "Item", not on item 10.
    EXPECT_EQ(control.MenuItemCaption(), "Item") << "the cursor is back on item 1";
}

// Only MenusMax is in the bag, so each of the three menus gets its caption, item and icon from the
// read defaults.
TEST(LoadSettingsTest, DefaultsFillWhatTheBagLeavesOut) {
    MemoryBag bag;
    bag.values["MenusMax"] = int32_t{3};
    Loaded loaded(bag);
    Tavrel& c = loaded.control;
    ASSERT_EQ(testing::MenusOf(c)->Count(), 3);
    for (int32_t m = 1; m <= 3; ++m) {
        // A loaded default caption is plain "Menu", unlike the "Menu1" a new control saves.
        EXPECT_EQ(testing::MenusOf(c)->Item(m)->Caption(), "Menu") << "the loaded default caption";
        EXPECT_EQ(testing::MenusOf(c)->Item(m)->MenuItemItem(1)->Caption(), "Item");
        EXPECT_EQ(testing::MenusOf(c)->Item(m)->MenuItemItem(1)->Button(), c.DefaultIcon());
    }
    // With no MenuItemIcon0 in the bag, the default icon keeps the pixels of the design icon.
    EXPECT_EQ(c.DefaultIcon().Image()->argb, DesignIcon().Image()->argb) << "no MenuItemIcon0";
    EXPECT_EQ(c.MenuCur(), 1);
    EXPECT_FALSE(c.Initialising());
}

// MenuCur 2 is read, but MenuStartup 3 is what the control and its menu collection end on.
// MenuItemsMax then reports menu 3's count of 2.
TEST(LoadSettingsTest, TheStartupMenuOpens) {
    MemoryBag bag;
    bag.values = {{"MenusMax", int32_t{3}},
                  {"MenuCur", int32_t{2}},
                  {"MenuStartup", int32_t{3}},
                  {"MenuItemsMax3", int32_t{2}},
                  {"Enabled", false}};
    Loaded loaded(bag);
    EXPECT_EQ(loaded.control.MenuCur(), 3);
    EXPECT_EQ(testing::MenusOf(loaded.control)->MenuCur(), 3);
    EXPECT_EQ(loaded.control.MenuItemsMax(), 2);
    EXPECT_EQ(loaded.control.MenuItemCur(), 1);
    // The Enabled property reads back False while the painting surface stays enabled.
    EXPECT_FALSE(loaded.control.Enabled());
    EXPECT_TRUE(loaded.picMenu->Enabled()) << "a loaded False does not disable the control";
}

// The bag holds both an icon and a location for item 11 and nothing for item 12, so each branch of
// the parent probe can be seen on the same data.
TEST(LoadSettingsTest, IconsOrLocationsByTheParentProbe) {
    MemoryBag bag;
    const Picture red(PixelImage{1, 1, {0xFFFF0000}});
    bag.values = {{"MenusMax", int32_t{1}},
                  {"MenuItemsMax1", int32_t{2}},
                  {"MenuItemIcon11", red},
                  {"MenuItemPictureURL11", std::string("http://127.0.0.1/a.png")}};
    Loaded icons(bag, true);
    EXPECT_EQ(testing::MenusOf(icons.control)->Item(1)->MenuItemItem(1)->Button(), red);
    // When the parent is accepted, the icon comes from the bag and the host is asked for no
    // downloads.
    EXPECT_TRUE(icons.host.downloads.empty()) << "locations are ignored";

    // When the parent is refused, the icon is ignored and every item asks for a download. Its tag
    // is the menu and item numbers, "11", and item 12 asks with an empty target.
    Loaded locations(bag, false);
    EXPECT_NE(testing::MenusOf(locations.control)->Item(1)->MenuItemItem(1)->Button(), red);
    ASSERT_EQ(locations.host.downloads.size(), 2u) << "every item's location, empty ones too";
    EXPECT_EQ(locations.host.downloads[0].sTarget, "http://127.0.0.1/a.png");
    EXPECT_EQ(locations.host.downloads[0].sTag, "11");
    EXPECT_EQ(locations.host.downloads[1].sTarget, "");
}

// Counts from the bag pass through the public setters, so a refusal looks as it would for a user:
// a beep and a message box.
TEST(LoadSettingsTest, OutOfRangeCountsAreRefusedByTheSetters) {
    MemoryBag bag;
    bag.values = {
        {"MenusMax", int32_t{2}}, {"MenuItemsMax1", int32_t{12}}, {"MenuItemsMax2", int32_t{0}}};
    Loaded loaded(bag);
    std::vector<std::string> refusals;
    // Only lines that are not PropertyChanged notifications are kept, which leaves the beeps and
    // messages in order.
    for (const std::string& line : loaded.host.log)
        if (line.rfind("PropertyChanged", 0) != 0) refusals.push_back(line);
    EXPECT_EQ(refusals, (std::vector<std::string>{
                            "Beep", "MessageBox MenuItemsMax must be between 0 and 10", "Beep",
                            "MessageBox The current item must be between 0 and MenuItemsMax"}));
    // The refused count of 12 leaves menu 1 with its one item.
    EXPECT_EQ(testing::MenusOf(loaded.control)->Item(1)->MenuItemCount(), 1);
    MemoryBag bad;
    // A menu count of 9 loads as no menus at all.
    bad.values = {{"MenusMax", int32_t{9}}};
    Loaded none(bad);
    EXPECT_EQ(testing::MenusOf(none.control)->Count(), 0);
}

// --- the settings file --------------------------------------------------------------------------

class SettingsFileTest : public ControlFixture, protected testing::ScratchFolder {
protected:
    // The scratch folder gives each test PathOf, WriteText, Text and `dir` within one folder of
    // its own.
    SettingsFileTest() : ScratchFolder("tavrel-settings") {}
};

// The four configs cover no menus, a menu with no items, non-ASCII captions and the most items,
// 10. The tags hold a newline and a quote to test escaping.
TEST_F(SettingsFileTest, RoundTripsThroughAFileOnDisk) {
    const struct Config {
        int32_t menus;
        int32_t items;
        int32_t startup;
        const char* caption;
    } configs[] = {{0, 0, 1, ""}, {1, 0, 1, "Mail"}, {3, 4, 2, "Ünïcødé ✓"}, {6, 10, 6, "Ποστ"}};
    for (const Config& config : configs) {
        control.InitDefaults();
        control.MenusMax(config.menus);
        for (int32_t m = 1; m <= config.menus; ++m) {
            control.MenuCur(m);
            control.MenuCaption(std::string(config.caption) + std::to_string(m));
            // Taking the count modulo 11 keeps it within the 0 to 10 that MenuItemsMax accepts.
            // For example, 10 items in menu 6 gives 16 % 11 = 5, and 4 items in menu 3 gives 7.
            control.MenuItemsMax((config.items + m) % 11);
            for (int32_t i = 1; i <= control.MenuItemsMax(); ++i) {
                control.MenuItemCur(i);
                control.MenuItemCaption("Item " + std::to_string(m) + "." + std::to_string(i) +
                                        " é");
                control.MenuItemKey("key" + std::to_string(i));
                control.MenuItemTag("tag\n\"" + std::to_string(m));
                // Each item gets an icon of its own size and colour, so a mixed-up icon would fail
                // the pixel comparison.
                control.MenuItemIcon(
                    Solid(i * 3 + 1, 0xFF000000u | static_cast<uint32_t>(m * 40 << 8 | i * 20)));
            }
        }
        // The startup menu is set after all menus exist, since it must name one of them; with no
        // menus it is still 1.
        control.MenuStartup(config.startup);
        qt::SettingsFile file;
        control.SaveSettings(file);
        ASSERT_FALSE(file.Save(PathOf("bar.json")).IsError());
        auto loadedFile = qt::SettingsFile::Load(PathOf("bar.json"));
        ASSERT_FALSE(loadedFile.IsError()) << loadedFile.Error().sReason;
        Loaded loaded(loadedFile.Value());
        Tavrel& back = loaded.control;
        ASSERT_EQ(testing::MenusOf(back)->Count(), config.menus);
        EXPECT_EQ(back.MenuStartup(), config.startup);
        // MenuCur is checked only when there is a menu for the startup value to open.
        if (config.menus > 0) {
            EXPECT_EQ(back.MenuCur(), config.startup);
        }
        for (int32_t m = 1; m <= config.menus; ++m) {
            VMenu& was = *testing::MenusOf(control)->Item(m);
            VMenu& is = *testing::MenusOf(back)->Item(m);
            EXPECT_EQ(is.Caption(), was.Caption());
            ASSERT_EQ(is.MenuItemCount(), was.MenuItemCount());
            for (int32_t i = 1; i <= is.MenuItemCount(); ++i) {
                EXPECT_EQ(is.MenuItemItem(i)->Caption(), was.MenuItemItem(i)->Caption());
                EXPECT_EQ(is.MenuItemItem(i)->Key(), was.MenuItemItem(i)->Key());
                EXPECT_EQ(is.MenuItemItem(i)->Tag(), was.MenuItemItem(i)->Tag());
                EXPECT_EQ(is.MenuItemItem(i)->Button().Image()->argb,
                          was.MenuItemItem(i)->Button().Image()->argb);
            }
        }
    }
}

// B is written twice. The second write changes its value but keeps it ahead of A, so the key order
// stays B, A, C.
TEST_F(SettingsFileTest, ValuesKeepTheirOrderAndARewriteReplacesInPlace) {
    qt::SettingsFile file;
    ASSERT_FALSE(file.Write("B", int32_t{1}, int32_t{0}).IsError());
    ASSERT_FALSE(file.Write("A", std::string("x"), std::string()).IsError());
    ASSERT_FALSE(file.Write("B", int32_t{2}, int32_t{0}).IsError());
    // A value equal to its default is still written, unlike formats that leave defaults out.
    ASSERT_FALSE(file.Write("C", int32_t{0}, int32_t{0}).IsError()) << "a default value is stored";
    // A double is not a type the file can hold, so that write fails and D never appears.
    EXPECT_TRUE(file.Write("D", 2.5, 0.0).IsError());
    ASSERT_FALSE(file.Save(PathOf("order.json")).IsError());
    auto back = qt::SettingsFile::Load(PathOf("order.json"));
    ASSERT_FALSE(back.IsError());
    EXPECT_EQ(back.Value().Keys(), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(std::get<int32_t>(back.Value().Read("B", int32_t{0}).Value()), 2);
    // Reading an absent key succeeds and returns the default passed in.
    EXPECT_EQ(std::get<int32_t>(back.Value().Read("Z", int32_t{7}).Value()), 7)
        << "absent: the default";
    EXPECT_NE(Text(PathOf("order.json")).find("\"format\": \"tavrel-settings\""),
              std::string::npos);
}

// Each damaged text must fail the whole load, with one reason that names the file and a phrase
// locating or explaining the fault.
TEST_F(SettingsFileTest, DamagedFilesAreRefusedWithOneClearError) {
    const struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"this is not json", "line 1, column"},
        {"{\"format\": \"tavrel-settings\", \"version\": 1,\n \"values\": [{\"key\": \"MenusMax\"",
         "line 2"},
        {"{\"format\": \"other\", \"version\": 1, \"values\": []}", "not a settings file"},
        {"{\"format\": \"tavrel-settings\", \"version\": 2, \"values\": []}", "newer"},
        {"{\"format\": \"tavrel-settings\", \"version\": 1, \"values\": {}}", "values"},
        {"{\"format\": \"tavrel-settings\", \"version\": 1, \"values\": [{\"type\": \"int32\"}]}",
         "key"},
        {"[1, 2]", "not a settings file"},
        {"", "line 1"},
        {"{\"format\": \"tavrel-settings\", \"version\": 1e10, \"values\": []}",
         "version 10000000000 is newer"},
    };
    // The same file name is rewritten for each case, so the path in the reason is the same every
    // time.
    for (const Case& c : cases) {
        WriteText("bad.json", c.text);
        const auto loaded = qt::SettingsFile::Load(PathOf("bad.json"));
        ASSERT_TRUE(loaded.IsError()) << c.text;
        EXPECT_NE(loaded.Error().sReason.find(PathOf("bad.json")), std::string::npos)
            << loaded.Error().sReason;
        EXPECT_NE(loaded.Error().sReason.find(c.says), std::string::npos) << loaded.Error().sReason;
    }
    // A file that does not exist is an error too, with no empty settings in its place.
    EXPECT_TRUE(qt::SettingsFile::Load(PathOf("missing.json")).IsError());
}

// The file itself is well formed, so it loads. Each wrong value fails only its own read, and the
// control falls back for that key.
TEST_F(SettingsFileTest, DamagedValuesFailTheirReadAndTheRestLoads) {
    WriteText("values.json", R"({"format": "tavrel-settings", "version": 1, "values": [
        {"key": "MenusMax", "type": "int32", "value": 2},
        {"key": "MenuItemsMax1", "type": "text", "value": "abc"},
        {"key": "MenuItemsMax2", "type": "int32", "value": "3"},
        {"key": "MenuCaption1", "type": "text", "value": 5},
        {"key": "MenuItemIcon11", "type": "picture", "value": "%%% not base64 %%%"},
        {"key": "MenuItemIcon21", "type": "picture", "value": "aGVsbG8="},
        {"key": "MenuItemCaption21", "type": "text", "value": "Fine"}]})");
    auto file = qt::SettingsFile::Load(PathOf("values.json"));
    ASSERT_FALSE(file.IsError()) << file.Error().sReason;
    // The value "3" is a JSON string, so reading it as int32 fails even though the text is a
    // number.
    EXPECT_TRUE(file.Value().Read("MenuItemsMax2", int32_t{1}).IsError());
    EXPECT_TRUE(file.Value().Read("MenuItemIcon11", Picture()).IsError());
    Loaded loaded(file.Value());
    Tavrel& c = loaded.control;
    ASSERT_EQ(testing::MenusOf(c)->Count(), 2);
    EXPECT_EQ(testing::MenusOf(c)->Item(1)->MenuItemCount(), 1)
        << "a text where a count belongs is skipped";
    EXPECT_EQ(testing::MenusOf(c)->Item(2)->MenuItemCount(), 1);
    EXPECT_EQ(testing::MenusOf(c)->Item(1)->Caption(), "Menu1")
        << "a number where a text belongs is skipped";
    EXPECT_EQ(testing::MenusOf(c)->Item(1)->MenuItemItem(1)->Button(), c.DefaultIcon());
    // The second icon is valid base64 that does not decode as a picture, so the item keeps the
    // default icon.
    EXPECT_EQ(testing::MenusOf(c)->Item(2)->MenuItemItem(1)->Button(), c.DefaultIcon())
        << "not a PNG";
    EXPECT_EQ(testing::MenusOf(c)->Item(2)->MenuItemItem(1)->Caption(), "Fine");
}

// A value read into a member and handed on from there: a read that fails is skipped, and the
// setters still run with the member as it stands. So the same setters run, and tell the host, as
// for a file that leaves the caption out and holds a startup menu of 0, the member's value on a
// new control. No menu is then open, and a click on an item names the menu that is.
TEST_F(SettingsFileTest, AnUnreadableValueStillGoesThroughItsSetters) {
    // The shared start ends with a comma so each file can append its own last values. One file has
    // a text startup and a numeric caption; the other has a startup of 0 and no caption.
    const std::string sStart = R"({"format": "tavrel-settings", "version": 1, "values": [
        {"key": "MenusMax", "type": "int32", "value": 3},
        {"key": "MenuCur", "type": "int32", "value": 1},
        {"key": "MenuItemsMax1", "type": "int32", "value": 2},
        {"key": "MenuItemsMax3", "type": "int32", "value": 2},)";
    WriteText("damaged.json", sStart + R"(
        {"key": "MenuStartup", "type": "text", "value": "three"},
        {"key": "MenuCaption2", "type": "text", "value": 5}]})");
    WriteText("zero.json", sStart + R"(
        {"key": "MenuStartup", "type": "int32", "value": 0}]})");
    auto damagedFile = qt::SettingsFile::Load(PathOf("damaged.json"));
    auto zeroFile = qt::SettingsFile::Load(PathOf("zero.json"));
    ASSERT_FALSE(damagedFile.IsError()) << damagedFile.Error().sReason;
    ASSERT_FALSE(zeroFile.IsError()) << zeroFile.Error().sReason;
    Loaded damaged(damagedFile.Value());
    Loaded zero(zeroFile.Value());
    // Both loads must send the host the same notifications: a skipped read still runs the setters
    // with the member's current value.
    EXPECT_EQ(damaged.host.Notifications(), zero.host.Notifications());

    Tavrel& c = damaged.control;
    // The damaged file's menu 2 keeps "Menu2", while the file that leaves the caption out gets
    // "Menu".
    EXPECT_EQ(testing::MenusOf(c)->Item(2)->Caption(), "Menu2") << "the caption as it stood";
    EXPECT_EQ(testing::MenusOf(zero.control)->Item(2)->Caption(), "Menu");
    // Startup 0 leaves both the control and its menu collection with no open menu.
    EXPECT_EQ(c.MenuStartup(), 0);
    EXPECT_EQ(c.MenuCur(), 0);
    EXPECT_EQ(testing::MenusOf(c)->MenuCur(), 0);

    c.OnPaint();
    // The check runs inside the click event, comparing the reported menu with the open one.
    damaged.events.during = [&](int32_t& lMenu, int32_t&) {
        EXPECT_EQ(lMenu, testing::MenusOf(c)->MenuCur()) << "the click names the open menu";
    };
    const auto click = [&](float x, float y) {
        c.OnSurfaceMouseDown(1, 0, x, y);
        c.OnSurfaceMouseUp(1, 0, x, y);
    };
    // With no menu open, a click where an item would be reports nothing.
    click(60, 80);  // where the first item of an open last menu would be
    EXPECT_TRUE(damaged.events.clicks.empty());
    c.MenuCur(3);  // the application opens a menu
    c.OnPaint();
    click(60, 80);
    EXPECT_EQ(damaged.events.clicks, (std::vector<std::pair<int32_t, int32_t>>{{3, 1}}));
}

// Load must refuse a named pipe, a character device and a folder by their type, without blocking
// on the pipe or reading endless device data.
TEST_F(SettingsFileTest, OnlyARegularFileIsReadAndNothingElseBlocks) {
    ASSERT_EQ(::mkfifo(PathOf("pipe.json").c_str(), 0600), 0);
    std::filesystem::create_directory(PathOf("folder.json"));
    const std::pair<std::string, const char*> cases[] = {
        {PathOf("pipe.json"), "a named pipe, not a regular file"},
        {"/dev/zero", "a device, not a regular file"},
        {"/dev/urandom", "a device, not a regular file"},
        {PathOf("folder.json"), "a folder, not a regular file"},
    };
    for (const auto& [path, says] : cases) {
        const auto loaded = qt::SettingsFile::Load(path);
        ASSERT_TRUE(loaded.IsError()) << path;
        // The reason must match exactly: path, "cannot open", and the kind of file.
        EXPECT_EQ(loaded.Error().sReason, path + ": cannot open: " + says);
    }
}

// What a damaged file loses: every value the control could not read is listed, with its key and
// why, once; keys the control never reads are not.
TEST_F(SettingsFileTest, ValuesThatCouldNotBeReadAreListedWithTheirReasons) {
    // Unknown and MenuCaption7 are never read: the control knows no Unknown key, and there are
    // only two menus. So their bad values are not listed.
    WriteText("damaged.json", R"({"format": "tavrel-settings", "version": 1, "values": [
        {"key": "WhatsThisHelpID", "type": "int32", "value": "12"},
        {"key": "MenusMax", "type": "int32", "value": 2},
        {"key": "MenuItemsMax1", "type": "text", "value": "many"},
        {"key": "MenuItemIcon11", "type": "picture", "value": "iVBORw0KGgo="},
        {"key": "MenuCaption2", "type": "text", "value": 5},
        {"key": "MenuItemsMax2", "type": "int32", "value": "3"},
        {"key": "MenuItemCaption22", "type": "text", "value": "kept"},
        {"key": "MenuCaption7", "type": "text", "value": 5},
        {"key": "Unknown", "type": "int32", "value": "x"}]})");
    auto file = qt::SettingsFile::Load(PathOf("damaged.json"));
    ASSERT_FALSE(file.IsError()) << file.Error().sReason;
    // Values are checked only when read, so right after Load the list is empty even though several
    // values are bad.
    EXPECT_TRUE(file.Value().UnreadValues().empty()) << "nothing is read before the control reads";
    Loaded loaded(file.Value());
    // The list follows the order in which the control reads keys, each entry's reason starting
    // with the text given.
    const std::pair<std::string, std::string> expected[] = {
        {"WhatsThisHelpID", "not a number"},
        {"MenuItemsMax1", "cannot be read as int32: Type mismatch"},
        {"MenuItemIcon11", "cannot read picture: "},  // and the decoder's words
        {"MenuCaption2", "not a text"},
        {"MenuItemsMax2", "not a number"},
    };
    const auto& unread = file.Value().UnreadValues();
    ASSERT_EQ(unread.size(), std::size(expected));
    for (size_t i = 0; i < unread.size(); ++i) {
        EXPECT_EQ(unread[i].sKey, expected[i].first);
        EXPECT_TRUE(unread[i].sReason.starts_with(expected[i].second)) << unread[i].sReason;
    }
    EXPECT_EQ(testing::MenusOf(loaded.control)->Item(2)->Caption(), "Menu2");
    EXPECT_EQ(testing::MenusOf(loaded.control)->Item(2)->MenuItemCount(), 1)
        << "the skipped steps stay skipped; the host tells the user";
}

// A 4096 x 4096 picture counts 16,777,216 pixels against the budget. `fits` is how many such
// pictures the budget allows, and the file holds one more than that.
TEST_F(SettingsFileTest, PicturesAreDecodedWhenReadAndShareOneBudget) {
    const testing::Bytes& large = testing::BlankPng(4096, 4096);
    const std::string base64 = testing::Base64(large);
    // For example, a budget of four such pictures gives fits = 4, so Icon0 to Icon3 decode and
    // Icon4 fails.
    const int64_t fits = qt::SettingsFile::kMaxPicturePixelsRead / (int64_t{4096} * 4096);
    std::string values;
    for (int64_t i = 0; i <= fits; ++i)
        values += (i ? ",\n" : "") + std::string("{\"key\": \"Icon") + std::to_string(i) +
                  "\", \"type\": \"picture\", \"value\": \"" + base64 + "\"}";
    WriteText("large.json",
              "{\"format\": \"tavrel-settings\", \"version\": 1, \"values\": [" + values + "]}");
    auto file = qt::SettingsFile::Load(PathOf("large.json"));
    ASSERT_FALSE(file.IsError()) << file.Error().sReason;
    for (int64_t i = 0; i < fits; ++i) {
        const auto read = file.Value().Read("Icon" + std::to_string(i), Picture());
        ASSERT_FALSE(read.IsError()) << i << ": " << read.Error().sReason;
        const Picture& picture = std::get<Picture>(read.Value());
        // Decoded pictures are kept at most kMaxKeptPictureSide on a side, whatever their stored
        // size.
        EXPECT_EQ(picture.Width(), kMaxKeptPictureSide);
        EXPECT_EQ(picture.Height(), kMaxKeptPictureSide);
    }
    const std::string last = "Icon" + std::to_string(fits);
    EXPECT_TRUE(file.Value().Read(last, Picture()).IsError()) << "past the budget";
    // Only the picture past the budget is listed as unread, with a reason mentioning the budget.
    ASSERT_EQ(file.Value().UnreadValues().size(), 1u);
    EXPECT_EQ(file.Value().UnreadValues()[0].sKey, last);
    EXPECT_NE(file.Value().UnreadValues()[0].sReason.find("budget"), std::string::npos);
    EXPECT_FALSE(file.Value().Read("Icon0", Picture()).IsError()) << "a read picture is kept";

    // Saved again, an unread picture goes back as it was, without being decoded.
    ASSERT_FALSE(file.Value().Save(PathOf("again.json")).IsError());
    // The resaved file holds the undecoded picture as it was, and loading it starts a new budget,
    // so that picture now decodes.
    auto again = qt::SettingsFile::Load(PathOf("again.json"));
    ASSERT_FALSE(again.IsError());
    const auto reread = again.Value().Read(last, Picture());
    ASSERT_FALSE(reread.IsError()) << "a fresh file has a fresh budget";
    EXPECT_EQ(std::get<Picture>(reread.Value()).Width(), kMaxKeptPictureSide);
}

// A small file is saved first, so there is something a failed save could damage.
TEST_F(SettingsFileTest, AnInterruptedSaveLeavesTheOldFileWhole) {
    qt::SettingsFile small;
    ASSERT_FALSE(small.Write("MenusMax", int32_t{1}, int32_t{1}).IsError());
    ASSERT_FALSE(small.Save(PathOf("keep.json")).IsError());
    const std::string before = Text(PathOf("keep.json"));

    // A save of a large file in a child process whose file size limit runs out half-way, as a
    // full disk would stop it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the
        // child. The child exits 0 only if Save reports that error.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        qt::SettingsFile large;
        // 2000 values of 64 characters each make well over the 4096-byte limit, so the save fails
        // partway.
        for (int i = 0; i < 2000; ++i)
            (void)large.Write("Key" + std::to_string(i), std::string(64, 'x'), std::string());
        ::_exit(large.Save(PathOf("keep.json")).IsError() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save was reported";
    // After the failed save, the old text is unchanged and the folder holds only keep.json.
    EXPECT_EQ(Text(PathOf("keep.json")), before);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

// The save replaces the file by a new one; the user's choice of who may read it must survive.
TEST_F(SettingsFileTest, ASavedFileKeepsItsPermissionsAndANewOneTakesTheUmask) {
    qt::SettingsFile first;
    ASSERT_FALSE(first.Write("MenusMax", int32_t{1}, int32_t{1}).IsError());
    ASSERT_FALSE(first.Save(PathOf("private.json")).IsError());
    // The owner-only mode is set after the first save, so the second save has to carry it over to
    // the file that replaces it.
    ASSERT_EQ(::chmod(PathOf("private.json").c_str(), 0600), 0);
    qt::SettingsFile second;
    control.SaveSettings(second);
    ASSERT_FALSE(second.Save(PathOf("private.json")).IsError());
    struct stat info {};
    ASSERT_EQ(::stat(PathOf("private.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_NE(Text(PathOf("private.json")).find("MenuCaption1"), std::string::npos);

    // A new file takes the umask: 0666 masked by 027 gives 0640. The umask is restored at once so
    // later tests are unaffected.
    const mode_t previous = ::umask(027);
    const auto saved = second.Save(PathOf("fresh.json"));
    ::umask(previous);
    ASSERT_FALSE(saved.IsError()) << saved.Error().sReason;
    ASSERT_EQ(::stat(PathOf("fresh.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace tavrel
