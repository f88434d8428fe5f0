/*
 * Checks when the events of animation states fire and what happens when they switch, destroy or
 * fail. The fixture registers the probe's actions, adds the controller and makes an Owner with a
 * Child, whose probes both write to one shared list of calls. A test then plays a state, moves the
 * simulated clock forward and compares that list. The time in each line is that of the frame in
 * which the event ran.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/content/component_registry.h"
#include "engine/graphics/animation_parser.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/animator_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "support/simulation.h"

namespace {

// Writes "<engine ms> <object> <argument>" for every call; the other actions act on its own object.
class EventProbe : public engine::Component {
public:
    // Borrowed from the fixture, which sets it right after adding the component. Hit follows it
    // without a check, so it must be set before an event can reach the probe.
    std::vector<std::string>* calls = nullptr;

    void Hit(std::string argument) {
        // The clock counts microseconds, so dividing by 1000 gives the milliseconds that the tests
        // compare.
        calls->push_back(std::to_string(engine().clock().now() / 1000) + " " + object().name() + " " +
                         argument);
    }
    void Rest() { object().get_component<engine::Animator>()->play("Idle"); }
    // Destroys the object that holds both this probe and the animator calling it, so nothing may
    // use either of them after this call.
    void Vanish() { engine().destroy_now(object()); }
    void Throw() { throw std::runtime_error("probe failed"); }
};

// Idle loops quietly; every other state is one case of the tests below.
constexpr const char* events_controller = R"({
  "name": "Events", "defaultState": "Idle",
  "states": [
    {"name": "Idle", "loop": true, "length": 1},
    {"name": "Once", "length": 0.5, "next": "Idle", "events": [
      {"time": 0.25, "component": "EventProbe", "action": "Hit", "argument": "b"},
      {"time": 0, "component": "EventProbe", "action": "Hit", "argument": "a"},
      {"time": 0.25, "component": "EventProbe", "action": "Hit", "argument": "c"},
      {"time": 0.5, "component": "EventProbe", "action": "Hit", "argument": "end"}]},
    {"name": "Loop", "loop": true, "length": 0.3, "events": [
      {"time": 0, "component": "EventProbe", "action": "Hit", "argument": "start"},
      {"time": 0.1, "target": "Child", "component": "EventProbe", "action": "Hit", "argument": "child"}]},
    {"name": "Hold", "length": 0.2, "events": [
      {"time": 0.2, "component": "EventProbe", "action": "Hit", "argument": "held"}]},
    {"name": "Switch", "length": 1, "next": "Idle", "events": [
      {"time": 0.1, "component": "EventProbe", "action": "Rest"},
      {"time": 0.1, "component": "EventProbe", "action": "Hit", "argument": "after"}]},
    {"name": "Vanish", "length": 1, "events": [
      {"time": 0.1, "component": "EventProbe", "action": "Vanish"},
      {"time": 0.1, "component": "EventProbe", "action": "Hit", "argument": "after"}]},
    {"name": "Faults", "length": 1, "events": [
      {"time": 0.1, "component": "EventProbe", "action": "Throw"},
      {"time": 0.1, "component": "EventProbe", "action": "Hit", "argument": "still"},
      {"time": 0.2, "component": "Missing", "action": "Hit"},
      {"time": 0.2, "target": "Nowhere", "component": "EventProbe", "action": "Hit"},
      {"time": 0.3, "component": "EventProbe", "action": "Hit", "argument": "last"}]}
  ]})";

// 100 frames a second: 10 ms frames.
class AnimatorEventsTest : public ::testing::Test {
protected:
    AnimatorEventsTest() : sim_({.fps = 100}) {
        engine()
            .registry()
            .add<EventProbe>("EventProbe")
            .action("Hit", &EventProbe::Hit)
            .action("Rest", &EventProbe::Rest)
            .action("Vanish", &EventProbe::Vanish)
            .action("Throw", &EventProbe::Throw);
        engine().animations().add(
            engine::parse_controller(nlohmann::json::parse(events_controller), "events.json", "Events"));
        engine::SceneObject& owner = sim_.make_object("Owner");
        owner.add_component<EventProbe>().calls = &calls_;
        owner.create_child("Child").add_component<EventProbe>().calls = &calls_;
        animator_ = &owner.add_component<engine::Animator>();
        animator_->set_controller({"Events"});
        // Idle, the default state, has no events, so the list is still empty when a test begins.
        sim_.advance_frames(1);  // now 10 ms
    }
    engine::Engine& engine() { return sim_.engine(); }

    tapland::testing::Simulation sim_;
    std::vector<std::string> calls_;
    engine::Animator* animator_ = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(AnimatorEventsTest, FireOnceEachInTimeOrderAsPlayTimeReachesThem) {
    // Played between frames: the next frame counts 10 ms of it, so time t falls at 10 ms + t.
    animator_->play("Once");
    sim_.advance_ms(1000);
    // The controller lists b before a, so the order comes from the times; b and c share 0.25 and
    // keep their order in the file. Time 0 shows as 20 because the first frame after play ends
    // there. The event at 0.5, the state's full length, still fires before Idle takes over.
    EXPECT_EQ(calls_, (Calls{"20 Owner a", "260 Owner b", "260 Owner c", "510 Owner end"}));
    EXPECT_EQ(animator_->current_state(), "Idle");
}

TEST_F(AnimatorEventsTest, FireAgainOnEveryLoopAndReachTheirTarget) {
    animator_->play("Loop");
    sim_.advance_ms(640);
    // Passes of 0.3 s start at 10, 310 and 610 ms, the first seen in the frame at 20. The clock
    // stops at 650, before the third pass reaches its child event at 710.
    EXPECT_EQ(calls_, (Calls{"20 Owner start", "110 Child child", "310 Owner start", "410 Child child",
                             "610 Owner start"}));
}

TEST_F(AnimatorEventsTest, FireForEveryPassThatOneFrameCovers) {
    animator_->set_speed(100);  // one 10 ms frame plays 1 s: three passes and a third of a fourth
    animator_->play("Loop");
    sim_.advance_frames(1);
    // Passes start at 0, 0.3, 0.6 and 0.9 s of play time. The fourth child event falls at 0.9 +
    // 0.1 = 1.0, exactly where the frame ends, and still counts.
    EXPECT_EQ(calls_, (Calls{"20 Owner start", "20 Child child", "20 Owner start", "20 Child child",
                             "20 Owner start", "20 Child child", "20 Owner start", "20 Child child"}));
}

TEST_F(AnimatorEventsTest, AnEventAtTheEndOfAHeldStateFiresOnce) {
    animator_->play("Hold");
    // Three times the state's length: Hold has no next state and stays at its end, where the event
    // must not fire again with each frame.
    sim_.advance_ms(600);
    EXPECT_EQ(calls_, (Calls{"210 Owner held"}));
}

TEST_F(AnimatorEventsTest, AnEventThatSwitchesTheStateEndsTheOldStatesEvents) {
    animator_->play("Switch");
    sim_.advance_ms(1500);
    // "after" has the same time as the switch and comes behind it in the file, so it was already
    // due when Rest left the state, and is dropped.
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(animator_->current_state(), "Idle");
}

TEST_F(AnimatorEventsTest, AnEventThatDestroysItsAnimatorStopsSafely) {
    animator_->play("Vanish");
    sim_.advance_ms(300);
    // The animator went with its owner, so animator_ must not be used from here on; the test looks
    // for the object by name instead.
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(engine().find("Owner"), nullptr);
}

TEST_F(AnimatorEventsTest, FaultyEventsAreLoggedAndTheRestStillFire) {
    animator_->play("Faults");
    sim_.advance_ms(500);
    // A fault costs only its own event: "still" shares its time with the throwing one, and "last"
    // comes after two events whose component or target cannot be found.
    EXPECT_EQ(calls_, (Calls{"110 Owner still", "310 Owner last"}));
    EXPECT_TRUE(sim_.log_contains("probe failed"));
    EXPECT_TRUE(sim_.log_contains("Missing.Hit"));
    EXPECT_TRUE(sim_.log_contains("Nowhere"));
}

TEST_F(AnimatorEventsTest, AStoppedAnimatorFiresNothing) {
    animator_->play("Once");
    // Set before the first frame, so play time stays at 0 and only the event at 0 is reached.
    animator_->set_speed(0);
    sim_.advance_ms(300);
    EXPECT_EQ(calls_, (Calls{"20 Owner a"}));  // time 0 is reached at once
    animator_->set_enabled(false);
    // With the speed back to normal, being disabled is the only thing left that holds back the
    // events at 0.25 and 0.5.
    animator_->set_speed(1);
    sim_.advance_ms(600);
    EXPECT_EQ(calls_, (Calls{"20 Owner a"}));
}

}  // namespace
