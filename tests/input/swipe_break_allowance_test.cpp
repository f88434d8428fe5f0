#include "input/swipe_break_allowance.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/touch_inspector.h"

#include "support/simulation.h"

namespace {

// "OnTouch Began", "OnSwipe Ended", ... from the trace, skipping the moving updates.
std::vector<std::string> callbacks(const tapland::testing::Simulation& sim) {
    std::vector<std::string> out;
    for (auto& line : sim.trace_of("touch"))
        if (line["callback"] != "OnSwipeMoving")
            out.push_back(line["callback"].get<std::string>() + " " + line["phase"].get<std::string>());
    return out;
}

TEST(SwipeBreakAllowance, AShortLiftContinuesTheSwipeAndALongOneEndsIt) {
    tapland::testing::Simulation sim;  // 60 fps: 16 ms of countdown per frame
    auto& o = sim.make_object("Input");
    o.add_component<tapland::TouchInspector>();
    o.add_component<tapland::SwipeBreakAllowance>().DelayInMs = 100;

    sim.touch_down(0, {100, 100});
    sim.touch_move(0, {200, 100});
    sim.touch_move(0, {300, 100});
    sim.touch_up(0, {300, 100});
    sim.advance_frames(2);
    sim.touch_down(0, {300, 100});  // back within the allowance: not a new touch
    sim.touch_move(0, {400, 100});
    sim.touch_up(0, {400, 100});
    EXPECT_EQ(callbacks(sim), (std::vector<std::string>{"OnTouch Began"}));
    EXPECT_FALSE(sim.log_contains("End"));

    sim.advance_ms(120);
    EXPECT_EQ(callbacks(sim), (std::vector<std::string>{"OnTouch Began", "OnSwipe Ended", "OnTouch Ended"}));
    EXPECT_TRUE(sim.log_contains("End"));
    auto lines = sim.trace_of("touch");
    EXPECT_EQ(lines.back()["direction"], "Right");
}

}  // namespace
