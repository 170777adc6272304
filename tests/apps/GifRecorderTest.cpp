#include "apps/common/GifRecorder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/drawing/Canvas.h"
#include "platform/qt/QtSurfaces.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

class GifRecorderTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    // Every pixel of the surface, 0xRRGGBB.
    static std::vector<uint32_t> Rgb(const Surface& surface) {
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < surface.Height(); ++y)
            for (int32_t x = 0; x < surface.Width(); ++x)
                pixels.push_back(surface.Pixels().ScanLine(y)[x] & 0xFFFFFF);
        return pixels;
    }
    // Frame `index` of a GIF as the decoder sees it, 0xRRGGBB.
    static std::vector<uint32_t> Decoded(GifFileType& gif, int index) {
        const SavedImage& image = gif.SavedImages[index];
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif.SColorMap;
        std::vector<uint32_t> pixels;
        for (int i = 0; i < image.ImageDesc.Width * image.ImageDesc.Height; ++i) {
            const GifColorType c = map->Colors[image.RasterBits[i]];
            pixels.push_back(uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue);
        }
        return pixels;
    }

    fs::path dir = fs::temp_directory_path() / ("tavrel-gif-" + std::to_string(::getpid()));
};

TEST_F(GifRecorderTest, FramesReachTheFileAsTheyComeAndDecodeToTheSurface) {
    const std::string path = PathOf("frames.gif");
    auto started = apps::GifRecorder::Start(path);
    ASSERT_FALSE(started.IsError()) << started.Error().sReason;
    std::unique_ptr<apps::GifRecorder> recorder = std::move(started).Value();
    auto surface = qt::MakeSurface(40, 30);
    std::vector<std::vector<uint32_t>> shown;
    uintmax_t size = fs::file_size(path);
    for (int frame = 0; frame < 6; ++frame) {
        surface->BackColor(static_cast<Color>(0x102030 * (frame + 1)));
        surface->Cls();
        surface->Box(frame, frame, 10 + frame, 5, 0x0000FF, BoxFill::Filled);
        if (frame == 4)  // more colours than a GIF palette holds: quantised
            for (int32_t i = 0; i < 600; ++i)
                surface->Box(i % 40, 10 + i / 40, i % 40, 10 + i / 40,
                             static_cast<Color>(i * 0x010305), BoxFill::Filled);
        if (frame == 5) surface->Move(0, 0, 50, 35);  // larger than the first: the screen grows
        recorder->AddFrame(*surface);
        shown.push_back(Rgb(*surface));
        EXPECT_GT(fs::file_size(path), size) << "frame " << frame << " is on disk already";
        size = fs::file_size(path);
    }
    EXPECT_EQ(recorder->FrameCount(), 6);
    ASSERT_FALSE(recorder->Finish().IsError());
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::others_write, fs::perms::none);

    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    EXPECT_EQ(gif->SWidth, 50);
    EXPECT_EQ(gif->SHeight, 35);
    ASSERT_EQ(gif->ImageCount, 6);
    for (int frame = 0; frame < 6; ++frame) {
        const std::vector<uint32_t> decoded = Decoded(*gif, frame);
        ASSERT_EQ(decoded.size(), shown[frame].size()) << frame;
        if (frame != 4) {
            EXPECT_EQ(decoded, shown[frame]) << "exact colours in frame " << frame;
            continue;
        }
        ASSERT_GT(std::set<uint32_t>(shown[4].begin(), shown[4].end()).size(), 256u);
        int far = 0;
        for (size_t i = 0; i < decoded.size(); ++i)
            for (int shift : {0, 8, 16})
                far += std::abs(int(decoded[i] >> shift & 0xFF) -
                                int(shown[frame][i] >> shift & 0xFF)) > 48;
        EXPECT_LT(far, 30) << "a quantised frame stays close to the surface";
    }
    DGifCloseFile(gif, &error);
}

TEST_F(GifRecorderTest, APathThatCannotBeWrittenIsReportedAtTheStart) {
    const std::string fifo = PathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {PathOf("missing/x.gif"), "No such file or directory"},
        {dir.string(), "Is a directory"},
        {fifo, "No such device or address"},  // no reader: refused, not waited for
    };
    for (const auto& [path, why] : cases) {
        const auto started = apps::GifRecorder::Start(path);
        ASSERT_TRUE(started.IsError()) << path;
        EXPECT_EQ(started.Error().sReason, "cannot write " + path + ": " + why);
    }
    auto full = apps::GifRecorder::Start("/dev/full");
    ASSERT_FALSE(full.IsError());
    auto surface = qt::MakeSurface(200, 200);
    for (int frame = 0; frame < 3; ++frame) full.Value()->AddFrame(*surface);
    const ErrorOr<void> finished = full.Value()->Finish();
    ASSERT_TRUE(finished.IsError());
    EXPECT_EQ(finished.Error().sReason,
              "/dev/full: cannot write the recording: No space left on device");
}

TEST_F(GifRecorderTest, ARecordingThatDoesNotFinishLeavesNoFile) {
    const std::string path = PathOf("unfinished.gif"), target = PathOf("target.gif"),
                      link = PathOf("link.gif");
    auto surface = qt::MakeSurface(30, 30);
    {
        auto recorder = apps::GifRecorder::Start(path);
        ASSERT_FALSE(recorder.IsError());
        recorder.Value()->AddFrame(*surface);
    }
    EXPECT_FALSE(fs::exists(path));
    fs::create_symlink(target, link);
    {
        auto recorder = apps::GifRecorder::Start(link);
        ASSERT_FALSE(recorder.IsError());
        recorder.Value()->AddFrame(*surface);
    }
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays";
    EXPECT_EQ(fs::file_size(target), 0u) << "what it points to holds no half recording";
}

}  // namespace
}  // namespace tavrel
