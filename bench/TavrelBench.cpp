// tavrel-bench: what the bar's performance rests on, measured against the physical limit
// (memmove); the presented path and the peer a Qt user would pick instead (QToolBox) are in
// PresentedBench.cpp, memory, loading and saving in MemoryBench.cpp.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "AllocationCounter.h"
#include "BenchBars.h"
#include "ChildProcess.h"
#include "MemoryBench.h"
#include "PresentedBench.h"
#include "control/Automation.h"
#include "control/Tavrel.h"
#include "items/BarCodes.h"
#include "menus/Menus.h"
#include "platform/drawing/Gdi.h"
#include "platform/host/NullHost.h"
#include "platform/qt/OffscreenGui.h"
#include "platform/qt/QtSurfaces.h"
#include "platform/qt/SettingsFile.h"

using namespace tavrel;

namespace {

constexpr int32_t kBH = 18;

Picture Solid(int32_t side, uint32_t argb) {
    return Picture(
        PixelImage{side, side, std::vector<uint32_t>(static_cast<size_t>(side) * side, argb)});
}

// A bar of `menus` menus with `items` items each on width x height, icons in a prepared cache,
// its surfaces keeping `scale` device pixels to a pixel.
struct Bar {
    Bar(int32_t width, int32_t height, int32_t menus, int32_t items, int32_t scale = 1)
        : surface(qt::MakeSurface(width, height)),
          cache(qt::MakeSurface(width, 68 + 32 * menus * items)) {
        surface->DeviceScale(scale);
        cache->DeviceScale(scale);
        surface->BackColor(kBarBackground);
        surface->Cls();
        cache->BackColor(kBarBackground);
        cache->Cls();
        DrawEdge(cache->hDC(), Rect{0, 0, width, kBH}, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
        for (int32_t i = 0; i < menus * items; ++i)
            cache->Box(4, 72 + 32 * i, 27, 95 + 32 * i, 0x00204080 + i * 0x0A0A, BoxFill::Filled);
        bar.Menu(surface);
        bar.Cache(cache);
        bar.ButtonHeight(kBH);
        for (int32_t m = 1; m <= menus; ++m) {
            VMenu& menu = bar.Add("Menu" + std::to_string(m), m, surface);
            menu.ImageCache(cache);
            for (int32_t i = 1; i <= items; ++i)
                menu.AddMenuItem("Item " + std::to_string(i), i, Picture());
        }
        bar.MenuCur(1);
        bar.NumberOfMenusChanged(true);
        bar.Paint();
    }
    std::shared_ptr<Surface> surface;
    std::shared_ptr<Surface> cache;
    Menus bar;
};

// Allocations between the first and the last frame of an animation: the work of its frames.
struct FrameAllocations {
    explicit FrameAllocations(Surface& surface) {
        surface.SetFramePresenter([this] {
            const int64_t now = bench::Allocations();
            if (bInAnimation) {
                during += now - last;
                ++counted;
            }
            bInAnimation = true;
            last = now;
            ++frames;
        });
    }
    // The next frame starts a new animation: what came before it is not frame work.
    void NextAnimation() { bInAnimation = false; }
    double PerFrame() const { return counted > 0 ? static_cast<double>(during) / counted : 0; }
    bool bInAnimation = false;
    int64_t counted = 0;
    int64_t frames = 0;
    int64_t during = 0;
    int64_t last = 0;
};

void BM_BandCopy(benchmark::State& state) {
    const auto height = static_cast<int32_t>(state.range(0)),
               width = static_cast<int32_t>(state.range(1));
    auto surface = qt::MakeSurface(width, height);
    const int32_t top = kBH, band = height - 3 * kBH - 1;
    for (auto _ : state)
        BitBlt(surface->hDC(), 0, top, width, band, surface->hDC(), 0, top + 1, SRCCOPY);
    state.SetBytesProcessed(state.iterations() * int64_t{width} * band * 4);
}
BENCHMARK(BM_BandCopy)->ArgsProduct({{300, 600, 1080}, {120, 240}});

void BM_Memmove(benchmark::State& state) {
    const auto height = static_cast<int32_t>(state.range(0)),
               width = static_cast<int32_t>(state.range(1));
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    const int32_t top = kBH, band = height - 3 * kBH - 1;
    for (auto _ : state) {
        std::memmove(pixels.data() + size_t(top) * width, pixels.data() + size_t(top + 1) * width,
                     size_t(band) * width * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t{width} * band * 4);
}
BENCHMARK(BM_Memmove)->ArgsProduct({{300, 600, 1080}, {120, 240}});

// A switch to the third menu and back on a screen of the given ratio, its slides' frames counted.
void SlideThereAndBack(benchmark::State& state, int32_t ratio) {
    Bar bar(120, static_cast<int32_t>(state.range(0)), 3, 3, ratio);
    FrameAllocations allocations(*bar.surface);
    for (auto _ : state) {
        allocations.NextAnimation();
        bar.bar.MenuCur(3);
        bar.bar.Paint();
        allocations.NextAnimation();
        bar.bar.MenuCur(1);
        bar.bar.Paint();
    }
    state.counters["frames_per_switch"] =
        static_cast<double>(allocations.frames) / (2.0 * state.iterations());
    state.counters["allocs_per_frame"] = allocations.PerFrame();
}

void BM_Slide(benchmark::State& state) {
    SlideThereAndBack(state, 1);
}
BENCHMARK(BM_Slide)->Arg(200)->Arg(300)->Arg(450)->Arg(600)->Arg(800)->Arg(1080)->Unit(
    benchmark::kMicrosecond);

// The same on a screen of twice the density: four times the device pixels.
void BM_SlideAtRatio2(benchmark::State& state) {
    SlideThereAndBack(state, 2);
}
BENCHMARK(BM_SlideAtRatio2)->Arg(300)->Arg(1080)->Unit(benchmark::kMicrosecond);

void BM_Scroll(benchmark::State& state) {
    Bar bar(120, 300, 1, 10);
    FrameAllocations allocations(*bar.surface);
    int32_t hit = 0;
    for (auto _ : state) {
        // The down arrow (at 299 - 18 = 281) and, once scrolled, the up arrow (at 22).
        allocations.NextAnimation();
        (void)bar.bar.MouseProcess(MousePosDown, 105, 285, hit);
        (void)bar.bar.MouseProcess(MousePosUp, 105, 285, hit);
        allocations.NextAnimation();
        (void)bar.bar.MouseProcess(MousePosDown, 105, 27, hit);
        (void)bar.bar.MouseProcess(MousePosUp, 105, 27, hit);
    }
    state.counters["frames_per_scroll"] =
        static_cast<double>(allocations.frames) / (2.0 * state.iterations());
    state.counters["allocs_per_frame"] = allocations.PerFrame();
}
BENCHMARK(BM_Scroll)->Unit(benchmark::kMicrosecond);

void BM_StaticPaint(benchmark::State& state) {
    Bar bar(240, 1080, 6, 10);
    for (auto _ : state) bar.bar.Paint();
}
BENCHMARK(BM_StaticPaint)->Unit(benchmark::kMicrosecond);

struct Clicks final : TavrelEvents {
    void MenuItemClick(int32_t&, int32_t&) override { ++count; }
    int64_t count = 0;
};

struct FullControl {
    explicit FullControl(int32_t iconSide = 48)
        : control(host, events, qt::MakeSurface(240, 1080), qt::MakeSurface(240, 69)) {
        control.OnCreate();
        control.InitDefaults();
        control.OnResize();
        control.MenusMax(6);
        for (int32_t m = 1; m <= 6; ++m) {
            control.MenuCur(m);
            control.MenuItemsMax(10);
            for (int32_t i = 1; i <= 10; ++i) {
                control.MenuItemCur(i);
                control.MenuItemIcon(bench::IconPicture(iconSide, m * 10 + i));
            }
        }
        control.MenuCur(1);
        control.OnPaint();
    }
    NullHost host{240, 1080};
    Clicks events;
    Tavrel control;
};

// Rebuilding the icon cache of 60 icons of S x S pixels.
void BM_SetupCache(benchmark::State& state) {
    FullControl full(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) full.control.SetupCache();
    state.counters["us_per_icon"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()) / 1e6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SetupCache)->Arg(32)->Arg(128)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_ScaleAtPaint(benchmark::State& state) {
    auto surface = qt::MakeSurface(240, 1080);
    const Picture icon = Solid(48, 0xFF336699);
    for (auto _ : state)
        for (int32_t i = 0; i < 10; ++i) surface->PaintPicture(icon, 104, 32 + 64 * i, 32, 32);
}
BENCHMARK(BM_ScaleAtPaint)->Unit(benchmark::kMicrosecond);

void BM_Click(benchmark::State& state) {
    FullControl full;
    const int64_t before = full.events.count;
    for (auto _ : state) {
        full.control.OnSurfaceMouseDown(1, 0, 120, 42);
        full.control.OnSurfaceMouseUp(1, 0, 120, 42);
    }
    if (full.events.count - before != state.iterations()) state.SkipWithError("a click was lost");
}
BENCHMARK(BM_Click)->Unit(benchmark::kMicrosecond);

// The review's file of large pictures: every item of a full bar holds a 4096 x 4096 picture (one
// bit a pixel: a few kilobytes of PNG) and 16 keys nothing reads hold the same.
std::string LargeIconsFile() {
    QImage image(4096, 4096, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(0);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    const std::string picture = buffer.data().toBase64().toStdString();
    std::string values = R"({"key": "MenusMax", "type": "int32", "value": 6})";
    const auto add = [&](const std::string& key, const char* type, const std::string& value) {
        values +=
            ",\n{\"key\": \"" + key + "\", \"type\": \"" + type + "\", \"value\": " + value + "}";
    };
    for (int m = 1; m <= 6; ++m) {
        add("MenuItemsMax" + std::to_string(m), "int32", "10");
        for (int i = 1; i <= 10; ++i)
            add("MenuItemIcon" + std::to_string(m) + std::to_string(i), "picture",
                "\"" + picture + "\"");
    }
    for (int k = 1; k <= 16; ++k)
        add("Unused" + std::to_string(k), "picture", "\"" + picture + "\"");
    return R"({"format": "tavrel-settings", "version": 1, "values": [)" + values + "]}";
}

// One load of that file up to a painted bar. peak_growth_mib: how far the resident memory rose
// above where it stood before the load (the kernel's high-water mark, reset first).
void BM_LoadLargeIcons(benchmark::State& state) {
    const std::string text = LargeIconsFile();
    double peakGrowthMiB = 0;
    size_t unread = 0;
    for (auto _ : state) {
        bench::ResetPeak();
        const int64_t before = bench::ResidentKiB();
        auto file = qt::SettingsFile::FromText(text, "large.json");
        NullHost host;
        TavrelEvents events;
        Tavrel control(host, events, qt::MakeSurface(120, 300), qt::MakeSurface(120, 69));
        control.OnCreate();
        control.LoadSettings(file.Value());
        control.OnResize();
        control.OnPaint();
        peakGrowthMiB = std::max(peakGrowthMiB, (bench::PeakKiB() - before) / 1024.0);
        unread = file.Value().UnreadValues().size();
        control.OnDestroy();
    }
    state.counters["peak_growth_mib"] = peakGrowthMiB;
    state.counters["unread_values"] = static_cast<double>(unread);
}
BENCHMARK(BM_LoadLargeIcons)->Unit(benchmark::kMillisecond);

std::string FirstLine(const char* path, const std::string& prefix = {}) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return {};
}

// The processor, for the report: "model name : X".
std::string CpuModel() {
    const std::string line = FirstLine("/proc/cpuinfo", "model name");
    const size_t colon = line.find(':');
    return colon == std::string::npos ? line : line.substr(colon + 2);
}

// The machine's load over 1, 5 and 15 minutes, as the kernel gives it.
std::string LoadAverage() {
    const std::string line = FirstLine("/proc/loadavg");
    size_t end = 0;
    for (int field = 0; field < 3 && end != std::string::npos; ++field)
        end = line.find(' ', end + (field > 0 ? 1 : 0));
    return line.substr(0, end);
}

int Run(int argc, char** argv) {
    if (bench::IsChildRun(argc, argv)) {
        const int code = bench::RunMemoryChild(argc, argv);
        if (code >= 0 || argc != 4) return code < 0 ? 2 : code;
        const int presented = bench::RunPresentedChild(argv[2], std::atoi(argv[3]));
        return presented < 0 ? 2 : presented;
    }
    benchmark::AddCustomContext("qt_platform", QGuiApplication::platformName().toStdString());
    benchmark::AddCustomContext("qt_version", qVersion());
    benchmark::AddCustomContext("cpu_model", CpuModel());
    benchmark::Initialize(&argc, argv);
    // Registered last, so that it runs last: the machine's load when the run ends (its start is
    // in the context, as load_avg).
    benchmark::RegisterBenchmark(
        "BM_LoadAverageAtEnd",
        [](benchmark::State& state) {
            for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
            const std::string load = LoadAverage();
            double one = 0, five = 0, fifteen = 0;
            if (std::sscanf(load.c_str(), "%lf %lf %lf", &one, &five, &fifteen) == 3) {
                state.counters["load_1m"] = one;
                state.counters["load_5m"] = five;
                state.counters["load_15m"] = fifteen;
            }
        })
        ->Iterations(1)
        ->Repetitions(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // TAVREL_BENCH_DISPLAY=1 runs on the display that DISPLAY names (bench/run's Xvfb run), child
    // processes too; otherwise on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("TAVREL_BENCH_DISPLAY")) {
        qt::OffscreenGui gui(argc, argv);
        return Run(argc, argv);
    }
    qt::PrepareRuntimeDir();
    QApplication app(argc, argv);
    return Run(argc, argv);
}
