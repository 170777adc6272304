/*
 * Tests how the offscreen GUI sets up its runtime folder. PrivateFolder gives back the path when
 * it accepts a folder and a false result when it refuses one. PrepareRuntimeDir picks a folder
 * under TMPDIR when XDG_RUNTIME_DIR is unset, and then sets that variable. The fixture saves and
 * restores both variables and works in a per-process scratch folder holding a 0755 "victim"
 * directory.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/qt/OffscreenGui.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

class RuntimeFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "victim");
        fs::permissions(dir / "victim", fs::perms(0755));
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        savedTemp = qgetenv("TMPDIR");
    }
    void TearDown() override {
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        // A null saved value means TMPDIR was unset, so it is removed again rather than set empty.
        if (savedTemp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTemp);
        fs::remove_all(dir);
    }
    // lstat reports on a link itself rather than its target, which lets the test see that the link
    // at `name` is still a link.
    static struct stat Info(const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
        return info;
    }

    fs::path dir =
        fs::temp_directory_path() / ("tavrel-runtime-test-" + std::to_string(::getpid()));
    QByteArray savedRuntime, savedTemp;
};

// Another user (here: the test) has put a link where the folder would be made.
TEST_F(RuntimeFolderTest, ALinkInTheFoldersPlaceIsNeverFollowed) {
    // This is the uid-named path where the folder would be made under `dir`.
    const fs::path name = dir / ("tavrel-runtime-" + std::to_string(::getuid()));
    fs::create_directory_symlink(dir / "victim", name);
    EXPECT_FALSE(qt::PrivateFolder(name.string()));
    // Masking with 07777 keeps only the permission and special bits.
    EXPECT_EQ(Info(dir / "victim").st_mode & 07777, 0755u) << "the link's target is untouched";

    qunsetenv("XDG_RUNTIME_DIR");
    // TMPDIR points at the scratch folder, so the fallback folder is made beside the link.
    qputenv("TMPDIR", QByteArray::fromStdString(dir.string()));
    qt::PrepareRuntimeDir();
    const fs::path chosen = qgetenv("XDG_RUNTIME_DIR").toStdString();
    EXPECT_EQ(chosen.parent_path(), dir);
    EXPECT_NE(chosen, name) << "a fresh folder of our own instead";
    const struct stat info = Info(chosen);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, ::getuid());
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(Info(dir / "victim").st_mode & 07777, 0755u);
    EXPECT_TRUE(S_ISLNK(Info(name).st_mode));
}

TEST_F(RuntimeFolderTest, OurOwnFolderIsMadePrivateAndAStrangersIsRefused) {
    const fs::path ours = dir / "ours";
    // A missing folder is created with mode 0700.
    ASSERT_EQ(qt::PrivateFolder(ours.string()), ours.string()) << "made when missing";
    EXPECT_EQ(Info(ours).st_mode & 07777, 0700u);
    fs::permissions(ours, fs::perms(0777));
    // A folder we already own is accepted, and its wider 0777 mode is narrowed back to 0700.
    ASSERT_EQ(qt::PrivateFolder(ours.string()), ours.string());
    EXPECT_EQ(Info(ours).st_mode & 07777, 0700u) << "closed again";

    if (::getuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    const fs::path theirs = dir / "theirs";
    fs::create_directory(theirs);
    // Only root can hand the folder to another user id, which is why the test skips for other
    // users.
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(qt::PrivateFolder(theirs.string()));
}

}  // namespace
}  // namespace tavrel
