/*
 * Checks LocalFile::Read and LocalFile::Replace against real files in a scratch folder. Read
 * returns a regular file's contents, following links, up to a byte bound, and refuses pipes,
 * devices, folders, missing files and names that hold a NUL, giving a reason each time. Replace
 * writes through links, keeps an existing file's permissions or gives a new file the umask's,
 * refuses anything that is not a regular file, and leaves no temporary file behind. The last test
 * runs Replace in a forked child under a file size limit.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/host/LocalFile.h"
#include "support/ScratchFolder.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

class LocalFileTest : public ::testing::Test, protected testing::ScratchFolder {
protected:
    LocalFileTest() : ScratchFolder("tavrel-localfile") {}
    static mode_t Mode(const std::string& path) {
        // lstat, unlike stat, reports a link's own mode rather than its target's.
        struct stat info {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
        return info.st_mode;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Names are sorted, so a stray temporary file shows up as an extra entry in a fixed order.
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(LocalFileTest, ReadsRegularFilesAndRefusesEverythingElseWithoutBlocking) {
    WriteText("plain.json", "{\"a\": 1}");
    // Opening a named pipe that has no writer blocks a reader, so Read must refuse the pipe
    // without waiting.
    ASSERT_EQ(::mkfifo(PathOf("pipe").c_str(), 0600), 0);
    fs::create_symlink(PathOf("plain.json"), PathOf("link-to-plain"));
    fs::create_symlink(PathOf("pipe"), PathOf("link-to-pipe"));
    fs::create_directory(PathOf("folder"));
    WriteText("caf\xe9.json", "latin-1 name");  // not UTF-8: the bytes are the name

    const struct Case {
        std::string path;
        const char* contents;  // null: refused
        const char* says;
    } cases[] = {
        {PathOf("plain.json"), "{\"a\": 1}", ""},
        {PathOf("link-to-plain"), "{\"a\": 1}", ""},
        {PathOf("caf\xe9.json"), "latin-1 name", ""},
        {PathOf("pipe"), nullptr, "cannot open: a named pipe, not a regular file"},
        {PathOf("link-to-pipe"), nullptr, "a named pipe"},
        {"/dev/zero", nullptr, "cannot open: a device, not a regular file"},
        {"/dev/urandom", nullptr, "a device"},
        {PathOf("folder"), nullptr, "a folder"},
        {PathOf("missing.json"), nullptr, "cannot open: No such file or directory"},
        {"", nullptr, "no file name"},
        {PathOf("plain.json") + std::string(1, '\0') + "x", nullptr, "holds no NUL"},
    };
    for (const Case& c : cases) {
        // The 1024-byte bound is large enough for every readable case.
        const ErrorOr<std::string> read = LocalFile::Read(c.path, 1024);
        if (c.contents) {
            ASSERT_FALSE(read.IsError()) << c.path << ": " << read.Error().sReason;
            EXPECT_EQ(read.Value(), c.contents);
        } else {
            ASSERT_TRUE(read.IsError()) << c.path;
            // says is matched as a substring, so a case can check just part of the reason.
            EXPECT_NE(read.Error().sReason.find(c.says), std::string::npos)
                << c.path << ": " << read.Error().sReason;
        }
    }
}

TEST_F(LocalFileTest, TheBoundHoldsAtItsEdge) {
    WriteText("exact", std::string(1000, 'x'));
    WriteText("over", std::string(1001, 'x'));
    // Exactly 1000 bytes fit a bound of 1000, while 1001 bytes fail with the bound named in the
    // reason.
    EXPECT_EQ(LocalFile::Read(PathOf("exact"), 1000).ValueOr("").size(), 1000u);
    const auto over = LocalFile::Read(PathOf("over"), 1000);
    ASSERT_TRUE(over.IsError());
    EXPECT_EQ(over.Error().sReason, "larger than 1000 bytes");
    // With a larger bound the same 1001 bytes are read in full.
    EXPECT_EQ(LocalFile::Read(PathOf("over"), 64 * 1024 * 1024).ValueOr("").size(), 1001u);
}

TEST_F(LocalFileTest, ReplaceWritesThroughLinksAndKeepsPermissions) {
    WriteText("target.json", "old");
    fs::create_symlink("target.json", PathOf("link.json"));  // relative, as ln -s makes them
    // The relative link resolves against the link's own folder, so the target gets the new text.
    ASSERT_FALSE(LocalFile::Replace(PathOf("link.json"), "through the link").IsError());
    EXPECT_TRUE(S_ISLNK(Mode(PathOf("link.json")))) << "the link stays a link";
    EXPECT_EQ(Text(PathOf("target.json")), "through the link");

    fs::create_symlink(PathOf("not-yet.json"), PathOf("dangling.json"));
    // Through a dangling link, Replace creates the file the link names.
    ASSERT_FALSE(LocalFile::Replace(PathOf("dangling.json"), "created").IsError());
    EXPECT_TRUE(S_ISLNK(Mode(PathOf("dangling.json"))));
    EXPECT_EQ(Text(PathOf("not-yet.json")), "created");

    // Each mode, the read-only 0444 included, must survive the replace.
    for (const mode_t mode : {0600, 0640, 0444, 0755}) {
        WriteText("private.json", "old");
        ASSERT_EQ(::chmod(PathOf("private.json").c_str(), mode), 0);
        ASSERT_FALSE(LocalFile::Replace(PathOf("private.json"), "new").IsError());
        // The mask 07777 keeps the permission bits and drops the file type bits.
        EXPECT_EQ(Mode(PathOf("private.json")) & 07777, mode);
        EXPECT_EQ(Text(PathOf("private.json")), "new");
    }

    for (const mode_t mask : {022, 077, 027}) {
        // umask applies to the whole process, so the old mask is put back right after the call and
        // before any assertion can return early.
        const mode_t previous = ::umask(mask);
        fs::remove(PathOf("fresh.json"));
        const auto saved = LocalFile::Replace(PathOf("fresh.json"), "fresh");
        ::umask(previous);
        ASSERT_FALSE(saved.IsError()) << saved.Error().sReason;
        // With umask 027, for example, 0666 & ~027 = 0640.
        EXPECT_EQ(Mode(PathOf("fresh.json")) & 07777, 0666 & ~mask) << "umask " << mask;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"dangling.json", "fresh.json", "link.json",
                                                 "not-yet.json", "private.json", "target.json"}))
        << "no temporary file is left behind";
}

TEST_F(LocalFileTest, ReplaceRefusesWhatIsNotARegularFileAndLeavesItAlone) {
    ASSERT_EQ(::mkfifo(PathOf("pipe").c_str(), 0600), 0);
    fs::create_symlink(PathOf("pipe"), PathOf("link-to-pipe"));
    fs::create_directory(PathOf("folder"));
    // A NUL inside the path is refused with its own reason.
    const auto nul = LocalFile::Replace(PathOf("plain") + std::string(1, '\0') + ".json", "x");
    ASSERT_TRUE(nul.IsError());
    EXPECT_NE(nul.Error().sReason.find("holds no NUL"), std::string::npos);
    std::vector<std::pair<std::string, const char*>> cases = {
        {PathOf("pipe"), "a named pipe"},
        {PathOf("link-to-pipe"), "a named pipe"},
        {PathOf("folder"), "a folder"},
    };
    // A device node of our own (the one /dev/null is), where the system lets us make one:
    // a save must never replace a device.
    const bool bDevice = ::mknod(PathOf("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (bDevice) cases.push_back({PathOf("null"), "a device"});
    for (const auto& [path, kind] : cases) {
        const auto saved = LocalFile::Replace(path, "must not land");
        ASSERT_TRUE(saved.IsError()) << path;
        EXPECT_NE(saved.Error().sReason.find(std::string("cannot save over ") + kind),
                  std::string::npos)
            << saved.Error().sReason;
        EXPECT_NE(saved.Error().sReason.find(path), std::string::npos) << "names the path";
    }
    EXPECT_TRUE(S_ISFIFO(Mode(PathOf("pipe"))));
    EXPECT_TRUE(S_ISDIR(Mode(PathOf("folder"))));
    if (bDevice) {
        EXPECT_TRUE(S_ISCHR(Mode(PathOf("null"))));
    }
    // Only pipe, link-to-pipe and folder remain, plus null when it was made: three or four names.
    EXPECT_EQ(Names().size(), bDevice ? 4u : 3u) << "nothing else was created";
}

TEST_F(LocalFileTest, ANameThatIsNotUtf8IsWrittenUnderItsOwnBytes) {
    const std::string name = "caf\xe9 \xff.json";
    ASSERT_FALSE(LocalFile::Replace(PathOf(name), "bytes").IsError());
    EXPECT_EQ(Names(), std::vector<std::string>{name});
    EXPECT_EQ(LocalFile::Read(PathOf(name), 100).ValueOr(""), "bytes");
}

TEST_F(LocalFileTest, AFileSizeLimitFailsTheSaveInsteadOfKillingTheProcess) {
    WriteText("keep.json", "the old file");
    // As `ulimit -f 4` would: the child keeps the default action of SIGXFSZ, which kills.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The default action of SIGXFSZ ends the process when a write passes RLIMIT_FSIZE.
        std::signal(SIGXFSZ, SIG_DFL);
        // The soft and hard limits are both 4096 bytes, far below the 100000 bytes written.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto saved = LocalFile::Replace(PathOf("keep.json"), std::string(100000, 'x'));
        const bool bSaysSo =
            saved.IsError() && saved.Error().sReason.find("cannot write") != std::string::npos;
        // Reading the handler back checks that Replace left SIGXFSZ at SIG_DFL, as it was before
        // the call.
        struct sigaction now {};
        ::sigaction(SIGXFSZ, nullptr, &now);
        ::_exit(bSaysSo && now.sa_handler == SIG_DFL ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "the failed write was reported, and the signal's action put back";
    // The failed save leaves the old contents in place.
    EXPECT_EQ(Text(PathOf("keep.json")), "the old file");
    EXPECT_EQ(Names(), std::vector<std::string>{"keep.json"}) << "no temporary file is left";
}

}  // namespace
}  // namespace tavrel
