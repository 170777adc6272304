// What a bar costs in memory, and what loading and saving cost as the bar fills and its icons
// grow. Memory is measured in processes of their own (RunSelf): a process's peak says nothing
// once another case has grown and freed its heap.
#include "MemoryBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

#include <malloc.h>
#include <unistd.h>
#include <string>
#include <utility>
#include <vector>

#include "BenchBars.h"
#include "ChildProcess.h"
#include "Statistics.h"

namespace tavrel::bench {

namespace {

namespace fs = std::filesystem;

const QSize kLargeBar(240, 1080);
constexpr int kMemoryRounds = 3;

// A bar of `items` items: one menu up to ten of them, else full menus of ten.
std::pair<int, int> MenusAndItems(int items) {
    return {std::max(1, (items + 9) / 10), std::min(items, 10)};
}

std::unique_ptr<qt::TavrelWidget> ShownBar(QSize size) {
    auto bar = std::make_unique<qt::TavrelWidget>();
    bar->SetModalMessages(false);
    bar->resize(size);
    ShowAt(*bar, QPoint(0, 0));
    QApplication::processEvents();
    return bar;
}

// The folder of the run's settings files, removed when the program ends.
class Scratch {
public:
    Scratch()
        : folder_(fs::temp_directory_path() / ("tavrel-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    // The settings file a bar of `items` items with icons of `side` pixels saves, made once.
    std::string SettingsFor(int items, int side) {
        const std::string path =
            Path("bar-" + std::to_string(items) + "-" + std::to_string(side) + ".json");
        if (fs::exists(path)) return path;
        const auto [menus, perMenu] = MenusAndItems(items);
        qt::TavrelWidget bar;
        bar.resize(kLargeBar);
        FillBar(bar, menus, perMenu, side);
        if (bar.SaveInstance(path).IsError()) return {};
        return path;
    }

private:
    fs::path folder_;
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

// The growth of this process's peak resident memory while `act` runs, in KiB.
int64_t PeakGrowthKiB(const std::function<void()>& act) {
    // What the heap holds freed goes back to the system first, so that it is not reused unseen.
    ::malloc_trim(0);
    ResetPeak();
    const int64_t before = ResidentKiB();
    act();
    return PeakKiB() - before;
}

double GrowthMiBOf(const ChildRun& run) {
    const std::optional<double> growth = run.Field("growth_kib");
    return run.exitCode == 0 && growth ? *growth / 1024.0 : -1;
}

// --- one bar above an empty application -----------------------------------------------------

// The peak of a process showing one bar, less that of an empty application, the two started in
// turn; the median of a few such pairs.
void BM_BarMemory(benchmark::State& state, const char* kind) {
    std::vector<double> above, peaks, empties, anonymous, files;
    for (auto _ : state)
        for (int round = 0; round < kMemoryRounds; ++round) {
            const ChildRun empty = RunSelf({"--child", "empty"});
            const ChildRun bar = RunSelf({"--child", kind});
            const std::optional<double> emptyKiB = empty.Field("peak_kib"),
                                        barKiB = bar.Field("peak_kib");
            if (empty.exitCode != 0 || bar.exitCode != 0 || !emptyKiB || !barKiB) {
                state.SkipWithError("a child process failed");
                return;
            }
            above.push_back((*barKiB - *emptyKiB) / 1024.0);
            peaks.push_back(*barKiB / 1024.0);
            anonymous.push_back(
                (bar.Field("anon_kib").value_or(0) - empty.Field("anon_kib").value_or(0)) / 1024.0);
            files.push_back(
                (bar.Field("file_kib").value_or(0) - empty.Field("file_kib").value_or(0)) / 1024.0);
            empties.push_back(*emptyKiB / 1024.0);
        }
    state.counters["above_empty_mib"] = Median(above);
    state.counters["above_empty_mib_q1"] = Quantile(above, 0.25);
    state.counters["above_empty_mib_q3"] = Quantile(above, 0.75);
    state.counters["peak_mib"] = Median(peaks);
    state.counters["anon_above_empty_mib"] = Median(anonymous);
    state.counters["file_above_empty_mib"] = Median(files);
    state.counters["empty_mib"] = Median(empties);
}
BENCHMARK_CAPTURE(BM_BarMemory, window, "window")
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BarMemory, new, "new")
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BarMemory, demo, "demo")
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BarMemory, full, "full")
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

// --- loading and saving as the bar fills and its icons grow ----------------------------------

const std::vector<int64_t> kItemCounts{1, 10, 30, 60};
const std::vector<int64_t> kIconSides{32, 128, 512, 1024};

// LoadInstance of the file a bar of N items with icons of S x S pixels saved, up to the bar on
// the window; peak_growth_mib in a process of its own.
void BM_Load(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0)), side = static_cast<int>(state.range(1));
    const std::string path = TheScratch().SettingsFor(items, side);
    auto bar = ShownBar(kLargeBar);
    for (auto _ : state) {
        if (path.empty() || bar->LoadInstance(path).IsError()) {
            state.SkipWithError("the settings file did not load");
            return;
        }
        QApplication::processEvents();
    }
    state.counters["peak_growth_mib"] = GrowthMiBOf(RunSelf({"--child", "load", path}));
    state.counters["file_mib"] = static_cast<double>(fs::file_size(path)) / (1024 * 1024);
}
BENCHMARK(BM_Load)->ArgsProduct({kItemCounts, kIconSides})->Unit(benchmark::kMillisecond);

// SaveInstance of a bar of N items with icons of S x S pixels.
void BM_Save(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0)), side = static_cast<int>(state.range(1));
    const auto [menus, perMenu] = MenusAndItems(items);
    auto bar = ShownBar(kLargeBar);
    FillBar(*bar, menus, perMenu, side);
    const std::string path = TheScratch().Path("saved.json");
    for (auto _ : state)
        if (bar->SaveInstance(path).IsError()) {
            state.SkipWithError("the settings file was not saved");
            return;
        }
    state.counters["peak_growth_mib"] =
        GrowthMiBOf(RunSelf({"--child", "save", std::to_string(items), std::to_string(side),
                             TheScratch().Path("child.json")}));
}
BENCHMARK(BM_Save)->ArgsProduct({kItemCounts, kIconSides})->Unit(benchmark::kMillisecond);

// --- the child processes ---------------------------------------------------------------------

// Shows one bar of `kind`, or nothing ("empty"), or an empty window of the demo bar's size
// ("window"), and lets the event loop paint it.
int ChildBar(const std::string& kind) {
    std::unique_ptr<qt::TavrelWidget> bar;
    if (kind == "new" || kind == "demo") {
        bar = ShownBar(QSize(120, 300));
        if (kind == "demo" && bar->LoadInstance(TAVREL_DEMO_SETTINGS).IsError()) return 1;
    } else if (kind == "full") {
        bar = FullBar(kLargeBar, 6, 10, 32);
    } else if (kind != "empty" && kind != "window") {
        return -1;
    }
    QWidget window;
    if (kind == "window") {
        window.resize(120, 300);
        ShowAt(window, QPoint(0, 0));
    }
    QApplication::processEvents();
    std::printf("anon_kib %lld\nfile_kib %lld\n", static_cast<long long>(AnonymousKiB()),
                static_cast<long long>(FileBackedKiB()));
    return 0;
}

}  // namespace

bool IsChildRun(int argc, char** argv) {
    return argc >= 3 && std::string(argv[1]) == "--child";
}

int RunMemoryChild(int argc, char** argv) {
    const std::string kind = argv[2];
    if (kind == "load" && argc == 4) {
        auto bar = ShownBar(kLargeBar);
        bool bLoaded = false;
        const int64_t growth = PeakGrowthKiB([&] {
            bLoaded = !bar->LoadInstance(argv[3]).IsError();
            QApplication::processEvents();
        });
        std::printf("growth_kib %lld\n", static_cast<long long>(growth));
        return bLoaded ? 0 : 1;
    }
    if (kind == "save" && argc == 6) {
        const auto [menus, perMenu] = MenusAndItems(std::stoi(argv[3]));
        auto bar = ShownBar(kLargeBar);
        FillBar(*bar, menus, perMenu, std::stoi(argv[4]));
        QApplication::processEvents();
        bool bSaved = false;
        const int64_t growth =
            PeakGrowthKiB([&] { bSaved = !bar->SaveInstance(argv[5]).IsError(); });
        std::printf("growth_kib %lld\n", static_cast<long long>(growth));
        return bSaved ? 0 : 1;
    }
    const int code = ChildBar(kind);
    if (code >= 0) std::printf("peak_kib %lld\n", static_cast<long long>(PeakKiB()));
    return code;
}

}  // namespace tavrel::bench
