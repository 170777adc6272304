// tavrel-bench-report --offscreen RUN.json [--xvfb RUN.json] --template TEMPLATE --out FOLDER
//                     [--strict]
// Writes FOLDER/performance.md (TEMPLATE with the run's figures, see PerformanceDoc) and its
// charts, and prints the headline ratios. With --strict, a figure the run lacks is an error.
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <optional>
#include <string>

#include "BenchResults.h"
#include "PerformanceDoc.h"

namespace {

// Exit code 2 marks a bad command line; main returns it unchanged.
int Usage() {
    std::fprintf(stderr,
                 "usage: tavrel-bench-report --offscreen RUN.json [--xvfb RUN.json] "
                 "--template TEMPLATE --out FOLDER [--strict]\n");
    return 2;
}

// Each {{ratio ...}} placeholder names a run (offscreen or xvfb), a case and a counter.
// PerformanceDoc::Fill replaces it.
const char* kHeadlines =
    "presented frame / bare repaint, switch 240 x 1080:   "
    "{{ratio offscreen BM_PresentedSwitch presented_per_bare}}\n"
    "presented frame / bare repaint, scroll 120 x 300:    "
    "{{ratio offscreen BM_PresentedScroll presented_per_bare}}\n"
    "switch / QToolBox, slide presented (pacing 0):       "
    "{{ratio offscreen BM_SwitchAgainstQToolBox presented_per_qtoolbox}}\n"
    "switch / QToolBox, slide frames not presented:       "
    "{{ratio offscreen BM_SwitchAgainstQToolBox final_per_qtoolbox}}\n";

// Filled only when --xvfb gave a second run.
const char* kXvfbHeadlines =
    "on Xvfb, presented frame / bare repaint, switch:     "
    "{{ratio xvfb BM_PresentedSwitch presented_per_bare}}\n"
    "on Xvfb, presented frame / bare repaint, scroll:     "
    "{{ratio xvfb BM_PresentedScroll presented_per_bare}}\n"
    "on Xvfb, switch / QToolBox, slide presented:         "
    "{{ratio xvfb BM_SwitchAgainstQToolBox presented_per_qtoolbox}}\n"
    "on Xvfb, switch / QToolBox, frames not presented:    "
    "{{ratio xvfb BM_SwitchAgainstQToolBox final_per_qtoolbox}}\n";

}  // namespace

int main(int argc, char** argv) {
    QString offscreenPath, xvfbPath, templatePath, out;
    bool bStrict = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Maps each option that takes a value to the string it fills; --strict takes no value and
        // maps to nullptr.
        QString* target = arg == "--offscreen"  ? &offscreenPath
                          : arg == "--xvfb"     ? &xvfbPath
                          : arg == "--template" ? &templatePath
                          : arg == "--out"      ? &out
                                                : nullptr;
        if (arg == "--strict") {
            bStrict = true;
        } else if (target != nullptr && i + 1 < argc) {
            *target = QString::fromLocal8Bit(argv[++i]);
        } else {
            return Usage();
        }
    }
    // Only the Xvfb run may be left out; the other three options are required.
    if (offscreenPath.isEmpty() || templatePath.isEmpty() || out.isEmpty()) return Usage();
    // The platform is set before QGuiApplication is built, so the report runs without a display
    // while still having what QPainter text needs for the charts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const std::optional<tavrel::bench::BenchResults> offscreen =
        tavrel::bench::BenchResults::Load(offscreenPath);
    if (!offscreen) {
        std::fprintf(stderr, "tavrel-bench-report: cannot read %s\n", qPrintable(offscreenPath));
        return 1;
    }
    std::optional<tavrel::bench::BenchResults> xvfb;
    // The assignment inside the condition stores the loaded run in xvfb and fails when Load gives
    // nullopt.
    if (!xvfbPath.isEmpty() && !(xvfb = tavrel::bench::BenchResults::Load(xvfbPath))) {
        std::fprintf(stderr, "tavrel-bench-report: cannot read %s\n", qPrintable(xvfbPath));
        return 1;
    }
    QFile templateFile(templatePath);
    if (!templateFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "tavrel-bench-report: cannot read %s\n", qPrintable(templatePath));
        return 1;
    }
    // The document holds pointers into the two optionals, so they must outlive it; a missing Xvfb
    // run is passed as nullptr.
    tavrel::bench::PerformanceDoc doc(&*offscreen, xvfb ? &*xvfb : nullptr);
    const std::string text = doc.Fill(templateFile.readAll().toStdString());
    QFile written(out + "/performance.md");
    // A short write counts as a failure, the same as a failed open.
    if (!written.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        written.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size())) {
        std::fprintf(stderr, "tavrel-bench-report: cannot write %s\n",
                     qPrintable(written.fileName()));
        return 1;
    }
    written.close();
    const bool bCharts = doc.SaveCharts(out);
    const std::vector<std::string> problems = doc.Problems();

    // Problems were already taken from doc above; whatever this second document collects while
    // filling the headlines is never read.
    tavrel::bench::PerformanceDoc headlines(&*offscreen, xvfb ? &*xvfb : nullptr);
    std::printf("%s", headlines.Fill(kHeadlines).c_str());
    if (xvfb) std::printf("%s", headlines.Fill(kXvfbHeadlines).c_str());
    // The file names printed here are fixed and are not checked against what SaveCharts wrote.
    std::printf("written: %s/performance.md, slide-time.png, load-time.png\n", qPrintable(out));
    for (const std::string& problem : problems)
        std::fprintf(stderr, "tavrel-bench-report: %s\n", problem.c_str());
    if (!bCharts) std::fprintf(stderr, "tavrel-bench-report: a chart had nothing to draw\n");
    // Problems and empty charts are always printed, but they turn into exit code 1 only under
    // --strict.
    return bStrict && (!problems.empty() || !bCharts) ? 1 : 0;
}
