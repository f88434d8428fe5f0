/*
 * Plays taps on five sea creatures and compares the state switches and sounds that follow with
 * exact times. The fixture registers one controller with all the states they use, Make builds a
 * creature on it, Wake and a frame start it, and Tap returns the time of the lift. Between then
 * cuts the trace to a window and counts its times from that lift, so an expected line such as "400
 * sound squeak" reads as 400 ms after the tap. Effects the trace does not show, such as scale,
 * hidden children and particles, are read directly from the objects.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/graphics/animation_parser.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/animator_system.h"
#include "engine/graphics/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "creatures/sea/sea_bear_controller.h"
#include "creatures/sea/sea_chest_controller.h"
#include "creatures/sea/sea_dolphin_controller.h"
#include "creatures/sea/sea_puffer_controller.h"
#include "creatures/sea/seal_alge_controller.h"

#include "kit/talk/creature_fixture.h"

namespace tapland::testing {
namespace {

using Lines = std::vector<std::string>;

// Every state the sea creatures play, all looping, 1 s long.
constexpr const char* kSeaController = R"({"defaultState": "Empty", "states": [
    {"name": "Empty", "loop": true, "length": 1},
    {"name": "Main", "loop": true, "length": 1},
    {"name": "FrontLooking", "loop": true, "length": 1},
    {"name": "Appear", "loop": true, "length": 1},
    {"name": "ShowObject", "loop": true, "length": 1},
    {"name": "Up", "loop": true, "length": 1},
    {"name": "Down", "loop": true, "length": 1}]})";

class SeaCreaturesTest : public CreatureFixture {
protected:
    SeaCreaturesTest() {
        engine().animations().add(
            engine::parse_controller(nlohmann::json::parse(kSeaController), "sea.json", "SeaCreature"));
        sim.advance_frames(1);
    }

    template <class T>
    T& Make(const std::string& name, const std::function<void(T&)>& setUp = {}) {
        // The controller is set before setUp runs, so a test may still replace it there. An empty
        // setUp is skipped, since calling an empty std::function would throw.
        return MakeCreature<T>(name, {}, [&](T& creature) {
            creature.object().template get_component<engine::Animator>()->set_controller({"SeaCreature"});
            if (setUp) setUp(creature);
        });
    }

    // The lift frame's time of a tap on `name`.
    std::int64_t Tap(const std::string& name) {
        sim.tap_object(name);
        return sim.now_ms();
    }

    // The trace lines between `from` and `to` ms, times counted from `from`.
    Lines Between(std::int64_t from, std::int64_t to) const {
        Lines lines;
        // Timeline gives absolute times, so each line is rebuilt with a relative one: from 5000,
        // "5400 Dolphin Empty" becomes "400 Dolphin Empty". The end is excluded, and stopping at
        // the first line past it relies on the lines being in time order.
        for (const std::string& line : Timeline(from)) {
            const std::int64_t t = std::stoll(line.substr(0, line.find(' ')));
            if (t >= to) break;
            lines.push_back(std::to_string(t - from) + line.substr(line.find(' ')));
        }
        return lines;
    }
};

// The first squeak sounds 400 ms after the first tap. The second jump, about a second later, is
// silent, and the third starts a little over six seconds after the first and squeaks again. Its
// squeak is only about five seconds after the silent jump, so a jump without sound must not start
// the pause again.
TEST_F(SeaCreaturesTest, DolphinJumpsOnEveryTapButSqueaksOnceInSixSeconds) {
    AddClip("squeak", 0.3);
    Make<SeaDolphinController>("Dolphin", [](auto& d) { d.OnClickSound = {"squeak"}; });
    Wake();
    sim.advance_frames(1);
    const std::int64_t first = Tap("Dolphin");
    sim.advance_ms(1000);
    EXPECT_EQ(Between(first, first + 1000),
              (Lines{"0 Dolphin Main", "400 sound squeak", "400 Dolphin Empty"}));
    const std::int64_t second = Tap("Dolphin");
    sim.advance_ms(1000);
    EXPECT_EQ(Between(second, second + 1000), (Lines{"0 Dolphin Main", "400 Dolphin Empty"}))
        << "within 6 s of the squeak: the jump without sound";
    sim.advance_ms(4000);
    const std::int64_t third = Tap("Dolphin");
    sim.advance_ms(1000);
    EXPECT_EQ(Between(third, third + 1000),
              (Lines{"0 Dolphin Main", "400 sound squeak", "400 Dolphin Empty"}));
}

TEST_F(SeaCreaturesTest, BearSaysItsWordAtMostOnceInThirtySeconds) {
    AddClip("growl", 2);
    AddClip("Talks/bear_english", 1);
    SeaBearController& bear = Make<SeaBearController>("Bear", [](auto& b) {
        b.OnClickSound = {"growl"};
        // The bare name leads to the clip "Talks/bear_english" registered above; the folder and
        // the language are added on the way.
        b.Talks.AudioFileName = "bear";
        // The bear works with two children: the bubble, which has an animator and so gets trace
        // lines of its own, and the sign, which is only switched off and on.
        engine::SceneObject& bubble = b.object().create_child("textBubble");
        bubble.template add_component<engine::Animator>().set_controller({"SeaCreature"});
        b.object().create_child("shapeSmall");
    });
    Wake();
    sim.advance_frames(1);
    engine::Transform& bubble = *bear.transform().find("textBubble");
    engine::SceneObject& sign = bear.transform().find("shapeSmall")->object();

    const std::int64_t first = Tap("Bear");
    EXPECT_FALSE(sign.active_self());
    // Stops one frame short of 7 s, so that the next frame alone has to bring the sign back.
    sim.advance_ms(7000 - 20);
    EXPECT_FALSE(sign.active_self()) << "the sign stays hidden for the whole 7 s";
    sim.advance_frames(1);
    EXPECT_TRUE(sign.active_self());
    EXPECT_EQ(bubble.local_scale().x, 0);
    sim.advance_ms(100);
    // The look lasts three rounds of the state the animator reports at the request.
    EXPECT_EQ(Between(first, first + 7100),
              (Lines{"0 Bear FrontLooking", "0 Bear/textBubble Appear", "0 sound growl",
                     "500 sound Talks/bear_english", "3000 Bear Empty", "7000 Bear/textBubble Empty"}));

    // Puts the second tap about 17 s after the first, past the end of the whole reaction but
    // inside the 30 s in which the word is held back.
    sim.advance_ms(10000);
    const std::int64_t second = Tap("Bear");
    sim.advance_ms(7100);
    EXPECT_EQ(Between(second, second + 7100),
              (Lines{"0 Bear FrontLooking", "0 Bear/textBubble Appear", "0 sound growl", "3000 Bear Empty",
                     "7000 Bear/textBubble Empty"}))
        << "a second tap within 30 s shows the bubble and growls, but says no word";

    // By now well over 30 s have passed since both earlier taps, so the word is due again
    // whichever of them the pause is counted from.
    sim.advance_ms(30000);
    const std::int64_t third = Tap("Bear");
    sim.advance_ms(600);
    EXPECT_EQ(Between(third, third + 600), (Lines{"0 Bear FrontLooking", "0 Bear/textBubble Appear",
                                                  "0 sound growl", "500 sound Talks/bear_english"}));
}

TEST_F(SeaCreaturesTest, ChestSparklesWhileItReacts) {
    SeaChestController& chest = Make<SeaChestController>("Chest", [](auto& c) {
        c.AnimationLengthInMs = 1000;
        engine::SceneObject& fx = c.object().create_child("FX_StarParticle");
        // Kept from starting by itself, so that any emission seen later comes from the chest's
        // reaction.
        fx.create_child("Stars").template add_component<engine::ParticleSystem>().play_on_awake = false;
    });
    Wake();
    sim.advance_frames(1);
    auto* stars =
        chest.transform().find("FX_StarParticle/Stars")->object().get_component<engine::ParticleSystem>();
    // Ends the test here if the particle system was not found, as it is dereferenced from the next
    // line on.
    ASSERT_NE(stars, nullptr);
    EXPECT_FALSE(stars->is_emitting());
    const std::int64_t tap = Tap("Chest");
    EXPECT_TRUE(stars->is_emitting());
    // Two frames before the end of the 1000 ms animation the stars must still fly; at 1000 ms they
    // must have stopped, together with the return to Empty.
    sim.advance_ms(1000 - 40);
    EXPECT_TRUE(stars->is_emitting());
    sim.advance_ms(40);
    EXPECT_FALSE(stars->is_emitting());
    EXPECT_EQ(Between(tap, tap + 2000), (Lines{"0 Chest Main", "1000 Chest Empty"}));
}

// The 1.2 s clip sets the length of the first part, and the five seconds count from its end: 1200
// + 5000 = 6200. The animator passes through Empty and goes on to ShowObject in the same frame, so
// both lines stand at 1200. The 7000 ms window also shows that nothing follows.
TEST_F(SeaCreaturesTest, AlgaeShowsItsObjectForFiveSecondsAfterItsSound) {
    AddClip("rustle", 1.2);
    Make<SealAlgeController>("Algae", [](auto& a) { a.OnClickSound = {"rustle"}; });
    Wake();
    sim.advance_frames(1);
    const std::int64_t tap = Tap("Algae");
    sim.advance_ms(7000);
    EXPECT_EQ(Between(tap, tap + 7000), (Lines{"0 Algae Main", "0 sound rustle", "1200 Algae Empty",
                                               "1200 Algae ShowObject", "6200 Algae Empty"}));
}

TEST_F(SeaCreaturesTest, PufferGrowsHoldsAndShrinksWithBubbles) {
    engine::SceneObject& reef = sim.make_object("Reef");
    // The bubbles hang beside the puffer under a common parent, not below it, so the puffer has to
    // reach them through that parent.
    reef.create_child("FX_BubbleParticle")
        .create_child("Bubbles")
        .add_component<engine::ParticleSystem>()
        .play_on_awake = false;
    SeaPufferController& puffer = Make<SeaPufferController>("Puffer", [&](auto& p) {
        p.CurrentScaleUpSpeed = {1, 1, 0};
        p.CurrentScaleDownSpeed = {0.5f, 0.5f, 0};
        // Must be done in the setup, before the puffer wakes. It also makes the trace path
        // "Reef/Puffer".
        p.transform().set_parent(&reef.transform());
    });
    Wake();
    sim.advance_frames(1);
    auto* bubbles =
        reef.transform().find("FX_BubbleParticle/Bubbles")->object().get_component<engine::ParticleSystem>();

    const std::int64_t tap = Tap("Puffer");
    sim.advance_ms(1500);
    // The tolerance leaves room for one frame more than 1.5 s, which adds 0.02 to the scale.
    EXPECT_NEAR(puffer.transform().local_scale().x, 2.5f, 0.03f) << "1.5 s at 1 per second";
    sim.advance_ms(500);
    // At 2000 ms the hold is over: the shrinking and the bubbles have begun.
    EXPECT_TRUE(bubbles->is_emitting());
    Tap("Puffer");  // ignored while it shrinks
    sim.advance_ms(3000);
    // An exact comparison: 152 steps of 0.01 would add up rounding errors, so the last step has to
    // set the original size instead of stopping near it.
    EXPECT_EQ(puffer.transform().local_scale().x, 1) << "back at its own size, no overshoot kept";
    EXPECT_FALSE(bubbles->is_emitting());
    // The clock stands at 2000 + 40 + 3000 = 5040 ms, just at the expected return to Empty, and
    // the window ends a little after it.
    const Lines lines = Between(tap, tap + 5100);
    // Exactly three lines also prove that the tap during the shrinking was ignored; a new growth
    // would have added another "Up".
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "0 Reef/Puffer Up");
    EXPECT_EQ(lines[1], "2000 Reef/Puffer Down");
    // It grew on 76 frames (the tap's own frame too), so it shrinks on 152 frames of 0.01.
    EXPECT_EQ(lines[2], "5040 Reef/Puffer Empty");

    // Once back in Empty the puffer takes taps again, so the guard that ignored the earlier one
    // has been released.
    const std::int64_t again = Tap("Puffer");
    EXPECT_EQ(Between(again, again + 100), (Lines{"0 Reef/Puffer Up"}));
}

}  // namespace
}  // namespace tapland::testing
