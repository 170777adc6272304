#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <tavrel/TavrelWidget.h>

#include "apps/common/ScriptRunner.h"
#include "control/Tavrel.h"
#include "support/HttpTestServer.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir);
        widget.SetModalMessages(false);
        widget.show();
    }
    void TearDown() override { fs::remove_all(dir); }
    int Run(const std::string& script) {
        out.str("");
        err.str("");
        std::istringstream in(script);
        return runner.Run(in, "tour");
    }
    std::string PathOf(const std::string& name) const { return (dir / name).string(); }

    fs::path dir = fs::temp_directory_path() / ("tavrel-script-" + std::to_string(::getpid()));
    qt::TavrelWidget widget;
    std::ostringstream out;
    std::ostringstream err;
    apps::ScriptRunner runner{widget, out, err};
};

TEST_F(ScriptRunnerTest, PropertiesPointerAndOutput) {
    ASSERT_EQ(Run("# a comment\n\n"
                  "set MenusMax 3\n"
                  "set MenuItemsMax 4\n"
                  "get MenusMax\nget menucaption\nget Enabled\nget MenuItemIcon\n"
                  "move 60 45\n"
                  "click 60 45\n"
                  "down 60 110\nmove 60 174 1\nup 60 174\n"
                  "down 60 110 2\nup 60 110 2\n"
                  "dblclick 60.5 45.5\n"
                  "click 60 290\n"
                  "get MenuCur\n"
                  "set MenuItemIcon none\nget MenuItemIcon\n"
                  "call Refresh\ncall SetupCache\npaint\n"
                  "echo all  done\n"),
              0)
        << err.str();
    EXPECT_EQ(out.str(),
              "MenusMax=3\nmenucaption=Menu3\nEnabled=False\nMenuItemIcon=picture 32x32\n"
              "MenuItemClick MenuNumber=1 MenuItem=1\n"
              "MenuItemClick MenuNumber=1 MenuItem=1\nMenuItemClick MenuNumber=1 MenuItem=1\n"
              "MenuCur=3\nMenuItemIcon=none\nall  done\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(ScriptRunnerTest, RefusalsAndNotifications) {
    runner.ShowNotifications(true);
    ASSERT_EQ(Run("set MenusMax 9\nset MenusMax abc\nget Bogus\nset MenuStartup 2\n"), 0);
    EXPECT_EQ(
        out.str(),
        "Beep\nMessageBox \"MenusMax must be between 0 and 6\"\nPropertyChanged MenuStartup\n");
    EXPECT_EQ(err.str(), "tour:2: Type mismatch\ntour:3: Member not found: Bogus\n");
}

TEST_F(ScriptRunnerTest, FilesSizesPicturesAndRecordings) {
    const std::string settings = PathOf("bar.json"), shot = PathOf("bar.png"),
                      gif = PathOf("tour.gif");
    ASSERT_EQ(Run("set MenusMax 2\nset MenuCaption Second\nsave " + settings +
                  "\nnew\nget MenusMax\nload " + settings + "\nget MenusMax\nsize 150 320\nshot " +
                  shot + "\nset MenuItemIcon " + shot + "\nget MenuItemIcon\nrecord " + gif +
                  "\nclick 75 310\nendrecord\nwait 5\nwait\n"),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "MenusMax=1\nMenusMax=2\nMenuItemIcon=picture 150x320\n");
    EXPECT_EQ(widget.VisibleSurface().Width(), 150);
    EXPECT_EQ(widget.Control().MenuCur(), 2);
    EXPECT_GT(fs::file_size(shot), 100u);
    std::ifstream in(gif, std::ios::binary);
    std::string head(6, '\0');
    in.read(head.data(), 6);
    EXPECT_EQ(head, "GIF89a");
    EXPECT_GT(fs::file_size(gif), 20000u) << "the slide's frames";
}

TEST_F(ScriptRunnerTest, ScriptErrorsNameTheLineAndStop) {
    const std::pair<std::string, std::string> cases[] = {
        {"echo one\nfly 1 2\necho never\n", "tour:2: unknown command 'fly'"},
        {"click 1 x\n", "tour:1: bad number 'x'"},
        {"size 10\n", "tour:1: 'size' takes 2 arguments"},
        {"wait 1 2\n", "tour:1: 'wait' takes 0 to 1 arguments"},
        {"set\n", "tour:1: 'set' takes NAME VALUE"},
        {"down 5 5 3\n", "tour:1: a button is 1 (left), 2 (right) or 4 (middle), not 3"},
        {"load /nonexistent/bar.json\n", "tour:1: /nonexistent/bar.json: cannot open"},
        {"set MenuItemIcon /nonexistent/icon.ico\n",
         "tour:1: /nonexistent/icon.ico: cannot read picture"},
        {"record x.gif\n", "tour:1: 'record' without 'endrecord'"},
        {"record /nonexistent/x.gif\nclick 60 290\nendrecord\n",
         "tour:1: cannot write /nonexistent/x.gif: No such file or directory"},
        {"endrecord\n", "tour:1: 'endrecord' without 'record'"},
        {"shot /nonexistent/x.png\n", "tour:1: cannot write /nonexistent/x.png"},
        {"wait -1\n", "tour:1: a wait is 0 milliseconds or more"},
    };
    for (const auto& [script, says] : cases) {
        EXPECT_EQ(Run(script), 2) << script;
        EXPECT_EQ(err.str().substr(0, says.size()), says) << err.str();
        EXPECT_EQ(out.str().find("never"), std::string::npos);
    }
}

// Another program's commands join the table: a new name is added, a known one takes the place of
// the language's own, and both are checked against the arguments their entries give.
TEST_F(ScriptRunnerTest, AnotherProgramsCommandsJoinTheTable) {
    struct Own {
        void Twice(const apps::ScriptLine& line) { said += line.Rest(1) + line.Rest(1) + ";"; }
        void Echo(const apps::ScriptLine& line) { said += "own echo " + line.Rest(1) + ";"; }
        std::string said;
    } own;
    static constexpr apps::ScriptCommand<Own> kOwn[] = {
        {{"twice", "TEXT", 1, apps::CommandHelp::kRestOfLine, "says TEXT twice"}, &Own::Twice},
        {{"echo", "WORD", 1, 1, "an echo of our own"}, &Own::Echo},
    };
    runner.AddCommands<Own>(kOwn, own);
    EXPECT_EQ(Run("twice a b\necho x\nget MenusMax\n"), 0) << err.str();
    EXPECT_EQ(own.said, "a ba b;own echo x;");
    EXPECT_EQ(out.str(), "MenusMax=1\n") << "the language's other commands stay";
    EXPECT_EQ(Run("echo x y\n"), 2);
    EXPECT_EQ(err.str(), "tour:1: 'echo' takes 1 arguments\n");
    EXPECT_EQ(Run("twice\n"), 2);
    EXPECT_EQ(err.str(), "tour:1: 'twice' takes TEXT\n");
}

// Scripts from nobody in particular (the fuzzer's) may not touch files.
TEST_F(ScriptRunnerTest, TheSandboxRefusesTheCommandsThatTouchFiles) {
    runner.Sandbox(true);
    for (const char* command : {"load", "save", "shot", "record"}) {
        EXPECT_EQ(Run(std::string(command) + " " + PathOf("x") + "\n"), 2) << command;
        EXPECT_EQ(err.str(), "tour:1: '" + std::string(command) + "' is not allowed here\n");
    }
    EXPECT_FALSE(fs::exists(PathOf("x")));
    EXPECT_EQ(Run("set MenuItemIcon " + PathOf("x") + "\nsize 10 10\n"), 2);
    EXPECT_EQ(err.str(), "tour:1: pictures from files are not allowed here\n");
}

TEST_F(ScriptRunnerTest, AWaitForDownloadsThatGivesUpSaysSoAndFails) {
    testing::HttpTestServer server;
    server.Serve("/silent", testing::HttpTestServer::Response::Silent());
    runner.SetDownloadWaitMs(200);
    EXPECT_EQ(Run("set MenuItemPictureURL " + server.Url("/silent") + "\nwait\necho never\n"), 2);
    EXPECT_EQ(err.str(),
              "tour:2: gave up waiting for downloads after 200 ms; 1 still outstanding\n");
    EXPECT_EQ(out.str(), "");
    widget.NewInstance();  // drops the download, so that the server can stop
}

// The review's crash: a line of blanks other than spaces and tabs split into no words, and the
// first word was read anyway.
TEST_F(ScriptRunnerTest, LinesOfBlanksOfAnyKindAreSkipped) {
    for (const char* blank : {"\v", "\f", " \r ", "\r", "\v\f\r\t ", "\v# a comment"}) {
        EXPECT_EQ(Run(std::string(blank) + "\necho after\n"), 0) << err.str();
        EXPECT_EQ(out.str(), "after\n");
    }
    ASSERT_EQ(
        Run("set\vMenusMax\f3\nset MenuCaption\vTwo\twords\nget\rMenusMax\nget MenuCaption\n"), 0)
        << err.str();
    EXPECT_EQ(out.str(), "MenusMax=3\nMenuCaption=Two\twords\n") << "any blank parts words";
}

// A script from /dev/zero is one line without end: it ends as an error, not as all the memory.
TEST_F(ScriptRunnerTest, AnEndlessLineIsAnError) {
    EXPECT_EQ(Run("echo first\n" + std::string(16 * 1024 * 1024 + 1, '\0')), 2);
    EXPECT_EQ(out.str(), "first\n");
    EXPECT_EQ(err.str(), "tour:2: the line is longer than 16777216 bytes\n");
    EXPECT_EQ(Run("echo last line without its end"), 0);
    EXPECT_EQ(out.str(), "last line without its end\n");
}

TEST_F(ScriptRunnerTest, ErrorsShowBytesATerminalWouldObeyAsEscapes) {
    const std::pair<std::string, std::string> cases[] = {
        {"\x1b]0;owned\x07 1\n", "tour:1: unknown command '\\x1B]0;owned\\x07'\n"},
        {"fly\xff\xc3\n", "tour:1: unknown command 'fly\\xFF\\xC3'\n"},
        {"flé\xc2\x9b\n", "tour:1: unknown command 'flé\\xC2\\x9B'\n"},  // C1 control
        {"load " + PathOf("caf\xe9.json") + "\n",
         "tour:1: " + PathOf("caf\\xE9.json") + ": cannot open: No such file or directory\n"},
    };
    for (const auto& [script, says] : cases) {
        EXPECT_EQ(Run(script), 2);
        EXPECT_EQ(err.str(), says);
    }
}

TEST_F(ScriptRunnerTest, ASizeTheBarCannotTakeIsAnError) {
    const std::pair<std::string, std::string> cases[] = {
        {"size 10000 10000\n", "tour:1: a size is at most 67108864 pixels in all, not 100000000"},
        {"size 16385 10\n", "tour:1: a size is 1 to 16384 pixels"},
        {"size 0 10\n", "tour:1: a size is 1 to 16384 pixels"},
    };
    const int32_t width = widget.VisibleSurface().Width();
    const int32_t height = widget.VisibleSurface().Height();
    for (const auto& [script, says] : cases) {
        EXPECT_EQ(Run(script), 2);
        EXPECT_EQ(err.str().substr(0, says.size()), says) << err.str();
        EXPECT_EQ(widget.VisibleSurface().Width(), width);
        EXPECT_EQ(widget.VisibleSurface().Height(), height);
    }
    EXPECT_EQ(Run("size 16384 20\n"), 0) << err.str();
    EXPECT_EQ(widget.VisibleSurface().Width(), 16384);
}

TEST_F(ScriptRunnerTest, ALoadTellsWhatItCouldNotReadAndFilesKeepTheirByteNames) {
    const std::string damaged = PathOf("damaged.json");
    std::ofstream(damaged) << R"({"format": "tavrel-settings", "version": 1, "values": [
        {"key": "MenusMax", "type": "int32", "value": 2},
        {"key": "MenuCaption2", "type": "text", "value": 5},
        {"key": "MenuItemsMax2", "type": "int32", "value": "3"}]})";
    ASSERT_EQ(Run("load " + damaged + "\nget MenusMax\n"), 0) << err.str();
    EXPECT_EQ(out.str(), "MenusMax=2\n");
    EXPECT_EQ(err.str(), "tour:1: " + damaged + ": could not read MenuCaption2: not a text\n" +
                             "tour:1: " + damaged +
                             ": could not read MenuItemsMax2: not a number\n");
    EXPECT_EQ(widget.UnreadValues().size(), 2u);
    ASSERT_EQ(Run("new\n"), 0);
    EXPECT_TRUE(widget.UnreadValues().empty());

    const std::string latin1 = PathOf("caf\xe9.json");
    ASSERT_EQ(Run("set MenusMax 3\nsave " + latin1 + "\nnew\nload " + latin1 + "\nget MenusMax\n"),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "MenusMax=3\n");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"caf\xe9.json", "damaged.json"}));
}

// A FIFO where a picture is expected used to freeze the program in open().
TEST_F(ScriptRunnerTest, APictureThatIsANamedPipeIsRefusedWithoutBlocking) {
    const std::string pipe = PathOf("icon.ico");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(Run("set MenuItemIcon " + pipe + "\n"), 2);
    EXPECT_EQ(err.str(),
              "tour:1: " + pipe +
                  ": cannot read picture: cannot open: a named pipe, not a regular file\n");
    std::vector<std::string> warnings;
    QObject::connect(&widget, &qt::TavrelWidget::DownloadWarning, &widget,
                     [&](const QString& line) { warnings.push_back(line.toStdString()); });
    ASSERT_EQ(Run("set MenuItemPictureURL " + pipe + "\nset MenuItemPictureURL file://" + pipe +
                  "\nwait\n"),
              0)
        << err.str();
    EXPECT_EQ(widget.OutstandingDownloads(), 0);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "tavrel: download of " + pipe +
                               " failed: cannot read picture: cannot open: a named pipe, not a "
                               "regular file");
    EXPECT_NE(warnings[1].find("a named pipe"), std::string::npos) << warnings[1];
}

}  // namespace
}  // namespace tavrel
