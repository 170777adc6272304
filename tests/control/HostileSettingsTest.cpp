/*
 * Feeds malformed, out-of-range and oversized settings text into a fresh control and checks that
 * loading still ends in a usable bar, within time and memory bounds. Entry and File build the JSON
 * text. LoadAndPaint parses it, runs it through LoadedBar (create, load, resize, paint) and saves
 * it back, recording whether it opened, the menu count, the first menu's item count and the
 * elapsed time. The memory test runs the load in a forked child under an address-space limit. The
 * child reports its counts and peak growth through a pipe, so the limit never touches the test
 * runner.
 */
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "control/Tavrel.h"
#include "platform/host/NullHost.h"
#include "platform/qt/QtSurfaces.h"
#include "platform/qt/SettingsFile.h"
#include "support/ControlAccess.h"
#include "support/IconFiles.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// The value goes in verbatim, so the caller quotes text values itself; key and type are quoted but
// not escaped. For example, Entry("MenusMax", "int32", "6") gives {"key": "MenusMax", "type":
// "int32", "value": 6}.
std::string Entry(const std::string& key, const std::string& type, const std::string& value) {
    return "{\"key\": \"" + key + "\", \"type\": \"" + type + "\", \"value\": " + value + "}";
}

std::string File(const std::vector<std::string>& entries) {
    std::string values;
    // The separator is added only before the second and later entries; an empty list gives
    // "values": [].
    for (const std::string& e : entries) values += (values.empty() ? "" : ",\n") + e;
    return "{\"format\": \"tavrel-settings\", \"version\": 1, \"values\": [" + values + "]}";
}

// A fresh control with the settings loaded, sized and painted, as a form first shows it.
struct LoadedBar {
    // The settings are loaded after OnCreate and before the first resize and paint, with no
    // InitDefaults. A bad value must therefore survive the whole path a form takes when it first
    // shows the control.
    explicit LoadedBar(PropertyBag& settings) {
        control.OnCreate();
        control.LoadSettings(settings);
        control.OnResize();
        control.OnPaint();
    }
    // The host and events are declared before the control so that they are constructed first,
    // since members initialise in declaration order and the control is given them at construction.
    NullHost host;
    TavrelEvents events;
    Tavrel control{host, events, qt::MakeSurface(120, 300), qt::MakeSurface(120, 69)};
};

// Loads the text into a fresh control, paints it and saves it again; how long it took.
struct Outcome {
    bool bOpened = false;
    // Both counts stay -1 when the file does not open, and itemsOfFirst also stays -1 when there
    // is no menu.
    int32_t menus = -1;
    int32_t itemsOfFirst = -1;
    double seconds = 0;
};

Outcome LoadAndPaint(const std::string& text) {
    // The clock starts before parsing, so a parser that stalls on deeply nested input counts
    // against the 30-second limit below.
    const auto start = std::chrono::steady_clock::now();
    Outcome outcome;
    auto file = qt::SettingsFile::FromText(text, "hostile.json");
    if (!file.IsError()) {
        outcome.bOpened = true;
        LoadedBar bar(file.Value());
        Tavrel& control = bar.control;
        outcome.menus = testing::MenusOf(control)->Count();
        // Item(1) is asked for only when at least one menu exists.
        outcome.itemsOfFirst = testing::MenusOf(control)->Count()
                                   ? testing::MenusOf(control)->Item(1)->MenuItemCount()
                                   : -1;
        // Saving into a fresh file exercises writing back whatever state the load left behind.
        qt::SettingsFile again;
        control.SaveSettings(again);
    }
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}

// Each case gives the menu count the load leaves. Only an int16 of 6 and the text "3" take effect.
// Values outside 0 to 6, fractions, booleans, null and a quoted number typed int32 all leave the
// count at zero, as for an unloaded control.
TEST(HostileSettingsTest, CountsOutOfRangeOrOfTheWrongType) {
    const struct Case {
        const char* value;
        const char* type;
        int32_t menus;  // what loading leaves
    } cases[] = {
        {"-1", "int32", 0},         {"7", "int32", 0},    {"11", "int32", 0},
        {"2147483647", "int32", 0}, {"\"x\"", "text", 0}, {"\"3\"", "text", 3},
        {"true", "boolean", 0},     {"3.5", "int32", 0},  {"\"3\"", "int32", 0},
        {"null", "picture", 0},     {"6", "int16", 6},
    };
    for (const Case& c : cases) {
        const Outcome o = LoadAndPaint(File({Entry("MenusMax", c.type, c.value)}));
        ASSERT_TRUE(o.bOpened) << c.value;
        EXPECT_EQ(o.menus, c.menus) << c.type << " " << c.value;
    }
    // With one menu loaded, each of these item counts is refused (-1 and 11 lie outside 0 to 10,
    // 2147483647 is far above, "many" is no number). The single item created with the menu
    // therefore stays.
    for (const char* items : {"-1", "11", "2147483647", "\"many\""}) {
        const Outcome o = LoadAndPaint(
            File({Entry("MenusMax", "int32", "1"), Entry("MenuItemsMax1", "int32", items)}));
        EXPECT_EQ(o.itemsOfFirst, 1) << items << ": the setter refuses it and the first item stays";
    }
}

TEST(HostileSettingsTest, HugeValuesManyKeysAndBrokenFilesStayBounded) {
    // One real entry followed by 10,000 keys that nothing reads, so the load must pass over
    // unknown keys in bounded time.
    std::vector<std::string> many{Entry("MenusMax", "int32", "2")};
    for (int i = 0; i < 10000; ++i)
        many.push_back(Entry("Key" + std::to_string(i), "text", "\"v\""));
    // 5000 nested brackets and no object: text the parser is expected to refuse rather than open.
    std::string nested(5000, '[');
    nested += std::string(5000, ']');
    const struct Case {
        const char* name;
        std::string text;
        bool bOpens;
    } cases[] = {
        {"a 10 MB caption",
         File({Entry("MenusMax", "int32", "1"),
               Entry("MenuCaption1", "text", "\"" + std::string(10 << 20, 'W') + "\"")}),
         true},
        {"10,000 keys", File(many), true},
        {"deeply nested", nested, false},
        {"deeply nested values", File({Entry("MenusMax", "int32", nested)}), false},
        {"empty", "", false},
        {"zeros", std::string(4096, '\0'), false},
        {"not base64",
         File({Entry("MenusMax", "int32", "1"), Entry("MenuItemIcon11", "picture", "\"***\"")}),
         true},
        {"not a PNG",
         File({Entry("MenusMax", "int32", "1"),
               Entry("MenuItemIcon11", "picture", "\"R0lGODlhAQABAAAAACw=\"")}),
         true},
        // A PNG that claims 100,000 x 100,000 pixels.
        {"a huge PNG",
         File({Entry("MenusMax", "int32", "1"),
               Entry("MenuItemIcon11", "picture",
                     "\"iVBORw0KGgoAAAANSUhEUgABhqAAAYagCAYAAAAJnRMbAAAAAElEQVQ=\"")}),
         true},
    };
    // Every case must finish within 30 seconds. Any case that opens must still have at least one
    // menu, so a broken caption or picture does not undo MenusMax.
    for (const Case& c : cases) {
        const Outcome o = LoadAndPaint(c.text);
        EXPECT_EQ(o.bOpened, c.bOpens) << c.name;
        EXPECT_LT(o.seconds, 30) << c.name;
        if (c.bOpens) EXPECT_GE(o.menus, 1) << c.name;
    }
}

// AddressSanitizer reserves terabytes of address space and keeps freed memory in quarantine: a
// build with it can neither live under an address-space limit nor show our own peak.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsOurOwn = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryIsOurOwn = false;
#else
// Without a sanitizer, both the address-space limit and the peak check below apply.
constexpr bool kMemoryIsOurOwn = true;
#endif
#else
constexpr bool kMemoryIsOurOwn = true;
#endif

// A field of /proc/self/status, in KiB.
int64_t StatusKiB(const char* field) {
    // Finds the line that starts with the field, such as "VmHWM:   123456 kB". stoll skips the
    // spaces after the name and stops at " kB", giving 123456. It returns -1 when no line matches.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field)) return std::stoll(line.substr(std::strlen(field)));
    return -1;
}

// The review's file: every item of a full bar holds a 4096 x 4096 picture (a few kilobytes of
// PNG each) and 16 keys nothing reads hold the same. It used to take 4 GB and end in bad_alloc.
// Loaded in a child process whose address space may grow by 1 GiB at most; the whole load, up to
// a painted bar, must fit in it, and its peak resident memory must grow by under 512 MiB.
TEST(HostileSettingsTest, AFileOfLargePicturesLoadsInBoundedMemory) {
    constexpr int64_t kAddressSpaceGrowth = int64_t{1} << 30;
    constexpr int64_t kPeakGrowthKiB = 512 * 1024;
    // Each picture is 4096 x 4096 = 16,777,216 pixels, 64 MiB at four bytes a pixel, so decoding
    // all 76 would take about 4.75 GiB, far past the 1 GiB limit.
    const std::string large = "\"" + testing::Base64(testing::BlankPng(4096, 4096)) + "\"";
    std::vector<std::string> entries{Entry("MenusMax", "int32", "6")};
    // Six menus of ten items each, every item with an icon keyed by menu and item number: 60
    // pictures the control reads, plus the 16 Unused keys.
    for (int m = 1; m <= 6; ++m) {
        entries.push_back(Entry("MenuItemsMax" + std::to_string(m), "int32", "10"));
        for (int i = 1; i <= 10; ++i)
            entries.push_back(
                Entry("MenuItemIcon" + std::to_string(m) + std::to_string(i), "picture", large));
    }
    for (int k = 1; k <= 16; ++k)
        entries.push_back(Entry("Unused" + std::to_string(k), "picture", large));
    // The process id in the name keeps concurrent runs from sharing one file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("tavrel-large-icons-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << File(entries);

    // The pipe carries a single line of text from the child to the parent.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        if (kMemoryIsOurOwn) {
            // The soft limit is the current VmSize (KiB times 1024, in bytes) plus 1 GiB; the hard
            // limit stays infinite.
            const rlimit limit{
                static_cast<rlim_t>(StatusKiB("VmSize:") * 1024 + kAddressSpaceGrowth),
                RLIM_INFINITY};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        // The peak is read before loading, so growth excludes what the forked copy of the runner
        // already touched.
        const int64_t peakBefore = StatusKiB("VmHWM:");
        auto file = qt::SettingsFile::Load(path.string());
        if (file.IsError()) {
            std::fprintf(stderr, "%s\n", file.Error().sReason.c_str());
            ::_exit(3);
        }
        LoadedBar bar(file.Value());
        Tavrel& control = bar.control;
        int decoded = 0;
        // Counts the item icons whose width equals kMaxKeptPictureSide, that is, the pictures
        // decoded and brought down to the kept size.
        for (int32_t m = 1; m <= testing::MenusOf(control)->Count(); ++m)
            for (int32_t i = 1; i <= testing::MenusOf(control)->Item(m)->MenuItemCount(); ++i)
                if (testing::MenusOf(control)->Item(m)->MenuItemItem(i)->Button().Width() ==
                    kMaxKeptPictureSide)
                    ++decoded;
        const int64_t growth = StatusKiB("VmHWM:") - peakBefore;
        char line[96];
        const int n =
            std::snprintf(line, sizeof line, "%d %zu %lld", decoded,
                          file.Value().UnreadValues().size(), static_cast<long long>(growth));
        (void)::write(report[1], line, static_cast<size_t>(n));
        control.OnDestroy();
        ::_exit(0);
    }
    ::close(report[1]);
    // The buffer is zeroed and at most 95 bytes are read, so the text stays terminated for sscanf.
    char line[96] = {};
    (void)::read(report[0], line, sizeof line - 1);
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The file is removed before any assertion can end the test, so a failure does not leave it
    // behind.
    std::filesystem::remove(path);
    // A load that aborts, for example on an uncaught allocation failure, shows up here as a signal
    // rather than an exit.
    ASSERT_TRUE(WIFEXITED(status)) << "the load died of signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    int decoded = 0;
    size_t unread = 0;
    long long growthKiB = 0;
    ASSERT_EQ(std::sscanf(line, "%d %zu %lld", &decoded, &unread, &growthKiB), 3) << line;
    // The number of 4096 x 4096 pictures that fit in the read budget, rounded down by integer
    // division.
    const int64_t fits = qt::SettingsFile::kMaxPicturePixelsRead / (int64_t{4096} * 4096);
    EXPECT_EQ(decoded, fits) << "the pictures within the budget, brought down to what is kept";
    // The expected count covers only the 60 item icons, so the 16 Unused pictures are not among
    // the values reported unread.
    EXPECT_EQ(unread, 60u - static_cast<size_t>(fits)) << "the rest are reported, not decoded";
    // The peak bound is checked only without a sanitizer; the growth is recorded as a test
    // property either way.
    if (kMemoryIsOurOwn) EXPECT_LT(growthKiB, kPeakGrowthKiB) << "peak resident growth, KiB";
    ::testing::Test::RecordProperty("peak_growth_kib", std::to_string(growthKiB));
}

}  // namespace
}  // namespace tavrel
