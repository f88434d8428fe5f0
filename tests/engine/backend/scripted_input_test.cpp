/*
 * Checks how a text script of timed input becomes a list of actions, and how those actions reach
 * the engine as touches. The first two tests call only the parser. The other two give parsed
 * actions to a HeadlessLoop, run it frame by frame and read the touch list of the same simulated
 * engine after each frame.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/headless/input_script.h"

#include "support/simulation.h"

namespace {

using engine::ScriptVerb;

TEST(InputScript, ParsesEveryActionSortedByTime) {
    // The lines are out of time order on purpose. The two at 3 seconds check that equal times keep
    // their script order, tap-object before back.
    auto actions = engine::parse_input_script(
        "# a comment\n"
        "1.5 up 2 30 40\n"
        "0.25 down 2 10 20   # trailing comment\n"
        "\n"
        "2 swipe 0 0 100 0 0.5\n"
        "3 tap-object Big Cow\n"
        "3 back\n"
        "4 inspect Canvas/Sound Button\n"
        "0.5 mouse-down 5 6\n",
        "script.txt");
    // Nine lines give seven actions, since the comment line and the blank line yield none.
    ASSERT_EQ(actions.size(), 7u);
    EXPECT_EQ(actions[0].verb, ScriptVerb::Down);
    // Scripts give seconds and actions hold microseconds, so 0.25 becomes 250000.
    EXPECT_EQ(actions[0].time, 250000);
    EXPECT_EQ(actions[0].finger, 2);
    EXPECT_EQ(actions[0].from, (engine::Vec2{10, 20}));
    EXPECT_EQ(actions[1].verb, ScriptVerb::MouseDown);
    EXPECT_EQ(actions[3].verb, ScriptVerb::Swipe);
    EXPECT_DOUBLE_EQ(actions[3].seconds, 0.5);
    // The name runs to the end of the line, so it may contain spaces.
    EXPECT_EQ(actions[4].name, "Big Cow");
    EXPECT_EQ(actions[5].verb, ScriptVerb::Back);
    EXPECT_EQ(actions[6].verb, ScriptVerb::Inspect);
    EXPECT_EQ(actions[6].name, "Canvas/Sound Button");
}

TEST(InputScript, BadLinesNameTheLineAndTheProblem) {
    struct Case {
        const char* line;
        const char* problem;
    };
    const Case cases[] = {
        {"x tap 1 2", "bad time 'x'"},
        {"1 hop 1 2", "unknown action 'hop'"},
        {"1 tap 1", "missing y"},
        {"1 down -1 1 2", "finger must be"},
        {"1 tap 1 2 3", "unexpected '3'"},
        {"-1 tap 1 2", "must not be negative"},
        {"1 tap-object", "missing object name"},
        {"1 inspect", "missing object name"},
        {"1 swipe 0 0 1 1 -2", "seconds must not be negative"},
        // Far past any run: the clock would overflow.
        {"1e300 tap 1 2", "time must be at most 10000000 seconds"},
        {"1 swipe 0 0 1 1 1e300", "swipe seconds must be at most 10000000 seconds"},
        {"1 tap 1e300 2", "bad x"},
    };
    for (const auto& c : cases) {
        try {
            engine::parse_input_script(std::string("\n") + c.line, "in.txt");
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const engine::ScriptError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("in.txt:2"), std::string::npos) << m;
            EXPECT_NE(m.find(c.problem), std::string::npos) << m;
        }
    }
}

TEST(ScriptedInput, OnePhasePerFingerPerFrameAndHeldFingersAreStationary) {
    tapland::testing::Simulation sim;
    engine::HeadlessLoop loop(sim.engine(), 60);
    // All three actions are due at time 0, but finger 1 cannot go down and up in one frame, so its
    // lift waits for the second. Finger 2 is not held back by that: it goes down in the first
    // frame, though its line comes after the postponed one.
    loop.input().add_all(engine::parse_input_script("0 down 1 10 10\n0 up 1 10 10\n0 down 2 50 50\n", "s"));
    std::vector<std::vector<engine::TouchPoint>> frames;
    for (int i = 0; i < 3; ++i) {
        loop.run_frame();
        frames.push_back(sim.engine().input().touches());
    }
    ASSERT_EQ(frames[0].size(), 2u);
    EXPECT_EQ(frames[0][0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(frames[0][1].phase, engine::TouchPhase::Began);
    ASSERT_EQ(frames[1].size(), 2u);
    EXPECT_EQ(frames[1][0].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(frames[1][1].phase, engine::TouchPhase::Stationary);
    // Finger 1 was reported as ended in the frame before, so only finger 2 is left.
    ASSERT_EQ(frames[2].size(), 1u);
    EXPECT_EQ(frames[2][0].finger_id, 2);
}

TEST(ScriptedInput, ASwipeMovesEveryFrameAndLiftsAtTheEnd) {
    tapland::testing::Simulation sim;
    engine::HeadlessLoop loop(sim.engine(), 50);  // 20 ms frames
    // 0.1 seconds at 20 ms a frame is five steps, so 100 px are covered 20 px at a time.
    loop.input().add_all(engine::parse_input_script("0 swipe 0 0 100 0 0.1\n", "s"));
    std::vector<engine::TouchPoint> seen;
    // The empty check comes first because back() needs an element. The limit of 20 inside the loop
    // ends the test if the lift never comes.
    while (seen.empty() || seen.back().phase != engine::TouchPhase::Ended) {
        loop.run_frame();
        ASSERT_EQ(sim.engine().input().touches().size(), 1u);
        seen.push_back(sim.engine().input().touches()[0]);
        ASSERT_LT(seen.size(), 20u);
    }
    ASSERT_EQ(seen.size(), 7u);  // down, five moves of 20 px, up
    EXPECT_EQ(seen[0].phase, engine::TouchPhase::Began);
    EXPECT_FLOAT_EQ(seen[1].position.x, 20);
    EXPECT_FLOAT_EQ(seen[5].position.x, 100);
    // The lift is reported where the last move ended, not one step further.
    EXPECT_FLOAT_EQ(seen[6].position.x, 100);
}

}  // namespace
