// Acts with a companion that is part of the show: the birds in the bush, the crocodile's bird, and the
// splash after the narwhal's and the whale's call.

#include "engine/graphics/animator.h"
#include "engine/graphics/particle_system.h"

#include "creatures/animals/bush_tree_controller.h"
#include "creatures/animals/jungle_crocodile_controller.h"
#include "creatures/animals/splash_after_call.h"
#include "scenery/toys/water_splash_controller.h"

#include "animal_fixture.h"

namespace animals_test {
namespace {

class CompanionTest : public AnimalTest {
protected:
    // Unlike Body, this adds no box collider, so the companion can be animated but offers no touch
    // area of its own.
    engine::SceneObject& Companion(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& child = sim.make_object(name, {}, &parent.transform());
        child.add_component<engine::Animator>().set_controller({"Animal"});
        return child;
    }
};

// The birds return to Empty when the sound ends: the clip lasts 0.8 s, hence the switches at 800
// ms. Both are named "bird1" and differ only in their parent, so the timeline tells them apart by
// path.
TEST_F(CompanionTest, BothBushBirdsSingWhileTheBushSoundPlays) {
    engine::SceneObject& bush = Body("Bush");
    Companion(sim.make_object("bird", {}, &bush.transform()), "bird1");
    Companion(sim.make_object("bird2", {}, &bush.transform()), "bird1");
    auto& controller = bush.add_component<tapland::BushTreeController>();
    controller.OnClickSound = Clip("tweet", 0.8);
    sim.advance_frames(1);
    Tap("Bush");
    sim.advance_ms(1000);
    EXPECT_EQ(Timeline(), (Lines{"0 Bush/bird/bird1 Main", "0 Bush/bird2/bird1 Main", "0 sound tweet 1.0",
                                 "800 Bush/bird/bird1 Empty", "800 Bush/bird2/bird1 Empty"}));
}

class CrocodileTest : public CompanionTest {
protected:
    CrocodileTest() : croc(Animal<tapland::JungleCrocodileController>("Croc")) {
        Companion(croc.object(), "BirdSmall");
        croc.OnClickSound = Clip("snap", 0.5);
        croc.OnClickSound2 = Clip("peep", 0.4);
        croc.OnClickSound3 = Clip("talk", 1.0);
        // One frame runs with the bird and all three clips in place, before a test taps or starts
        // an act.
        sim.advance_frames(1);
    }
    tapland::JungleCrocodileController& croc;
};

// The snap sound starts at 1300 ms and lasts 500, so the bird flies up and the mouth closes at
// 1800; both are back in Empty 1200 ms later, at 3000.
TEST_F(CrocodileTest, BirdCleansTheTeethOnTheFirstTap) {
    Tap("Croc");
    sim.advance_ms(3500);
    EXPECT_EQ(Timeline(),
              (Lines{"0 Croc/BirdSmall FlyDown", "0 sound peep 1.0", "0 Croc Open", "1300 Croc/BirdSmall Eat",
                     "1300 sound snap 1.0", "1800 Croc/BirdSmall FlyUp", "1800 Croc Close",
                     "3000 Croc/BirdSmall Empty", "3000 Croc Empty"}));
    EXPECT_FALSE(croc.IsRunning);
}

TEST_F(CrocodileTest, TapsAlternateCleaningAndTalking) {
    for (const char* first : {"FlyDown", "FlyAbove", "FlyDown"}) {
        // Tap records its time only while this is negative, so it is cleared to let each round
        // start its own count.
        tapAt = -1;
        // The trace keeps growing over the rounds, so the search for the bird's first state begins
        // where this round does.
        const std::size_t before = sim.trace().size();
        Tap("Croc");
        // Longer than either act, 3000 ms for cleaning and 3500 for talking, so one is over before
        // the next tap.
        sim.advance_ms(4000);
        std::string bird;
        for (std::size_t i = before; i < sim.trace().size() && bird.empty(); ++i)
            if (sim.trace()[i]["kind"] == "anim" && sim.trace()[i]["path"] == "Croc/BirdSmall")
                bird = sim.trace()[i]["state"].get<std::string>();
        EXPECT_EQ(bird, first);
    }
    EXPECT_EQ(croc.Turns(), 3);
}

TEST_F(CrocodileTest, TheCrocodileTalksWhileTheBirdFliesAbove) {
    // Started directly, because the first tap would choose the cleaning act. Detaching lets it run
    // on without a handle, and as no tap sets the start time, the next line does.
    croc.Talk().detach();
    tapAt = sim.now_ms();
    sim.advance_ms(4000);
    EXPECT_EQ(Timeline(), (Lines{"0 Croc/BirdSmall FlyAbove", "0 sound talk 1.0", "0 Croc Open",
                                 "2300 Croc Close", "3500 Croc/BirdSmall Empty", "3500 Croc Empty"}));
}

// The splash starts once the call has ended and the act's wait has passed, whichever is later.
TEST_F(CompanionTest, SplashFollowsTheCallOfTheNarwhalAndTheWhale) {
    struct Case {
        bool whale;
        double callSeconds;
        long splashAt;
    };
    // The act's wait is 1900 ms for the narwhal and 2900 for the whale. A 1 s call ends earlier,
    // so the wait decides; calls of 3 s and 4 s outlast it, so the splash comes at 3000 and 4000.
    for (const Case c :
         {Case{false, 1.0, 1900}, Case{false, 3.0, 3000}, Case{true, 1.0, 2900}, Case{true, 4.0, 4000}}) {
        const std::string water = c.whale ? "splashLeft" : "splashRight";
        engine::SceneObject& splash = sim.make_object(water, {4, 0, 0});
        auto& drops = splash.add_component<engine::ParticleSystem>();
        // Kept from starting by itself, so that drops seen playing later were started by the act.
        drops.play_on_awake = false;
        drops.stop();
        drops.start_lifetime = 0.5f;
        splash.add_component<tapland::WaterSplashController>().OnClickSound = Clip("splash", 0.3);
        // The cast gives both branches the common type EntityBase&, which the conditional needs
        // because the two controllers are different classes.
        tapland::EntityBase& animal =
            c.whale ? static_cast<tapland::EntityBase&>(Animal<tapland::WhaleController>("A"))
                    : Animal<tapland::NarwhalController>("A");
        animal.OnClickSound = Clip("call", c.callSeconds);
        sim.advance_frames(1);
        tapAt = -1;
        Tap("A");
        // Stops one 20 ms frame short of the expected moment, so the two checks pin the start to a
        // single frame.
        sim.advance_ms(c.splashAt - 20);
        EXPECT_FALSE(drops.is_playing()) << water << " " << c.callSeconds;
        sim.advance_ms(20);
        EXPECT_TRUE(drops.is_playing()) << water << " " << c.callSeconds;
        // Covers the 500 ms from the splash to the animal's return to Empty, which the timeline
        // includes.
        sim.advance_ms(600);
        const std::string at = std::to_string(c.splashAt);
        EXPECT_EQ(Timeline(), (Lines{"0 A Main", "0 sound call 1.0", at + " sound splash 1.0",
                                     std::to_string(c.splashAt + 500) + " A Empty"}))
            << water;
        // The next case creates objects under the same names, so these must be gone at once for
        // lookups and taps to reach the new ones.
        engine().destroy_now(animal.object());
        engine().destroy_now(splash);
    }
}

}  // namespace
}  // namespace animals_test
