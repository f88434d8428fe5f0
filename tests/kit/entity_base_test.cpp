/*
 * Taps creatures in a simulated scene and compares the timeline of animation states, bubbles and
 * sounds with the expected one: how long a reaction lasts, and what a further tap does meanwhile.
 * A typical test makes a creature, wakes the scene, notes the time `t`, taps, lets simulated time
 * pass and reads `Since(t)`. A tap takes 40 ms and the reaction starts at its lift, so timelines
 * begin at 40. Two subclasses replace the main reaction, to check the touch point, the busy flag
 * and failure.
 */
#include "kit/entity_base.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/waits.h"

#include "talk/creature_fixture.h"

namespace tapland::testing {
namespace {

using Lines = std::vector<std::string>;

class EntityBaseTest : public CreatureFixture {
protected:
    // The clip lengths, in seconds, decide the end times below: a reaction begun at 40 ends at 540
    // with moo and at 1040 with long_moo.
    EntityBaseTest() {
        AddClip("Sounds/moo", 0.5);
        AddClip("Sounds/long_moo", 1.0);
    }

    // Lines after `t`, with times relative to `t`.
    Lines Since(std::int64_t t) const {
        Lines lines;
        // Starting at `t + 1` leaves out what happened at `t` itself. Each line must open with its
        // time and a space: with `t` at 1000, "1040 Cow Main" turns into "40 Cow Main".
        for (const std::string& line : Timeline(t + 1))
            lines.push_back(std::to_string(std::stoll(line) - t) + line.substr(line.find(' ')));
        return lines;
    }
};

struct LengthCase {
    const char* name;
    int animationLengthInMs;
    const char* sound;
    Lines lines;
};

// The end is 40 plus the larger of the two lengths: max(2000, 500) gives 2040, max(300, 1000)
// gives 1040.
TEST_F(EntityBaseTest, ReactionLastsTheLongerOfSoundAndAnimationLength) {
    const LengthCase cases[] = {
        {"length longer than the sound",
         2000,
         "Sounds/moo",
         {"40 Cow Main", "40 sound Sounds/moo", "2040 Cow Empty"}},
        {"no length: the sound's end",
         0,
         "Sounds/moo",
         {"40 Cow Main", "40 sound Sounds/moo", "540 Cow Empty"}},
        {"sound longer than the length",
         300,
         "Sounds/long_moo",
         {"40 Cow Main", "40 sound Sounds/long_moo", "1040 Cow Empty"}},
        {"neither: at once", 0, "", {"40 Cow Main", "40 Cow Empty"}},
        {"a negative length counts as none", -100, "", {"40 Cow Main", "40 Cow Empty"}},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        EntityBase& cow = MakeCreature("Cow", {}, [&](EntityBase& e) {
            e.AnimationLengthInMs = c.animationLengthInMs;
            e.OnClickSound = {c.sound};
        });
        Wake();
        sim.advance_frames(1);
        const std::int64_t t = sim.now_ms();
        sim.tap_object("Cow");
        sim.advance_ms(2500);
        EXPECT_EQ(Since(t), c.lines);
        EXPECT_FALSE(cow.IsRunning);
        // The next case makes another Cow and taps it by name, so this one has to be gone at once.
        engine().destroy_now(cow.object());
    }
}

TEST_F(EntityBaseTest, SecondTapDuringAReactionIsIgnoredAndTheNextOneAfterItPlays) {
    EntityBase& cow = MakeCreature("Cow", {}, [](EntityBase& e) { e.OnClickSound = {"Sounds/moo"}; });
    AddBubble(cow, "cow", {3, 0, 0});
    Wake();
    const std::int64_t t = sim.now_ms();
    sim.tap_object("Cow");
    EXPECT_TRUE(cow.IsRunning);
    sim.advance_ms(200);
    sim.tap_object("Cow");  // at 280, inside the reaction
    sim.advance_ms(260);    // the reaction ends at 540
    EXPECT_FALSE(cow.IsRunning);
    sim.tap_object("Cow");  // lifts at 580
    sim.advance_ms(600);
    // The tap at 280 leaves no line, and the one at 580 starts state and sound again but does not
    // bring the bubble back within this time.
    EXPECT_EQ(Since(t),
              (Lines{"40 Cow/talkBubble In", "40 Cow Main", "40 sound Sounds/moo", "540 Cow/talkBubble Empty",
                     "540 Cow Empty", "580 Cow Main", "580 sound Sounds/moo", "1080 Cow Empty"}));
}

TEST_F(EntityBaseTest, BusyUntilTheBubbleIsShownEvenWhenTheAnimationIsShorter) {
    EntityBase& cow = MakeCreature("Cow");
    AddBubble(cow, "cow", {3, 0, 0});
    Wake();
    const std::int64_t t = sim.now_ms();
    sim.tap_object("Cow");
    sim.advance_ms(400);
    // The creature's own animation has no length and ends at 40, as it began; what holds
    // `IsRunning` until 540 is the bubble's 500 ms of coming in.
    EXPECT_TRUE(cow.IsRunning);
    sim.tap_object("Cow");  // lifts at 480: still busy
    EXPECT_TRUE(cow.IsRunning);
    sim.advance_ms(60);
    EXPECT_FALSE(cow.IsRunning);
    EXPECT_EQ(Since(t),
              (Lines{"40 Cow/talkBubble In", "40 Cow Main", "40 Cow Empty", "540 Cow/talkBubble Empty"}));
}

TEST_F(EntityBaseTest, TapLiftingOnTheShownBubbleIsTheBubbles) {
    EntityBase& cow = MakeCreature("Cow");
    TalkBubbleController& bubble = AddBubble(cow, "cow", {0, 0, 0});  // right over the creature
    Wake();
    bubble.Show().detach();
    sim.advance_ms(500);
    const std::int64_t t = sim.now_ms();
    sim.tap_object("Cow");
    EXPECT_FALSE(cow.IsRunning);
    EXPECT_EQ(Since(t), (Lines{"40 Cow/talkBubble Saying", "40 Cow/talkBubble Empty"}));
}

TEST_F(EntityBaseTest, HighPriorityObjectTakesTheTap) {
    for (const char* tag : {"highPriorityTouch", "highPriorityTouchShapes"}) {
        SCOPED_TRACE(tag);
        EntityBase& cow = MakeCreature("Cow");
        Wake();
        engine::SceneObject& lid = sim.make_object("Lid");
        lid.set_tag(tag);
        lid.add_component<engine::BoxCollider>();
        const std::int64_t t = sim.now_ms();
        sim.tap_object("Cow");
        EXPECT_FALSE(cow.IsRunning);
        EXPECT_TRUE(Since(t).empty());
        // A lid left over from the first round would take the tap in the second and hide whether
        // the other tag works.
        engine().destroy_now(lid);
        engine().destroy_now(cow.object());
    }
}

TEST_F(EntityBaseTest, ReplayGuardDropsOnlyTheSoundWhenReactionsMayOverlap) {
    MakeCreature("Cow", {}, [](EntityBase& e) {
        e.OnlyOneOnimationAtOnce = false;
        e.MinimumTimeDurationToReplayInMsec = 500;
        e.OnClickSound = {"Sounds/moo"};
    });
    Wake();
    const std::int64_t t = sim.now_ms();
    sim.tap_object("Cow");  // lifts at 40
    sim.advance_ms(260);
    sim.tap_object("Cow");  // lifts at 340: 300 ms later
    sim.advance_ms(160);
    sim.tap_object("Cow");  // lifts at 540: 500 ms after the sound
    sim.advance_ms(600);
    // The tap at 340 falls inside the 500 ms guard: its sound is dropped, which leaves that
    // reaction without length, so Main and Empty share one time. The Empty at 540 closes the first
    // reaction (40 + 500), not the third, which ends at 1040.
    EXPECT_EQ(Since(t), (Lines{"40 Cow Main", "40 sound Sounds/moo", "340 Cow Main", "340 Cow Empty",
                               "540 Cow Main", "540 sound Sounds/moo", "540 Cow Empty", "1040 Cow Empty"}));
}

TEST_F(EntityBaseTest, GuardIsReadWhenTheCreatureIsCreated) {
    EntityBase& cow = MakeCreature("Cow", {}, [](EntityBase& e) {
        e.OnlyOneOnimationAtOnce = false;
        e.OnClickSound = {"Sounds/moo"};
    });
    Wake();
    cow.MinimumTimeDurationToReplayInMsec = 5000;  // too late to reach the sound manager
    sim.tap_object("Cow");
    sim.advance_ms(100);
    sim.tap_object("Cow");
    // The taps lift 140 ms apart, so a guard of 5000 in force would have let just one sound
    // through.
    EXPECT_EQ(sim.trace_of("sound").size(), 2u);
}

TEST_F(EntityBaseTest, SwipesNeverStartAReaction) {
    EntityBase& cow = MakeCreature("Cow");
    Wake();
    const engine::Vec2 on = sim.screen_point_of("Cow");
    const engine::Vec2 away{on.x + 400, on.y};
    const std::int64_t t = sim.now_ms();
    // One swipe starts on the creature and lifts 400 to the side, the other starts there and lifts
    // on the creature; neither counts as a tap.
    sim.swipe(on, away, 0.3);
    sim.swipe(away, on, 0.3);
    sim.advance_frames(2);
    EXPECT_FALSE(cow.IsRunning);
    EXPECT_TRUE(Since(t).empty());
}

TEST_F(EntityBaseTest, DisabledCreatureIgnoresTapsAndDestroyedOneStopsCleanly) {
    EntityBase& cow = MakeCreature("Cow", {}, [](EntityBase& e) { e.AnimationLengthInMs = 1000; });
    Wake();
    cow.set_enabled(false);
    sim.tap_object("Cow");
    EXPECT_FALSE(cow.IsRunning);
    cow.set_enabled(true);
    sim.tap_object("Cow");
    EXPECT_TRUE(cow.IsRunning);
    // The tap has just lifted, so its Main line carries the time `t` itself and `Since` leaves it
    // out. The 1500 ms below outlast the 1000 ms reaction.
    const std::int64_t t = sim.now_ms();
    engine().destroy(cow.object());
    sim.advance_ms(1500);
    EXPECT_TRUE(Since(t).empty());  // no "Empty" from a creature that is gone
}

// A creature with its own reaction: it waits 700 ms and notes the point it was given.
class Hopper : public EntityBase {
public:
    std::optional<engine::Vec3> point;

protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override {
        point = touchPoint;
        PlayState("Main");
        co_await engine::delay(700);
        PlayState("Empty");
    }
};

TEST_F(EntityBaseTest, SubclassReactionGetsTheLiftPointAndKeepsTheCreatureBusy) {
    Hopper& hopper = MakeCreature<Hopper>("Hopper", {2, 1, 0});
    Wake();
    const engine::Vec2 at = sim.screen_point_of("Hopper");
    const std::int64_t t = sim.now_ms();
    sim.tap(at);
    ASSERT_TRUE(hopper.point.has_value());
    // The point arrives in screen coordinates, as tapped, with z at 0.
    EXPECT_FLOAT_EQ(hopper.point->x, at.x);
    EXPECT_FLOAT_EQ(hopper.point->y, at.y);
    EXPECT_FLOAT_EQ(hopper.point->z, 0);
    sim.advance_ms(660);
    EXPECT_TRUE(hopper.IsRunning);
    sim.advance_ms(40);
    EXPECT_FALSE(hopper.IsRunning);
    EXPECT_EQ(Since(t), (Lines{"40 Hopper Main", "740 Hopper Empty"}));
}

// A reaction that fails: the error goes to the log and the creature can be tapped again.
class Clumsy : public EntityBase {
protected:
    engine::Task<> MainAnimationAsync(engine::Vec3) override {
        co_await engine::delay(100);
        // Thrown after the wait, so the error surfaces in a later frame than the tap that started
        // the task.
        throw std::runtime_error("tripped");
    }
};

TEST_F(EntityBaseTest, FailedReactionIsLoggedAndFreesTheCreature) {
    Clumsy& clumsy = MakeCreature<Clumsy>("Clumsy");
    Wake();
    sim.tap_object("Clumsy");
    sim.advance_ms(100);
    EXPECT_TRUE(sim.log_contains("tripped"));
    EXPECT_FALSE(clumsy.IsRunning);
}

}  // namespace
}  // namespace tapland::testing
