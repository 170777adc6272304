/*
 * Streams frames to an animated GIF through giflib's write callback. Start opens the file and the
 * encoder. AddFrame indexes a frame's colours, writes the header on the first frame, then a
 * control block, a colour map and the rows, and flushes what giflib produced. Put gathers giflib's
 * output in a buffer and Flush writes it; the first failure is kept in `failure`, and from then on
 * Put refuses output. Finish closes the encoder, rewrites the screen size if a later frame was
 * larger, and closes the file; an Impl destroyed with the file still open empties and unlinks it.
 */
#include "apps/common/GifRecorder.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

#include "platform/drawing/Canvas.h"

namespace tavrel::apps {

namespace {

constexpr size_t kWriteBuffer = 64 * 1024;
constexpr int kColours = 256;

}  // namespace

struct GifRecorder::Impl {
    ~Impl() {
        if (gif != nullptr) {
            bAbandoned = true;  // what giflib still has to say is not written
            int error = 0;
            EGifCloseFile(gif, &error);
        }
        // The descriptor is still open only when Finish did not close it, because it was not
        // called or failed before the close, so the partial file is removed.
        if (fd >= 0) {
            RemoveFile();
            ::close(fd);
        }
    }

    // giflib's output: gathered into a buffer, written a buffer at a time.
    static int Put(GifFileType* file, const GifByteType* data, int length) {
        Impl& self = *static_cast<Impl*>(file->UserData);
        // Taking fewer bytes than offered makes giflib report a write error, so once a failure is
        // kept or the recording is abandoned the encoder stops instead of writing on.
        if (self.bAbandoned || !self.failure.empty()) return 0;
        self.buffer.insert(self.buffer.end(), data, data + length);
        // The rest, below 64 KB, is written by the Flush in AddFrame and Finish.
        if (self.buffer.size() >= kWriteBuffer) self.Flush();
        return self.failure.empty() ? length : 0;
    }

    void Flush() {
        // A short write continues where it stopped and an interrupted one is retried. A write that
        // returns 0 is reported as no space, since errno says nothing then. The buffer is emptied
        // even after a failure, since nothing more gets written.
        for (size_t written = 0; written < buffer.size() && failure.empty();) {
            const ssize_t n = ::write(fd, buffer.data() + written, buffer.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) Fail(std::strerror(n < 0 ? errno : ENOSPC));
            if (n > 0) written += static_cast<size_t>(n);
        }
        buffer.clear();
    }

    void Fail(const std::string& why) {
        // Only the first failure is kept, and it is the one Finish reports.
        if (failure.empty()) failure = sPath + ": cannot write the recording: " + why;
    }

    // The screen is the first frame's size, and grows to the largest frame when the file is
    // finished (a later frame larger than the first is recorded whole).
    bool PutHeader(int32_t width, int32_t height) {
        screenWidth = largestWidth = width;
        screenHeight = largestHeight = height;
        // True asks for GIF89a, which the extension blocks below need.
        EGifSetGifVersion(gif, true);
        // 8 bits of colour resolution, background 0 and no global colour map: each frame carries
        // its own.
        if (EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) == GIF_ERROR) return false;
        // Loop forever.
        const GifByteType loop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        // A sub-block of id 1, then a count of 0 as two little-endian bytes.
        const GifByteType repeat[] = {1, 0, 0};
        return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
               EGifPutExtensionBlock(gif, sizeof loop, loop) != GIF_ERROR &&
               EGifPutExtensionBlock(gif, sizeof repeat, repeat) != GIF_ERROR &&
               EGifPutExtensionTrailer(gif) != GIF_ERROR;
    }

    // Exact colours where a frame has 256 or fewer (the bar nearly always has); quantised
    // otherwise.
    void Index(const Canvas& canvas, int32_t width, int32_t height) {
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        indices.resize(count);
        // Entries past the colours used stay black, so the 256-entry map is fully defined.
        palette.assign(kColours, GifColorType{0, 0, 0});
        std::map<uint32_t, GifByteType> colours;
        uint32_t lastRgb = 0;
        GifByteType lastIndex = 0;
        bool bExact = true;
        for (int32_t y = 0; y < height && bExact; ++y) {
            const uint32_t* line = canvas.ScanLine(y);
            GifByteType* out = indices.data() + static_cast<size_t>(y) * width;
            for (int32_t x = 0; x < width; ++x) {
                // Alpha is dropped, so pixels that differ only in alpha share one entry.
                const uint32_t rgb = line[x] & 0xFFFFFF;
                // A run of one colour needs the map only at its first pixel, so a row of 100
                // identical pixels costs one lookup. An empty map forces the lookup at the very
                // first pixel, when lastRgb means nothing yet.
                if (colours.empty() || rgb != lastRgb) {
                    auto it = colours.find(rgb);
                    if (it == colours.end()) {
                        // A 257th colour ends the exact pass, and the outer loop stops on bExact
                        // too. The quantiser below then overwrites both the indices and the
                        // palette.
                        if (colours.size() == kColours) {
                            bExact = false;
                            break;
                        }
                        // Indices go out in order of first appearance, 0 to 255.
                        const auto index = static_cast<GifByteType>(colours.size());
                        it = colours.emplace(rgb, index).first;
                        palette[index] = GifColorType{static_cast<GifByteType>(rgb >> 16),
                                                      static_cast<GifByteType>(rgb >> 8),
                                                      static_cast<GifByteType>(rgb)};
                    }
                    lastRgb = rgb;
                    lastIndex = it->second;
                }
                out[x] = lastIndex;
            }
        }
        if (bExact) return;
        // The quantiser reads the three channels as separate planes.
        red.resize(count);
        green.resize(count);
        blue.resize(count);
        for (int32_t y = 0; y < height; ++y) {
            const uint32_t* line = canvas.ScanLine(y);
            for (int32_t x = 0; x < width; ++x) {
                const size_t i = static_cast<size_t>(y) * width + x;
                red[i] = static_cast<GifByteType>(line[x] >> 16);
                green[i] = static_cast<GifByteType>(line[x] >> 8);
                blue[i] = static_cast<GifByteType>(line[x]);
            }
        }
        int size = kColours;
        GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height), &size,
                          red.data(), green.data(), blue.data(), indices.data(), palette.data());
    }

    bool PutFrame(const Surface& surface) {
        // The canvas may keep pixels beyond the surface's size, hidden.
        const Canvas& canvas = surface.Pixels();
        const int32_t scale = canvas.DeviceScale();
        // Sizes are in device pixels: a surface 200 wide on a canvas 256 wide at scale 2 gives
        // frames 400 wide.
        const int32_t width = std::min(surface.Width(), canvas.PixelWidth()) * scale;
        const int32_t height = std::min(surface.Height(), canvas.PixelHeight()) * scale;
        // An empty frame is skipped and not counted, and the header waits for the first frame that
        // has pixels.
        if (width <= 0 || height <= 0) return true;
        if (frames == 0 && !PutHeader(width, height)) return false;
        largestWidth = std::max(largestWidth, width);
        largestHeight = std::max(largestHeight, height);
        Index(canvas, width, height);
        // The delay sits in the second and third bytes, little-endian, so kFrameDelay fits only
        // while it is below 256.
        const GifByteType control[] = {0x04, kFrameDelay, 0, 0};  // keep the frame, no transparency
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof control, control) == GIF_ERROR)
            return false;
        ColorMapObject* map = GifMakeMapObject(kColours, palette.data());
        // Each frame is placed at 0,0, not interlaced, with its own 256-entry map.
        const int put = EGifPutImageDesc(gif, 0, 0, width, height, false, map);
        GifFreeMapObject(map);
        if (put == GIF_ERROR) return false;
        for (int32_t y = 0; y < height; ++y)
            if (EGifPutLine(gif, indices.data() + static_cast<size_t>(y) * width, width) ==
                GIF_ERROR)
                return false;
        // A frame is counted only once all its rows went to giflib.
        ++frames;
        return true;
    }

    // The screen size in the header, when a later frame was larger than the first.
    void GrowScreen() {
        // Bytes 6 to 9 of a GIF hold the screen width and height, little-endian, and are rewritten
        // in place. On a file that cannot be sought, such as a pipe, pwrite fails and that is not
        // reported, so the first frame's size stays.
        if (largestWidth == screenWidth && largestHeight == screenHeight) return;
        const uint8_t size[] = {
            static_cast<uint8_t>(largestWidth), static_cast<uint8_t>(largestWidth >> 8),
            static_cast<uint8_t>(largestHeight), static_cast<uint8_t>(largestHeight >> 8)};
        if (::pwrite(fd, size, sizeof size, 6) != static_cast<ssize_t>(sizeof size) && bRegular)
            Fail(std::strerror(errno));
    }

    // A recording that did not come to its end leaves no file: it is emptied, and removed when
    // the path still names it (not a link to it, nor a device).
    void RemoveFile() {
        // A FIFO or device is neither emptied nor removed.
        if (!bRegular) return;
        struct stat opened {};
        struct stat named {};
        if (::ftruncate(fd, 0) != 0) return;
        // lstat does not follow a link, so the name is unlinked only when it is itself a regular
        // file with the device and inode of the file that was written.
        if (::fstat(fd, &opened) == 0 && ::lstat(sPath.c_str(), &named) == 0 &&
            S_ISREG(named.st_mode) && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino)
            ::unlink(sPath.c_str());
    }

    std::string sPath;
    int fd = -1;
    bool bRegular = false;
    // Owned encoder: null until EGifOpen succeeds and again after Finish closes it.
    GifFileType* gif = nullptr;
    bool bAbandoned = false;
    std::string failure;
    std::vector<GifByteType> buffer;
    std::vector<GifByteType> indices;
    std::vector<GifColorType> palette;
    std::vector<GifByteType> red, green, blue;
    // Frames written in full; 0 makes Finish fail.
    int frames = 0;
    int32_t screenWidth = 0, screenHeight = 0, largestWidth = 0, largestHeight = 0;
};

GifRecorder::GifRecorder() : impl_(std::make_unique<Impl>()) {}
GifRecorder::~GifRecorder() = default;

ErrorOr<std::unique_ptr<GifRecorder>> GifRecorder::Start(const std::string& sPath) {
    // A recorder that fails to start is destroyed on return, so a file already opened is emptied
    // and removed by ~Impl.
    std::unique_ptr<GifRecorder> recorder(new GifRecorder);
    Impl& impl = *recorder->impl_;
    impl.sPath = sPath;
    // Without blocking: a FIFO with no reader is refused rather than waited for.
    impl.fd = ::open(sPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (impl.fd < 0) return Failure{"cannot write " + sPath + ": " + std::strerror(errno)};
    struct stat opened {};
    // Whether the file is regular decides whether the screen size may be rewritten and the file
    // removed. Blocking is then restored, so later writes wait as usual.
    impl.bRegular = ::fstat(impl.fd, &opened) == 0 && S_ISREG(opened.st_mode);
    ::fcntl(impl.fd, F_SETFL, ::fcntl(impl.fd, F_GETFL) & ~O_NONBLOCK);
    int error = 0;
    // giflib hands each byte it produces to Impl::Put, with this Impl as UserData.
    impl.gif = EGifOpen(&impl, &Impl::Put, &error);
    if (impl.gif == nullptr) return Failure{sPath + ": " + GifErrorString(error)};
    // Room beyond the flush threshold, so the append that crosses it seldom reallocates.
    impl.buffer.reserve(kWriteBuffer + 256);
    return recorder;
}

void GifRecorder::AddFrame(const Surface& surface) {
    // After a failure, or after Finish, frames are ignored; the failure waits for Finish to report
    // it.
    if (!impl_->failure.empty() || impl_->gif == nullptr) return;
    // When giflib failed on its own rather than through Put, its error code gives the message.
    if (!impl_->PutFrame(surface) && impl_->failure.empty())
        impl_->Fail(GifErrorString(impl_->gif->Error));
    // Each frame's bytes reach the file before the next frame is encoded.
    if (impl_->failure.empty()) impl_->Flush();
}

int GifRecorder::FrameCount() const {
    return impl_->frames;
}

ErrorOr<void> GifRecorder::Finish() {
    Impl& impl = *impl_;
    if (impl.gif == nullptr) return Failure{impl.sPath + ": the recording has ended"};
    // A file with no frames is refused, but the encoder is still closed below so that it is freed;
    // Put drops what it writes.
    if (impl.frames == 0) impl.Fail("no frames to write");
    int error = 0;
    if (EGifCloseFile(impl.gif, &error) == GIF_ERROR && impl.failure.empty())
        impl.Fail(GifErrorString(error));
    impl.gif = nullptr;
    impl.Flush();
    if (impl.failure.empty()) impl.GrowScreen();
    if (!impl.failure.empty()) return Failure{impl.failure};
    const int fd = impl.fd;
    // The descriptor is cleared before closing, so ~Impl neither closes it again nor removes the
    // finished file.
    impl.fd = -1;
    if (::close(fd) != 0) {
        impl.Fail(std::strerror(errno));
        return Failure{impl.failure};
    }
    return {};
}

}  // namespace tavrel::apps
