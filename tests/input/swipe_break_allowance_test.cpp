/*
 * Checks how a swipe survives a brief lift of the finger. Each test puts a TouchInspector and a
 * SwipeBreakAllowance with a 100 ms delay on one object, plays touches, and compares the begin and
 * end callbacks in the simulation's trace. After a lift the end is held back; it is reported when
 * the delay runs out or when a touch comes down too far away.
 */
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
    // Two frames use about 32 of the 100 ms, so the swipe is still held when the finger returns.
    sim.advance_frames(2);
    sim.touch_down(0, {300, 100});  // back within the allowance: not a new touch
    sim.touch_move(0, {400, 100});
    sim.touch_up(0, {400, 100});
    // The second lift is held as well, so neither of the two lifts has produced an end yet.
    EXPECT_EQ(callbacks(sim), (std::vector<std::string>{"OnTouch Began"}));
    EXPECT_FALSE(sim.log_contains("End"));

    // Longer than the whole delay, so the end must come out now: first the swipe's, then the
    // touch's.
    sim.advance_ms(120);
    EXPECT_EQ(callbacks(sim), (std::vector<std::string>{"OnTouch Began", "OnSwipe Ended", "OnTouch Ended"}));
    EXPECT_TRUE(sim.log_contains("End"));
    auto lines = sim.trace_of("touch");
    EXPECT_EQ(lines.back()["direction"], "Right");
}

}  // namespace

namespace {

TEST(SwipeBreakAllowance, ATouchFarFromTheLiftEndsTheHeldSwipeAndIsATouchOfItsOwn) {
    struct Case {
        const char* name;
        engine::Vec2 back;  // where the finger comes down during the hold
        std::vector<std::string> callbacks;
    };
    // The lift is at (300, 100). The near touch lands 30 pixels away, the far one 600 across and
    // 400 up.
    const Case cases[] = {
        {"near the lift: the same swipe", {330, 100}, {"OnTouch Began"}},
        {"far away: the swipe ends, a new touch begins",
         {900, 500},
         {"OnTouch Began", "OnSwipe Ended", "OnTouch Ended", "OnTouch Began"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new simulation per case keeps one case's trace out of the next.
        tapland::testing::Simulation sim;
        auto& o = sim.make_object("Input");
        o.add_component<tapland::TouchInspector>();
        o.add_component<tapland::SwipeBreakAllowance>().DelayInMs = 100;
        sim.touch_down(0, {100, 100});
        sim.touch_move(0, {200, 100});
        sim.touch_move(0, {300, 100});
        sim.touch_up(0, {300, 100});
        // It follows the lift with no extra frames between, so distance and not time decides the
        // outcome. In the far case the old swipe and touch end before the new touch begins.
        sim.touch_down(0, c.back);
        EXPECT_EQ(callbacks(sim), c.callbacks);
    }
}

}  // namespace
