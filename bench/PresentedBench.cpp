// The presented path: animations with every frame brought to the window as an application shows
// it, against the least a repaint of that size costs, and a menu switch against QToolBox's, like
// for like. Ratios come from paired runs (PairedRuns).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <functional>
#include <vector>

#include "BenchBars.h"
#include "PairedRuns.h"
#include "control/Tavrel.h"
#include "platform/drawing/Surface.h"

namespace tavrel::bench {
namespace {

constexpr int kRounds = 31;
const QSize kLargeBar(240, 1080);
const QSize kDemoBar(120, 300);

// Brings what is waiting to the window: the final picture of an animation, a QToolBox's new page.
void Settle() {
    QApplication::processEvents();
}

int64_t FramesOf(qt::TavrelWidget& bar, const std::function<void()>& act) {
    const int64_t before = bar.VisibleSurface().FramesPresented();
    act();
    return bar.VisibleSurface().FramesPresented() - before;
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
    // The mean time of a frame since the last Take, and the share of it that was the bar's work.
    double TakeFrameSeconds() {
        const double mean = frames_ > 0 ? frames_seconds_ / frames_ : 0;
        shares_.push_back(frames_seconds_ > 0 ? 1 - presenting_seconds_ / frames_seconds_ : 0);
        frames_ = 0;
        frames_seconds_ = presenting_seconds_ = 0;
        return mean;
    }
    // The shares of every Take.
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
            ++frames_;
            frames_seconds_ += std::chrono::duration<double>(now - previous_).count();
            presenting_seconds_ += std::chrono::duration<double>(now - request_).count();
        }
        previous_ = now;
        bHavePrevious_ = true;
    }
    Clock::time_point previous_{};
    Clock::time_point request_{};
    bool bHavePrevious_ = false;
    int64_t frames_ = 0;
    double frames_seconds_ = 0;
    double presenting_seconds_ = 0;
    std::vector<double> shares_;
};

// Each of `animations` animates `bar`. Two cases: the animations with every frame presented
// (pacing 0), timed frame by frame (FrameClock), and as many bare repaints of an image of the
// bar's size as they present frames.
void PresentedPath(benchmark::State& state, qt::TavrelWidget& bar,
                   const std::vector<std::function<void()>>& animations) {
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
        state.SkipWithError("the animation did not reach the window");
        return;
    }
    FrameClock clock(bar);
    PairedRuns runs;
    const size_t presented = runs.Add(
        "presented", [&] { animate(&clock); }, Settle,
        [&](double, int) { return clock.TakeFrameSeconds(); });
    const size_t repaints = runs.Add(
        "bare",
        [&] {
            for (int64_t i = 0; i < frames; ++i) bare.repaint();
        },
        {},
        [&](double seconds, int times) { return seconds / times / static_cast<double>(frames); });
    runs.Calibrate();
    const size_t warmUps = clock.OwnShares().size();
    for (auto _ : state) state.SetIterationTime(runs.Round());
    const std::vector<double> shares(clock.OwnShares().begin() + warmUps, clock.OwnShares().end());
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["presented_frame_us"] = runs.Median(presented) * 1e6;
    state.counters["bare_repaint_us"] = runs.Median(repaints) * 1e6;
    PairedRuns::Report(state, "presented_per_bare", runs.Ratio(presented, repaints));
    PairedRuns::Report(state, "own_share",
                       RatioSpread{Median(shares), Quantile(shares, 0.25), Quantile(shares, 0.75)});
}

// Two menu switches of the full bar, 240 x 1080: slides of some 950 frames each.
void BM_PresentedSwitch(benchmark::State& state) {
    auto bar = FullBar(kLargeBar, 6, 10, 32);
    PresentedPath(state, *bar,
                  {[&] { Click(*bar, QPointF(120, kLargeBar.height() - 4 * kBH + 5)); },
                   [&] { Click(*bar, QPointF(120, 5)); }});
}
BENCHMARK(BM_PresentedSwitch)
    ->Iterations(kRounds)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One item down and up again in a menu of ten items on a bar of the demo's size, 120 x 300.
void BM_PresentedScroll(benchmark::State& state) {
    auto bar = FullBar(kDemoBar, 1, 10, 32);
    PresentedPath(state, *bar,
                  {[&] { Click(*bar, QPointF(105, 285)); },   // the down arrow
                   [&] { Click(*bar, QPointF(105, 27)); }});  // the up arrow, once scrolled
}
BENCHMARK(BM_PresentedScroll)
    ->Iterations(kRounds)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A switch as a user waits for it, like for like: each control switches and brings its final
// picture to its window. The bar with its slide presented (pacing 0), and with the slide's frames
// drawn but not presented; QToolBox with the same six pages of ten icons.
void BM_SwitchAgainstQToolBox(benchmark::State& state) {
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
        state.SkipWithError("a switch did not reach the window");
        return;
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
    for (auto _ : state) state.SetIterationTime(runs.Round());
    state.counters["bar_presented_switch_us"] = runs.Median(presented) / 2 * 1e6;
    state.counters["bar_final_switch_us"] = runs.Median(final) / 2 * 1e6;
    state.counters["qtoolbox_switch_us"] = runs.Median(toolbox) / 2 * 1e6;
    PairedRuns::Report(state, "presented_per_qtoolbox", runs.Ratio(presented, toolbox));
    PairedRuns::Report(state, "final_per_qtoolbox", runs.Ratio(final, toolbox));
}
BENCHMARK(BM_SwitchAgainstQToolBox)
    ->Iterations(kRounds)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
}  // namespace tavrel::bench
