#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/qt/OffscreenGui.h"
#include "platform/qt/ProgramStarter.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

// Programs of the test's own that write how many arguments they were given; the test runs in
// their folder, with its own PATH.
class ProgramStarterTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "System Info");
        fs::create_directories(dir / "bin");
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        savedFolder = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        ::setenv("PATH", savedPath.c_str(), 1);
        fs::current_path(savedFolder);
        fs::remove_all(dir);
    }
    // A program that writes the number of its arguments to `marker`.
    void MakeProgram(const fs::path& path, const std::string& marker) const {
        std::ofstream(path) << "#!/bin/sh\necho \"$#\" > '" << (dir / marker).string() << "'\n";
        fs::permissions(path, fs::perms::owner_all);
    }
    // What the program wrote, once it has run.
    std::string Marker(const std::string& marker) const {
        const fs::path path = dir / marker;
        qt::ProcessEventsUntil([&] { return fs::exists(path) && fs::file_size(path) > 0; }, 10000);
        std::ifstream in(path);
        std::string text;
        std::getline(in, text);
        fs::remove(path);
        return text;
    }

    fs::path dir = fs::temp_directory_path() / ("tavrel-starter-" + std::to_string(::getpid()));
    std::string savedPath;
    fs::path savedFolder;
};

TEST_F(ProgramStarterTest, ThePathIsOneProgramNeverAShellNorAWordList) {
    const fs::path program = dir / "System Info" / "show info";
    MakeProgram(program, "ran");
    ASSERT_FALSE(qt::StartDetached(program.string(), 1).IsError()) << "a path with spaces";
    EXPECT_EQ(Marker("ran"), "0") << "and no arguments made of its words";

    // Text after a NUL (a registry value read whole) is not part of the command line.
    const std::string withNul = program.string() + std::string(1, '\0') + " --evil words";
    ASSERT_FALSE(qt::StartDetached(withNul, 1).IsError());
    EXPECT_EQ(Marker("ran"), "0");

    std::string windows = program.string();
    std::replace(windows.begin(), windows.end(), '/', '\\');
    ASSERT_FALSE(qt::StartDetached(windows, 1).IsError()) << "Windows separators";
    EXPECT_EQ(Marker("ran"), "0");

    // The review's value: split into words it would have run a shell.
    const auto shell = qt::StartDetached("sh -c touch${IFS}pwned", 1);
    ASSERT_TRUE(shell.IsError());
    EXPECT_NE(shell.Error().sReason.find("no such program"), std::string::npos)
        << shell.Error().sReason;
    EXPECT_TRUE(qt::StartDetached(std::string(1, '\0') + "sh", 1).IsError()) << "nothing to start";
}

TEST_F(ProgramStarterTest, ANameIsLookedForOnlyInAbsoluteFoldersOfThePath) {
    MakeProgram(dir / "hardinfo", "planted");  // in the current folder
    MakeProgram(dir / "bin" / "hardinfo", "installed");
    for (const char* path : {":/nonexistent", "/nonexistent:", ".:bin", "bin"}) {
        ::setenv("PATH", path, 1);
        EXPECT_TRUE(qt::StartDetached("hardinfo", 1).IsError()) << "PATH=" << path;
    }
    ::setenv("PATH", (":.:" + (dir / "bin").string()).c_str(), 1);
    ASSERT_FALSE(qt::StartDetached("hardinfo", 1).IsError());
    EXPECT_EQ(Marker("installed"), "0");
    EXPECT_FALSE(fs::exists(dir / "planted"));
}

}  // namespace
}  // namespace tavrel
