#include "platform/host/LocalFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrel {

namespace {

constexpr int kMaxSymlinkDepth = 40;
constexpr int kTemporaryNameTries = 100;
constexpr size_t kReadChunk = 64 * 1024;

std::string Reason() {
    return std::strerror(errno);
}

const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

std::string Bytes(int64_t n) {
    constexpr int64_t kMiB = 1024 * 1024;
    if (n >= kMiB && n % kMiB == 0) return std::to_string(n / kMiB) + " MiB";
    return std::to_string(n) + " bytes";
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now, for a caller that needs to know whether closing worked.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// While it lives, a write past the process's file size limit fails with EFBIG instead of
// killing the process with SIGXFSZ, so that a save can clean up after itself and say so.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &previous_);
    }
    ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &previous_, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction previous_ {};
};

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path a save writes: `sPath` itself, or the file its chain of symbolic links ends at.
ErrorOr<std::string> FinalTarget(const std::string& sPath) {
    std::string target = sPath;
    for (int depth = 0; depth < kMaxSymlinkDepth; ++depth) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0) {
            if (errno == ENOENT) return target;
            return Failure{sPath + ": cannot save: " + Reason()};
        }
        if (!S_ISLNK(info.st_mode)) return target;
        std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0) return Failure{sPath + ": cannot save: " + Reason()};
        link.resize(static_cast<size_t>(n));
        target = link.starts_with('/') ? link : FolderOf(target) + link;
    }
    return Failure{sPath + ": cannot save: too many symbolic links"};
}

std::string RandomSuffix() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, 'x');
    for (char& c : suffix) c = kLetters[pick(random)];
    return suffix;
}

}  // namespace

ErrorOr<std::string> LocalFile::Read(const std::string& sPath, int64_t lMaxBytes) {
    if (sPath.empty()) return Failure{"cannot open: no file name"};
    if (sPath.find('\0') != std::string::npos)
        return Failure{"cannot open: a file name holds no NUL character"};
    // The kind is checked before opening: opening a device can have effects of its own.
    struct stat before {};
    if (::stat(sPath.c_str(), &before) != 0) return Failure{"cannot open: " + Reason()};
    if (!S_ISREG(before.st_mode))
        return Failure{std::string("cannot open: ") + KindOf(before.st_mode) +
                       ", not a regular file"};
    const auto tooLarge = [&] { return Failure{"larger than " + Bytes(lMaxBytes)}; };
    if (before.st_size > lMaxBytes) return tooLarge();
    // Without O_NONBLOCK, a pipe put in the file's place meanwhile would hold us here.
    Descriptor fd(::open(sPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) return Failure{"cannot open: " + Reason()};
    struct stat after {};
    if (::fstat(fd.Get(), &after) != 0) return Failure{"cannot open: " + Reason()};
    if (!S_ISREG(after.st_mode) || after.st_dev != before.st_dev || after.st_ino != before.st_ino)
        return Failure{"cannot open: the file changed while it was being opened"};

    std::string bytes;
    bytes.reserve(static_cast<size_t>(after.st_size));
    for (;;) {
        const size_t at = bytes.size();
        bytes.resize(at + kReadChunk);
        const ssize_t n = ::read(fd.Get(), bytes.data() + at, kReadChunk);
        if (n < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        if (n < 0) return Failure{"cannot read: " + Reason()};
        bytes.resize(at + static_cast<size_t>(n));
        if (static_cast<int64_t>(bytes.size()) > lMaxBytes) return tooLarge();
        if (n == 0) return bytes;
    }
}

ErrorOr<void> LocalFile::Replace(const std::string& sPath, std::string_view bytes) {
    if (sPath.empty()) return Failure{"cannot save: no file name"};
    // The system would end the name there and write some other file.
    if (sPath.find('\0') != std::string::npos)
        return Failure{"cannot save: a file name holds no NUL character"};
    const ErrorOr<std::string> resolved = FinalTarget(sPath);
    if (resolved.IsError()) return resolved.Error();
    const std::string& target = resolved.Value();
    struct stat existing {};
    const bool bExists = ::stat(target.c_str(), &existing) == 0;
    if (bExists && !S_ISREG(existing.st_mode))
        return Failure{sPath + ": cannot save over " + KindOf(existing.st_mode) +
                       ", only over a regular file; nothing was written"};

    // An existing file's contents stay private to its owner until its permissions are copied; a
    // new file is created the way any program creates one, under the umask.
    std::string temp;
    int raw = -1;
    for (int attempt = 0; attempt < kTemporaryNameTries && raw < 0; ++attempt) {
        temp = target + ".tmp-" + RandomSuffix();
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     bExists ? 0600 : 0666);
        if (raw < 0 && errno != EEXIST) break;
    }
    if (raw < 0) return Failure{sPath + ": cannot create a temporary file: " + Reason()};
    Descriptor fd(raw);
    const auto fail = [&](const char* what) -> ErrorOr<void> {
        const std::string reason = Reason();
        if (fd.Get() >= 0) fd.Close();
        ::unlink(temp.c_str());
        return Failure{sPath + ": " + what + ": " + reason};
    };

    {
        const FileSizeSignalIgnored whileWriting;
        size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return fail("cannot write");
            written += static_cast<size_t>(n);
        }
    }
    if (bExists) {
        // Only the owner or root may give a file away; anyone else keeps their own ownership.
        (void)::fchown(fd.Get(), existing.st_uid, existing.st_gid);
        if (::fchmod(fd.Get(), existing.st_mode & 07777) != 0)
            return fail("cannot keep the file's permissions");
    }
    if (::fsync(fd.Get()) != 0) return fail("cannot flush");
    if (!fd.Close()) return fail("cannot close");
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("cannot replace");
    // The rename itself reaches the disk with the folder.
    const std::string folder = FolderOf(target);
    Descriptor dir(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) (void)::fsync(dir.Get());
    return {};
}

}  // namespace tavrel
