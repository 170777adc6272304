/*
 * Tests the About box: registry lookups by GetKeyValue, how StartSysInfo picks a
 * system-information program, and the forms' links, buttons and hover colours. The fixture points
 * TAVREL_REGISTRY at a per-process INI file and narrows PATH to an empty bin folder, then restores
 * both and deletes the folder after each test. RecordingHost stands between the forms and the
 * system: it records started commands, message-box lines and opened form captions, and it can be
 * set to make starts fail. The last test runs ShowAboutBox through a real Tavrel control.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "about/AboutTavrel.h"
#include "control/DesignIcon.h"
#include "support/ControlFixture.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using testing::RecordingHost;

// A registry file of the test's own, and a PATH without system-information programs.
class SeededRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        // The bin folder must exist before PATH points at it; it stays empty unless a test plants
        // a program there.
        fs::create_directories(dir / "bin");
        ::setenv("TAVREL_REGISTRY", (dir / "registry.ini").c_str(), 1);
        // getenv may return null; an unset PATH is saved as empty and comes back as an empty PATH.
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (dir / "bin").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("TAVREL_REGISTRY");
        ::setenv("PATH", savedPath.c_str(), 1);
        fs::remove_all(dir);
    }
    void Seed(const std::string& text) { std::ofstream(dir / "registry.ini") << text; }

    // The pid keeps concurrent test processes apart. Tests in one process reuse the same folder,
    // which TearDown deletes each time.
    fs::path dir = fs::temp_directory_path() / ("tavrel-registry-" + std::to_string(::getpid()));
    std::string savedPath;
    RecordingHost host;
    AboutTavrel about{host, DesignIcon()};
};

constexpr const char* kTools = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tools]\n";

TEST_F(SeededRegistry, GetKeyValueReadsTextsAndNumbers) {
    std::string big = "LONG=hex(1):";
    // The result is 1100 copies of byte 41 joined by commas; the table expects this value not to
    // be found and to leave empty text.
    for (int i = 0; i < 1100; ++i) big += i ? ",41" : "41";
    Seed(std::string(kTools) +
         "WITHNUL=\"C:\\\\Program Files\\\\info.exe\"\nRAW=hex(1):41,42,43\n" + big +
         "\nEXAMPLE=hex(4):1a,02,00,00\nMENDED=hex(4):05,1a,00,00\nBIG=dword:12345678\n");
    // A hex(4) value is read low byte first: 1a,02 gives 0x1a + 0x02·256 = 26 + 512 = 538, and
    // 05,1a gives 5 + 0x1a·256 = 5 + 6656 = 6661. The dword 12345678 is hex and yields 305419896.
    // The lowercase row shows that key and value names match without regard to case.
    const struct Case {
        const char* key;
        const char* value;
        bool bFound;
        const char* text;
    } cases[] = {
        {"SOFTWARE\\Tools", "WITHNUL", true, "C:\\Program Files\\info.exe"},
        {"SOFTWARE\\Tools", "RAW", true, "ABC"},
        {"SOFTWARE\\Tools", "LONG", false, ""},
        {"SOFTWARE\\Tools", "MISSING", false, ""},
        {"SOFTWARE\\Nowhere", "RAW", false, ""},
        {"software\\tools", "raw", true, "ABC"},
        {"SOFTWARE\\Tools", "EXAMPLE", true, "538"},  // &h021A
        {"SOFTWARE\\Tools", "MENDED", true, "6661"},  // &h01A05, not &h01A5
        {"SOFTWARE\\Tools", "BIG", true, "305419896"},
    };
    for (const Case& c : cases) {
        // Text rows and missing rows start from "stale", so a pass shows GetKeyValue overwrites
        // the output or empties it on a miss. The three numeric rows start from empty.
        std::string keyVal = "stale";
        if (std::string(c.value) == "EXAMPLE" || std::string(c.value) == "MENDED" ||
            std::string(c.value) == "BIG")
            keyVal.clear();
        EXPECT_EQ(about.GetKeyValue(HKEY_LOCAL_MACHINE, c.key, c.value, keyVal), c.bFound)
            << c.value;
        EXPECT_EQ(keyVal, c.text) << c.value;
    }
}

TEST_F(SeededRegistry, StartSysInfoTakesTheFirstRouteThatAnswers) {
    const std::string msinfo = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n";
    const std::string location =
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\n";
    const std::string unavailable = "MessageBox System Information Is Unavailable At This Time";
    const struct Case {
        std::string registry;
        bool bStartFails;
        std::vector<std::string> started;
        std::vector<std::string> log;
    } cases[] = {
        {msinfo + "PATH=\"/nowhere/info\"\n", false, {"1 /nowhere/info"}, {}},  // no file check
        {location + "MSINFO=\"" + dir.string() + "\"\n", false, {}, {unavailable}},
        {"", false, {}, {unavailable}},
        {msinfo + "PATH=\"/nowhere/info\"\n", true, {"1 /nowhere/info"}, {unavailable}},
    };
    for (const Case& c : cases) {
        Seed(c.registry);
        host.started.clear();
        host.Clear();
        // bStartFails is set on every case because the last case leaves it true; the check after
        // the loop resets it for the same reason.
        host.bStartFails = c.bStartFails;
        about.StartSysInfo();
        EXPECT_EQ(host.started, c.started) << c.registry;
        EXPECT_EQ(host.log, c.log) << c.registry;
    }
    Seed(location + "MSINFO=\"" + dir.string() + "\"\n");
    host.started.clear();
    host.bStartFails = false;
    // An empty file is enough for the Location route, which joins the folder and the file name
    // with a backslash.
    std::ofstream(dir.string() + "/MSINFO32.EXE");
    about.StartSysInfo();
    EXPECT_EQ(host.started, (std::vector<std::string>{"1 " + dir.string() + "\\MSINFO32.EXE"}));
}

TEST_F(SeededRegistry, WithoutARegistryEntryTheFirstInstalledSystemInformationProgramAnswers) {
    Seed("");
    // The registry is empty, so the answer must come from PATH: an executable kinfocenter in the
    // bin folder is returned as the MSINFO PATH value, with its full path.
    std::ofstream(dir / "bin" / "kinfocenter") << "#!/bin/sh\n";
    fs::permissions(dir / "bin" / "kinfocenter", fs::perms::owner_all);  // installed: executable
    std::string path;
    ASSERT_TRUE(about.GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                                  "PATH", path));
    EXPECT_EQ(path, (dir / "bin" / "kinfocenter").string());
}

// A registry that is no regular file used to hang (a pipe) or grow without end (/dev/zero).
TEST_F(SeededRegistry, ARegistryThatIsNoRegularFileOrTooLargeReadsAsEmpty) {
    const std::string pipe = (dir / "pipe.ini").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The valid RAW entry sits at the top, so the refusal of large.ini comes from its size of over
    // 2 MiB and not from its content.
    std::ofstream(dir / "large.ini") << std::string(kTools) << "RAW=hex(1):41,42,43\n"
                                     << std::string(2 * 1024 * 1024, ';');
    for (const std::string& registry : {pipe, std::string("/dev/zero"), std::string("/dev/urandom"),
                                        (dir / "large.ini").string()}) {
        ::setenv("TAVREL_REGISTRY", registry.c_str(), 1);
        std::string value = "stale";
        EXPECT_FALSE(about.GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tools", "RAW", value))
            << registry;
        EXPECT_EQ(value, "");
        host.Clear();
        // The bin folder is empty in this test, so with no readable registry StartSysInfo has
        // nothing to start and must show the unavailable message.
        about.StartSysInfo();
        EXPECT_EQ(
            host.log,
            (std::vector<std::string>{"MessageBox System Information Is Unavailable At This Time"}))
            << registry;
    }
}

// An empty or relative entry of PATH would mean the current folder: nothing there is started.
TEST_F(SeededRegistry, TheFallbackLooksOnlyInAbsoluteFoldersOfThePath) {
    Seed("");
    const fs::path planted = dir / "hardinfo";
    std::ofstream(planted) << "#!/bin/sh\n";
    fs::permissions(planted, fs::perms::owner_all);
    const fs::path saved = fs::current_path();
    // The current folder becomes dir, where hardinfo is planted. Each PATH value then reaches dir
    // or dir/bin only through an empty entry or a relative one, and each must find nothing.
    fs::current_path(dir);
    std::string path;
    for (const char* entries : {":", "::/nonexistent", ".", "bin:"}) {
        ::setenv("PATH", entries, 1);
        EXPECT_FALSE(about.GetKeyValue(HKEY_LOCAL_MACHINE,
                                       "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path))
            << "PATH=" << entries << " found " << path;
    }
    // EXPECT rather than ASSERT in the loop means this line is reached even on failure, so later
    // tests keep the original folder.
    fs::current_path(saved);
}

TEST(AboutFormsTest, ButtonsLinksAndTheirFailures) {
    RecordingHost host;
    AboutTavrel about(host, DesignIcon());
    // The captions say 1.2 while the link texts below say 1.0; the test pins both as they stand.
    EXPECT_EQ(about.Caption(), "About Norvane Tavrel ActiveX Control 1.2");
    EXPECT_EQ(about.Find("Label1")->sCaption, "Tavrel ActiveX Control 1.2");
    EXPECT_EQ(about.Find("Command2")->sCaption, "&Technical Support");
    about.Click("Label13");
    EXPECT_EQ(host.started.back(),
              "0 Start.exe mailto:support@example.org?Subject=Report for Norvane Tavrel ActiveX "
              "Control 1.0");
    host.bStartFails = true;
    about.Click("Label6");
    EXPECT_EQ(host.log.back(),
              "MessageBox Sorry, can't find your e-mail program! E-mail not sended! [critical] "
              "[Norvane Tavrel ActiveX Control 1.0]");
    // A failed mail start only shows a critical message box, and the form stays open.
    EXPECT_FALSE(about.IsClosed()) << "a failed link leaves the form open";

    about.Click("Command2");
    about.Click("Command2");
    // Each Command2 click opens a new Technical Support form, and the host records both.
    EXPECT_EQ(host.forms, (std::vector<std::string>{"Technical Support", "Technical Support"}));
    FrmSupport support(host);
    support.Click("Label24");
    EXPECT_EQ(host.log.back(),
              "MessageBox Sorry, can't find your Internet browser! [critical] "
              "[Norvane Tavrel ActiveX Control 1.0]");
    host.bStartFails = false;
    support.Click("Label25");
    EXPECT_EQ(host.started.back(), "0 Start.exe https://www.example.org/tavrel/");
    support.Click("Command1");
    EXPECT_TRUE(support.IsClosed());
    about.Click("Image1");
    EXPECT_TRUE(about.IsClosed());
}

TEST(AboutFormsTest, PointerFeedbackOnTheLinks) {
    RecordingHost host;
    AboutTavrel about(host, DesignIcon());
    // The look is the resolved colour in decimal, plus "_" when the label is underlined; the test
    // names 0x0000FF red and 0xFF0000 blue.
    const auto look = [](const Form& form, const char* name) {
        const DialogControl& c = *form.Find(name);
        return std::to_string(ResolveColor(c.foreColor)) + (c.bUnderline ? "_" : "");
    };
    const std::string black = "0", red = std::to_string(0x0000FF), blue = std::to_string(0xFF0000);
    EXPECT_EQ(look(about, "Label13"), black);
    about.MouseMove("Label13");
    // Moving from one link to another leaves the first one coloured: only a move over the
    // background, the empty name, resets the About box's links.
    about.MouseMove("Label6");
    EXPECT_EQ(look(about, "Label13"), red) << "stays coloured without a move over the background";
    EXPECT_EQ(look(about, "Label6"), blue + "_");
    about.MouseMove("Label7");
    EXPECT_EQ(look(about, "Label13"), red) << "plain labels do not react";
    about.MouseMove("");
    EXPECT_EQ(look(about, "Label13"), black);
    EXPECT_EQ(look(about, "Label6"), black);
    EXPECT_TRUE(about.Find("Label13")->bHandCursor && about.Find("Label13")->bBold);

    FrmSupport support(host);
    EXPECT_EQ(support.Find("Label3")->foreColor, SystemColor(SystemColorIndex::ButtonText));
    support.MouseMove("Label24");
    EXPECT_EQ(look(support, "Label24"), red);
    EXPECT_EQ(look(support, "Label3"), black);
    support.MouseMove("Label25");
    // Unlike the About box, the support form resets its other links itself when the pointer moves
    // to a new link, but a move over Command1 does not reset them.
    EXPECT_EQ(look(support, "Label24"), black) << "the support window resets the others itself";
    EXPECT_EQ(look(support, "Label25"), red);
    support.MouseMove("Command1");
    EXPECT_EQ(look(support, "Label25"), red);
    support.MouseMove("");
    EXPECT_EQ(look(support, "Label25"), black);
}

TEST(AboutFormsTest, ShowAboutBoxShowsTheBoxModallyThroughTheHost) {
    RecordingHost host;
    // The host hook clicks Command2 as soon as the About form is shown, so the support form opens
    // while the box is still up, and forms records the two in order.
    host.onForm = [](Form& form) {
        if (form.Caption() == AboutTavrel::kTitle) form.Click("Command2");
    };
    testing::RecordingEvents events;
    Tavrel control(host, events, qt::MakeSurface(120, 300), qt::MakeSurface(120, 69));
    // OnCreate runs before ShowAboutBox, which the test calls only on a control that has been
    // created.
    control.OnCreate();
    EXPECT_FALSE(control.ShowAboutBox().IsError());
    EXPECT_EQ(host.forms, (std::vector<std::string>{"About Norvane Tavrel ActiveX Control 1.2",
                                                    "Technical Support"}));
}

}  // namespace
}  // namespace tavrel
