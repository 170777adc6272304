#include <gtest/gtest.h>

#include <functional>

#include "control/Automation.h"
#include "platform/host/PropertyBag.h"
#include "support/ControlFixture.h"
#include "support/MemoryBag.h"

namespace tavrel {
namespace {

using testing::MemoryBag;
using testing::RecordingEvents;
using testing::RecordingHost;

// A control in a state that makes steps of its operations fail.
struct Hostile {
    const char* sState;
    std::function<void(Tavrel&, RecordingHost&)> make;
};

const Hostile kStates[] = {
    {"never created", [](Tavrel&, RecordingHost&) {}},
    {"destroyed",
     [](Tavrel& c, RecordingHost&) {
         c.OnCreate();
         c.InitDefaults();
         c.OnDestroy();
     }},
    {"no menus",
     [](Tavrel& c, RecordingHost&) {
         c.OnCreate();
         c.InitDefaults();
         c.MenusMax(0);
     }},
    {"a cursor on nothing, on a host that refuses",
     [](Tavrel& c, RecordingHost& host) {
         host.bHasWidth = false;
         host.bAcceptsParent = false;
         c.OnCreate();
         c.InitDefaults();
         c.MenuCur(9);
         c.MenuItemCur(0);
     }},
    {"a client area larger than any surface",
     [](Tavrel& c, RecordingHost& host) {
         c.OnCreate();
         c.InitDefaults();
         host.lClientWidth = INT32_MAX;
         host.lClientHeight = INT32_MAX;
     }},
};

// Every call a host makes into the control, but for the automation members, which follow.
const std::pair<const char*, std::function<void(Tavrel&)>> kEntryPoints[] = {
    {"OnCreate", [](Tavrel& c) { c.OnCreate(); }},
    {"InitDefaults", [](Tavrel& c) { c.InitDefaults(); }},
    {"OnResize", [](Tavrel& c) { c.OnResize(); }},
    {"OnShow", [](Tavrel& c) { (void)c.OnShow(); }},
    {"OnPaint", [](Tavrel& c) { c.OnPaint(); }},
    {"OnSurfacePaint", [](Tavrel& c) { c.OnSurfacePaint(); }},
    {"OnDownloadComplete", [](Tavrel& c) { c.OnDownloadComplete("1,1", Picture(), "x"); }},
    {"OnCacheResize", [](Tavrel& c) { (void)c.OnCacheResize(); }},
    {"OnSurfaceMouseDown", [](Tavrel& c) { c.OnSurfaceMouseDown(1, 0, 60, 45); }},
    {"OnSurfaceMouseMove", [](Tavrel& c) { c.OnSurfaceMouseMove(0, 0, 60, 45); }},
    {"OnSurfaceMouseUp", [](Tavrel& c) { c.OnSurfaceMouseUp(1, 0, 60, 45); }},
    {"OnSurfaceDblClick", [](Tavrel& c) { c.OnSurfaceDblClick(); }},
    {"SaveSettings",
     [](Tavrel& c) {
         MemoryBag bag;
         c.SaveSettings(bag);
     }},
    {"LoadSettings",
     [](Tavrel& c) {
         MemoryBag bag;
         c.LoadSettings(bag);
     }},
    {"MenuItemCaption get", [](Tavrel& c) { (void)c.MenuItemCaption(); }},
    {"MenuItemPictureURL", [](Tavrel& c) { c.MenuItemPictureURL("file:///nowhere.png"); }},
    {"Shown", [](Tavrel& c) { (void)c.Shown(); }},
    {"OnDestroy", [](Tavrel& c) { c.OnDestroy(); }},
};

// A value of the type a property takes, one that its setter accepts where there is room for it.
Variant SampleOf(AutomationMember::Type type) {
    switch (type) {
        case AutomationMember::Type::Int16:
            return int16_t{1};
        case AutomationMember::Type::Int32:
            return int32_t{2};
        case AutomationMember::Type::Bool:
            return true;
        case AutomationMember::Type::Picture:
            return Picture(PixelImage{2, 2, std::vector<uint32_t>(4, 0xFF0000FFu)});
        default:
            return std::string("Inbox");
    }
}

// A failing step ends as a skipped step or a reported Failure, never as an exception that would
// reach the host's event loop; and the states above do make steps fail, as the trace shows.
TEST(EntryPointsTest, NoStepFailureEscapesAnEntryPoint) {
    TraceSkippedSteps(true);
    for (const Hostile& state : kStates) {
        ::testing::internal::CaptureStderr();
        for (const auto& [sEntry, enter] : kEntryPoints) {
            RecordingHost host;
            RecordingEvents events;
            Tavrel control(host, events, qt::MakeSurface(120, 300), qt::MakeSurface(120, 69));
            host.onResize = [&] { control.OnResize(); };
            EXPECT_NO_THROW({
                state.make(control, host);
                enter(control);
                control.OnPaint();
            }) << sEntry
               << ", " << state.sState;
        }
        const std::string trace = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(trace.find("tavrel: skipped a step"), std::string::npos) << state.sState;
    }
    TraceSkippedSteps(false);
}

}  // namespace
}  // namespace tavrel
