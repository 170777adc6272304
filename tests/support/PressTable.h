#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "items/PressStep.h"

namespace tavrel::testing {

// One row of a press-feedback table as a header writes it: the states and presses it holds for
// (a condition column or an "any" widened to a list), the event, and what it leaves. nullopt
// after the event reads "unchanged"; a drawn look of nullopt reads "nothing".
struct PressRow {
    std::vector<int32_t> states;
    int16_t event;
    bool bInside;
    std::vector<bool> pressed;
    std::optional<int16_t> drawn;
    std::optional<int32_t> stateAfter;
    std::optional<bool> bPressedAfter;
};

using PressTransition = std::function<PressStep(int32_t, bool, int16_t, bool)>;

// Walks every row against the transition function, and checks that the rows together cover each
// state, event, side and press exactly once: a table with a gap or an overlap fails here.
inline void WalkPressTable(const std::vector<PressRow>& rows, const PressTransition& transition,
                           const std::vector<int32_t>& allStates,
                           const std::vector<int16_t>& allEvents) {
    std::map<std::tuple<int32_t, int16_t, bool, bool>, int> covered;
    for (size_t r = 0; r < rows.size(); ++r) {
        const PressRow& row = rows[r];
        for (const int32_t state : row.states) {
            for (const bool bPressed : row.pressed) {
                ++covered[{state, row.event, row.bInside, bPressed}];
                const PressStep expected{row.stateAfter.value_or(state),
                                         row.bPressedAfter.value_or(bPressed), row.drawn};
                const PressStep step = transition(state, bPressed, row.event, row.bInside);
                const std::string where = "row " + std::to_string(r + 1) + ": state " +
                                          std::to_string(state) + (bPressed ? ", pressed" : "");
                EXPECT_EQ(step.Draw, expected.Draw) << where;
                EXPECT_EQ(step.State, expected.State) << where;
                EXPECT_EQ(step.Pressed, expected.Pressed) << where;
            }
        }
    }
    for (const int32_t state : allStates)
        for (const int16_t event : allEvents)
            for (const bool bInside : {false, true})
                for (const bool bPressed : {false, true})
                    EXPECT_EQ((covered[{state, event, bInside, bPressed}]), 1)
                        << "state " << state << ", event " << event
                        << (bInside ? " inside" : " outside") << (bPressed ? ", pressed" : "");
}

}  // namespace tavrel::testing
