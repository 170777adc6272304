// The presented path: animations with every frame brought to the window as an application shows
// it, against the least a repaint of that size costs, and a menu switch against QToolBox's, like
// for like. Ratios come from paired runs (PairedRuns), in processes of their own (RunSelf): what
// earlier cases left in the heap then falls on no case, and the spread of a ratio includes how
// much it moves from one process to the next.
#include "PresentedBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchBars.h"
#include "ChildProcess.h"
#include "PairedRuns.h"
#include "Statistics.h"
#include "control/Tavrel.h"
#include "platform/drawing/Surface.h"

namespace tavrel::bench {
namespace {

const QSize kLargeBar(240, 1080);
const QSize kDemoBar(120, 300);

// A paired case's figures: every key with its value of each round.
using Rounds = std::map<std::string, std::vector<double>>;

// Three processes of 11 rounds; TAVREL_BENCH_QUICK (the test command's smoke run) makes it one
// of 3.
bool Quick() {
    return !qEnvironmentVariableIsEmpty("TAVREL_BENCH_QUICK");
}
int Processes() {
    return Quick() ? 1 : 3;
}
int RoundsPerProcess() {
    return Quick() ? 3 : 11;
}

// Brings what is waiting to the window: the final picture of an animation, a QToolBox's new page.
void Settle() {
    QApplication::processEvents();
}

int64_t FramesOf(qt::TavrelWidget& bar, const std::function<void()>& act) {
    const int64_t before = bar.VisibleSurface().FramesPresented();
    act();
    return bar.VisibleSurface().FramesPresented() - before;
}

std::vector<double> Scaled(std::vector<double> values, double factor) {
    for (double& value : values) value *= factor;
    return values;
}

// Times an animation's frames as they reach the window. A frame's time is the interval from the
// end of the one before it to its own end: the bar's work on it, then its presentation, which
// starts when the window takes its update request. The work before the first frame (the press)
// and after the last (the final paint) belongs to no frame.
class FrameClock final : public QObject {
public:
    explicit FrameClock(qt::TavrelWidget& bar) {
        bar.installEventFilter(this);
        QObject::connect(&bar, &qt::TavrelWidget::FramePresented, this, [this] { Presented(); });
    }
    // The next frame is the first of an animation.
    void Start() { bHavePrevious_ = false; }
    // The median time of the frames since the last Take; the median share of the bar's own work
    // in them goes to OwnShares.
    double TakeFrameSeconds() {
        const double median = Median(intervals_);
        shares_.push_back(Median(ownShares_));
        intervals_.clear();
        ownShares_.clear();
        return median;
    }
    // The share of every Take.
    const std::vector<double>& OwnShares() const { return shares_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest) request_ = Clock::now();
        return QObject::eventFilter(watched, event);
    }

private:
    using Clock = std::chrono::steady_clock;
    void Presented() {
        const Clock::time_point now = Clock::now();
        if (bHavePrevious_ && request_ > previous_) {
            const double interval = std::chrono::duration<double>(now - previous_).count();
            const double presenting = std::chrono::duration<double>(now - request_).count();
            intervals_.push_back(interval);
            ownShares_.push_back(1 - presenting / interval);
        }
        previous_ = now;
        bHavePrevious_ = true;
    }
    Clock::time_point previous_{};
    Clock::time_point request_{};
    bool bHavePrevious_ = false;
    std::vector<double> intervals_;
    std::vector<double> ownShares_;
    std::vector<double> shares_;
};

// Each of `animations` animates `bar`. Two cases: the animations with every frame presented
// (pacing 0), timed frame by frame (FrameClock), and as many bare repaints of an image of the
// bar's size as they present frames, each timed. A round's figure of each is the median of its
// frames or repaints: a frame that another program's work on the machine lengthened is one of
// many, on either side.
Rounds PresentedPath(qt::TavrelWidget& bar, const std::vector<std::function<void()>>& animations,
                     int rounds) {
    BareRepaint bare(bar.size());
    ShowAt(bare, QPoint(bar.width() + 10, 0));
    const auto animate = [&](FrameClock* clock) {
        for (const auto& animation : animations) {
            if (clock) clock->Start();
            animation();
        }
    };
    const int64_t frames = FramesOf(bar, [&] { animate(nullptr); });
    Settle();
    if (frames == 0 || !ShowsWhatWasDrawn(bar)) {
        std::fprintf(stderr, "the animation did not reach the window\n");
        return {};
    }
    FrameClock clock(bar);
    std::vector<double> repaintSeconds;
    PairedRuns runs;
    const size_t presented = runs.Add(
        "presented", [&] { animate(&clock); }, Settle,
        [&](double, int) { return clock.TakeFrameSeconds(); });
    const size_t repaints = runs.Add(
        "bare",
        [&] {
            for (int64_t i = 0; i < frames; ++i) {
                const auto start = std::chrono::steady_clock::now();
                bare.repaint();
                repaintSeconds.push_back(
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                        .count());
            }
        },
        {},
        [&](double, int) {
            const double median = Median(repaintSeconds);
            repaintSeconds.clear();
            return median;
        });
    runs.Calibrate();
    const size_t warmUps = clock.OwnShares().size();
    for (int round = 0; round < rounds; ++round) runs.Round();
    return {{"frames", {static_cast<double>(frames)}},
            {"presented_frame_us", Scaled(runs.Values(presented), 1e6)},
            {"bare_repaint_us", Scaled(runs.Values(repaints), 1e6)},
            {"presented_per_bare", runs.Ratios(presented, repaints)},
            {"own_share",
             std::vector<double>(clock.OwnShares().begin() + warmUps, clock.OwnShares().end())}};
}

// A switch as a user waits for it, like for like: each control switches and brings its final
// picture to its window. The bar with its slide presented (pacing 0), and with the slide's frames
// drawn but not presented; QToolBox with the same six pages of ten icons.
Rounds SwitchAgainstQToolBox(int rounds) {
    auto bar = FullBar(kLargeBar, 6, 10, 32);
    auto box = ToolBoxPeer(kLargeBar, 6, 10);
    ShowAt(*box, QPoint(kLargeBar.width() + 10, 0));
    Settle();
    const QImage first = OnScreen(*box);
    box->setCurrentIndex(2);
    Settle();
    SwitchThereAndBack(*bar, 6, Settle);
    if (OnScreen(*box) == first ||
        OnScreen(*box) != box->grab().toImage().convertToFormat(QImage::Format_RGB32) ||
        !ShowsWhatWasDrawn(*bar)) {
        std::fprintf(stderr, "a switch did not reach the window\n");
        return {};
    }
    PairedRuns runs;
    const size_t presented =
        runs.Add("bar_presented", [&] { SwitchThereAndBack(*bar, 6, Settle); });
    const size_t final = runs.Add("bar_final", [&] {
        bar->SetFramePresentation(false);
        SwitchThereAndBack(*bar, 6, Settle);
        bar->SetFramePresentation(true);
    });
    const size_t toolbox = runs.Add("qtoolbox", [&] {
        box->setCurrentIndex(2);
        Settle();
        box->setCurrentIndex(0);
        Settle();
    });
    runs.Calibrate();
    for (int round = 0; round < rounds; ++round) runs.Round();
    return {{"bar_presented_switch_us", Scaled(runs.Values(presented), 1e6 / 2)},
            {"bar_final_switch_us", Scaled(runs.Values(final), 1e6 / 2)},
            {"qtoolbox_switch_us", Scaled(runs.Values(toolbox), 1e6 / 2)},
            {"presented_per_qtoolbox", runs.Ratios(presented, toolbox)},
            {"final_per_qtoolbox", runs.Ratios(final, toolbox)}};
}

// A paired case in processes of its own, their rounds pooled: every figure with its median and
// quartiles (NAME, NAME_q1, NAME_q3).
void InProcesses(benchmark::State& state, const char* kind) {
    Rounds pooled;
    for (auto _ : state)
        for (int process = 0; process < Processes(); ++process) {
            const ChildRun run = RunSelf({"--child", kind, std::to_string(RoundsPerProcess())});
            if (run.exitCode != 0) {
                state.SkipWithError("a paired run failed in its process");
                return;
            }
            for (const auto& [key, values] : run.Series())
                pooled[key].insert(pooled[key].end(), values.begin(), values.end());
        }
    for (const auto& [key, values] : pooled) {
        state.counters[key] = Median(values);
        state.counters[key + "_q1"] = Quantile(values, 0.25);
        state.counters[key + "_q3"] = Quantile(values, 0.75);
    }
    state.counters["processes"] = Processes();
    state.counters["rounds_per_process"] = RoundsPerProcess();
}

// Two menu switches of the full bar, 240 x 1080: slides of some 950 frames each.
void BM_PresentedSwitch(benchmark::State& state) {
    InProcesses(state, "presented-switch");
}
BENCHMARK(BM_PresentedSwitch)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// One item down and up again in a menu of ten items on a bar of the demo's size, 120 x 300.
void BM_PresentedScroll(benchmark::State& state) {
    InProcesses(state, "presented-scroll");
}
BENCHMARK(BM_PresentedScroll)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

void BM_SwitchAgainstQToolBox(benchmark::State& state) {
    InProcesses(state, "switch-against-qtoolbox");
}
BENCHMARK(BM_SwitchAgainstQToolBox)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// How long a switch takes on the screen: the demo bar (120 x 300, four menus) and the full bar
// (240 x 1080, six menus), at the viewer's pacing of a frame a millisecond and at 0.
void BM_PacedSwitch(benchmark::State& state, bool bDemo, int pacingMicroseconds) {
    std::unique_ptr<qt::TavrelWidget> bar;
    if (bDemo) {
        bar = std::make_unique<qt::TavrelWidget>();
        bar->SetModalMessages(false);
        bar->resize(kDemoBar);
        if (bar->LoadInstance(TAVREL_DEMO_SETTINGS).IsError()) {
            state.SkipWithError("the demo settings did not load");
            return;
        }
        ShowAt(*bar, QPoint(0, 0));
    } else {
        bar = FullBar(kLargeBar, 6, 10, 32);
    }
    const int menus = bar->Control().MenusMax();
    bar->SetFramePacing(std::chrono::microseconds(pacingMicroseconds));
    const int64_t frames = FramesOf(*bar, [&] { SwitchThereAndBack(*bar, menus, Settle); });
    for (auto _ : state) SwitchThereAndBack(*bar, menus, Settle);
    state.counters["frames_per_switch"] = static_cast<double>(frames) / 2;
    state.counters["switch_ms"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()) / 1000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_PacedSwitch, demo_paced, true, 1000)
    ->Iterations(3)
    ->Repetitions(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PacedSwitch, demo_unpaced, true, 0)
    ->Iterations(10)
    ->Repetitions(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PacedSwitch, full_paced, false, 1000)
    ->Iterations(3)
    ->Repetitions(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int RunPresentedChild(const std::string& kind, int rounds) {
    Rounds result;
    if (kind == "presented-switch") {
        auto bar = FullBar(kLargeBar, 6, 10, 32);
        result =
            PresentedPath(*bar,
                          {[&] { Click(*bar, QPointF(120, kLargeBar.height() - 4 * kBH + 5)); },
                           [&] { Click(*bar, QPointF(120, 5)); }},
                          rounds);
    } else if (kind == "presented-scroll") {
        auto bar = FullBar(kDemoBar, 1, 10, 32);
        result = PresentedPath(*bar,
                               {[&] { Click(*bar, QPointF(105, 285)); },  // the down arrow
                                [&] { Click(*bar, QPointF(105, 27)); }},  // the up arrow
                               rounds);
    } else if (kind == "switch-against-qtoolbox") {
        result = SwitchAgainstQToolBox(rounds);
    } else {
        return -1;
    }
    if (result.empty()) return 1;
    for (const auto& [key, values] : result)
        for (const double value : values) std::printf("%s %.9g\n", key.c_str(), value);
    return 0;
}

}  // namespace tavrel::bench
