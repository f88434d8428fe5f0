// Acts that drive a second animal or another object: the answering animal's state at the given times.

#include "engine/graphics/animator.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/body_2d.h"

#include "creatures/animals/bufflo_controller.h"
#include "creatures/animals/cat_controller.h"
#include "creatures/animals/elephant_controller.h"
#include "creatures/animals/hippo_controller.h"
#include "creatures/animals/junlge_girrafe_controller.h"
#include "creatures/animals/lion_controller.h"
#include "creatures/animals/skunk_controller.h"
#include "creatures/animals/spider_on_tree_controller.h"
#include "creatures/animals/white_bear_controller.h"

#include "animal_fixture.h"

namespace animals_test {
namespace {

// Adds helpers for the child objects that some acts drive. The tests call them before the first
// frame runs, so the children are in place by then.
class LinkedPairTest : public AnimalTest {
protected:
    // A child of `parent` with the test animator, for companions found by path.
    engine::SceneObject& Companion(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& child = sim.make_object(name, {}, &parent.transform());
        child.add_component<engine::Animator>().set_controller({"Animal"});
        return child;
    }
    engine::ParticleSystem& Particles(engine::SceneObject& parent, const std::string& name) {
        engine::ParticleSystem& p =
            sim.make_object(name, {}, &parent.transform()).add_component<engine::ParticleSystem>();
        // Both steps keep the system silent until an act plays it, so is_playing() in a test shows
        // the act's doing.
        p.play_on_awake = false;
        p.stop();
        return p;
    }
};

// The cat rests only when its laugh, the surprised dog and its own length are all over.
TEST_F(LinkedPairTest, CatLaughsAfterItsMeowWhileTheDogIsSurprised) {
    // The three lengths compete to set the cat's rest. In the first case the laugh ends at 500 +
    // 400 = 900 ms and the dog at 1500, so the dog decides. In the second the laugh ends at 1000 +
    // 1500 = 2500 ms, after both the dog and the 2000 ms length.
    struct Case {
        const char* what;
        double meow, laugh;
        int length;
        Lines expected;
    };
    const Case cases[] = {
        {"the dog's act is the longest",
         0.5,
         0.4,
         0,
         {"0 Cat Main", "0 sound meow 0.8", "0 Dog Surprised", "500 sound laugh 0.4", "1500 Dog Empty",
          "1500 Cat Empty"}},
        {"the laugh is the longest",
         1.0,
         1.5,
         2000,
         {"0 Cat Main", "0 sound meow 0.8", "0 Dog Surprised", "1000 sound laugh 0.4", "1500 Dog Empty",
          "2500 Cat Empty"}},
    };
    for (const Case& c : cases) {
        auto& dog = Animal<tapland::DogController>("Dog", {3, 0, 0});
        auto& cat = Animal<tapland::CatController>("Cat");
        cat.Dog = dog;
        cat.OnClickSound = Clip("meow", c.meow);
        cat.LaughSound = Clip("laugh", c.laugh);
        cat.OnClickSoundVolume = 0.8f;
        cat.AnimationLengthInMs = c.length;
        sim.advance_frames(1);
        // Makes the next Tap the new time zero, so both cases can state their times from 0.
        tapAt = -1;
        Tap("Cat");
        sim.advance_ms(1000);
        EXPECT_TRUE(cat.IsRunning) << c.what;
        sim.advance_ms(2000);
        EXPECT_EQ(Timeline(), c.expected) << c.what;
        EXPECT_FALSE(cat.IsRunning) << c.what;
        // The next case creates a cat and a dog under the same names, so this pair has to go
        // first.
        engine().destroy_now(cat.object());
        engine().destroy_now(dog.object());
    }
}

TEST_F(LinkedPairTest, SkunkGasMakesTheBisonStinkAfter700Ms) {
    auto& bison = Animal<tapland::BuffloController>("Bison", {3, 0, 0});
    bison.StinkSound = Clip("stink", 1.0);
    auto& skunk = Animal<tapland::SkunkController>("Skunk");
    // The skunk reaches the bison through this field; the bison itself is never tapped.
    skunk.Bufflo = bison;
    skunk.OnClickSound = Clip("pssh", 0.5);
    engine::ParticleSystem& gas = Particles(skunk.object(), "gas");
    sim.advance_frames(1);
    Tap("Skunk");
    EXPECT_TRUE(gas.is_playing());
    sim.advance_ms(1000);
    EXPECT_TRUE(skunk.IsRunning);
    // Runs to 4000 ms, past the bison's rest at 700 + 2700 = 3400 ms. The skunk has its own end at
    // 1800 ms and does not wait for the bison.
    sim.advance_ms(3000);
    EXPECT_EQ(Timeline(), (Lines{"0 Skunk Main", "0 sound pssh 1.0", "700 Bison Stink", "700 sound stink 1.0",
                                 "1800 Skunk Empty", "3400 Bison Empty"}));
    EXPECT_FALSE(skunk.IsRunning);
}

TEST_F(LinkedPairTest, OverlappingSkunkTapsStinkTheBisonTwiceAndTheFirstStinkEndsIt) {
    auto& bison = Animal<tapland::BuffloController>("Bison", {3, 0, 0});
    // The stink sound is short here, yet the rest times stay 2700 ms after each stink: a timer
    // sets them, not the sound.
    bison.StinkSound = Clip("stink", 0.2);
    auto& skunk = Animal<tapland::SkunkController>("Skunk");
    skunk.Bufflo = bison;
    sim.advance_frames(1);
    Tap("Skunk");
    sim.advance_ms(280);
    Tap("Skunk");  // lifts 320 ms after the first
    // The second stink starts at 320 + 700 = 1020 ms and would rest at 3720 ms. The first one's
    // end at 3400 ms sends the bison to rest 320 ms early, and the later end repeats it.
    sim.advance_ms(4000);
    EXPECT_EQ(Timeline(), (Lines{"0 Skunk Main", "320 Skunk Main", "700 Bison Stink", "700 sound stink 1.0",
                                 "1020 Bison Stink", "1020 sound stink 1.0", "1800 Skunk Empty",
                                 "2120 Skunk Empty", "3400 Bison Empty", "3720 Bison Empty"}));
}

TEST_F(LinkedPairTest, BisonLetsOffGasASecondIntoItsOwnAct) {
    auto& bison = Animal<tapland::BuffloController>("Bison");
    bison.OnClickSound = Clip("grunt", 3.0);
    // The gas sits below two nested bones, so the names and the nesting bone_1/bone_2/gas must
    // stay as they are for the bison to find it.
    engine::SceneObject& bone1 = sim.make_object("bone_1", {}, &bison.transform());
    engine::SceneObject& bone2 = sim.make_object("bone_2", {}, &bone1.transform());
    engine::ParticleSystem& gas = Particles(bone2, "gas");
    sim.advance_frames(1);
    Tap("Bison");
    // The checks at 960 and 1020 ms stand on either side of the gas's start at 1000 ms.
    sim.advance_ms(960);
    EXPECT_FALSE(gas.is_playing());
    sim.advance_ms(60);
    EXPECT_TRUE(gas.is_playing());
    // At 3020 ms the bison has rested, but the grunt begun at 1000 ms would last until 4000 ms.
    sim.advance_ms(2000);
    EXPECT_FALSE(gas.is_playing());
    EXPECT_EQ(Timeline(), (Lines{"0 Bison Main", "1000 sound grunt 1.0", "2900 Bison Empty"}));
    EXPECT_FALSE(bison.IsRunning);  // the grunt is never waited for
}

TEST_F(LinkedPairTest, SpiderScaresTheRaccoonHalfASecondAfterTheTap) {
    auto& racoon = Animal<tapland::RacoonController>("Racoon", {3, 0, 0});
    racoon.ScaredSound = Clip("shriek", 0.3);
    auto& spider = Animal<tapland::SpiderOnTreeController>("Spider");
    // The spider starts the raccoon's scare through this field. The raccoon then rests 500 ms into
    // its scare, at 1000 ms, while the spider goes on to 1800 ms.
    spider.Racoon = racoon;
    spider.OnClickSound = Clip("squeak", 0.2);
    sim.advance_frames(1);
    Tap("Spider");
    sim.advance_ms(2000);
    EXPECT_EQ(Timeline(), (Lines{"0 Spider Main", "0 sound squeak 1.0", "500 Racoon Scared",
                                 "500 sound shriek 1.0", "1000 Racoon Empty", "1800 Spider Empty"}));
    EXPECT_FALSE(spider.IsRunning);
}

TEST_F(LinkedPairTest, ElephantBubblesWhileTheMonkeyShoutsUntilTheTrumpetEnds) {
    // No field of the elephant is set to the monkey; the test just places an object of this name
    // in the scene.
    Body("Monkey01", {3, 0, 0});
    auto& elephant = Animal<tapland::ElephantController>("Elephant");
    // The trumpet's 2 seconds set the common end: the elephant and the monkey both rest at 2000
    // ms, the elephant first.
    elephant.OnClickSound = Clip("trumpet", 2.0);
    engine::SceneObject& fx = sim.make_object("FX_BubbleParticle", {}, &elephant.transform());
    engine::ParticleSystem& bubbles = Particles(fx, "Bubbles");
    sim.advance_frames(1);
    Tap("Elephant");
    sim.advance_ms(1000);
    EXPECT_TRUE(bubbles.is_playing());
    sim.advance_ms(1500);
    EXPECT_FALSE(bubbles.is_playing());
    EXPECT_EQ(Timeline(), (Lines{"0 Elephant Main", "0 sound trumpet 1.0", "300 Monkey01 Loud",
                                 "2000 Elephant Empty", "2000 Monkey01 Empty"}));
}

TEST_F(LinkedPairTest, PolarBearShowsItsTongueFrom1500To3100Ms) {
    auto& bear = Animal<tapland::WhiteBearController>("Bear");
    bear.OnClickSound = Clip("growl", 2.0);
    Companion(bear.object(), "whiteBearSmall");
    auto& tongue =
        sim.make_object("whiteBearTongue", {}, &bear.transform()).add_component<engine::SpriteRenderer>();
    // A picture below the tongue, there to show that switching the tongue does not reach its
    // children.
    auto& spot =
        sim.make_object("Spot", {}, &tongue.object().transform()).add_component<engine::SpriteRenderer>();
    sim.advance_frames(1);
    // The tongue was added visible and is hidden before any tap.
    EXPECT_FALSE(tongue.enabled());
    Tap("Bear");
    struct Check {
        std::int64_t at;
        bool visible;
    };
    for (const Check check : {Check{1480, false}, Check{1500, true}, Check{3080, true}, Check{3100, false}}) {
        // Advances by what is left until the wanted time since the tap. The steps are 1480, 20,
        // 1580 and 20 ms, so the checks must be listed in rising order.
        sim.advance_ms(check.at - (sim.now_ms() - tapAt));
        EXPECT_EQ(tongue.enabled(), check.visible) << check.at << " ms";
    }
    EXPECT_TRUE(spot.enabled());  // only the tongue's own picture is switched
    // Reaches 6100 ms, past the rest at 5600 ms. The 2 second growl ended long before, so here the
    // act's own length decides.
    sim.advance_ms(3000);
    EXPECT_EQ(Timeline(), (Lines{"0 Bear Main", "0 Bear/whiteBearSmall Main", "0 sound growl 1.0",
                                 "5600 Bear/whiteBearSmall Empty", "5600 Bear Empty"}));
}

TEST_F(LinkedPairTest, PolarBearWithALongGrowlRestsWhenItEnds) {
    auto& bear = Animal<tapland::WhiteBearController>("Bear");
    // Outlasts the 5600 ms act, so both bears rest at 7000 ms instead. This bear has no tongue,
    // and the act still runs to its end.
    bear.OnClickSound = Clip("growl", 7.0);
    Companion(bear.object(), "whiteBearSmall");
    sim.advance_frames(1);
    Tap("Bear");
    sim.advance_ms(7500);
    EXPECT_EQ(Timeline(), (Lines{"0 Bear Main", "0 Bear/whiteBearSmall Main", "0 sound growl 1.0",
                                 "7000 Bear/whiteBearSmall Empty", "7000 Bear Empty"}));
}

TEST_F(LinkedPairTest, HippoShowRunsOnTheHippoObjectForSixSecondsOrTheSound) {
    // One sound on each side of the six second minimum: 2 s rests at 6000 ms, 7 s at 7000 ms.
    for (const double seconds : {2.0, 7.0}) {
        // The show plays on this separate object, so the timeline names "hippo" although the tap
        // lands on "HippoHead".
        engine::SceneObject& hippo = Body("hippo", {3, 0, 0});
        auto& head = Animal<tapland::HippoController>("HippoHead");
        head.OnClickSound = Clip("grunt", seconds);
        sim.advance_frames(1);
        tapAt = -1;
        Tap("HippoHead");
        sim.advance_ms(7500);
        const std::string end = seconds > 6 ? "7000" : "6000";
        EXPECT_EQ(Timeline(), (Lines{"0 hippo hippoShow", "0 sound grunt 1.0", end + " hippo Empty"}))
            << seconds;
        engine().destroy_now(hippo);
        engine().destroy_now(head.object());
    }
}

TEST_F(LinkedPairTest, LionRisesRoarsAndHidesOnItsParentsAnimator) {
    engine::SceneObject& grass = sim.make_object("Grass");
    grass.add_component<engine::Animator>().set_controller({"Animal"});
    // Built by hand with a collider for the tap but no animator, so the lion's states can show on
    // the grass alone.
    engine::SceneObject& lion = sim.make_object("Lion", {}, &grass.transform());
    lion.add_component<engine::BoxCollider>();
    auto& controller = lion.add_component<tapland::LionController>();
    controller.OnClickSound = Clip("roar", 1.0);
    sim.advance_frames(1);
    Tap("Lion");
    // The roar starts at 2000 ms and lasts 1 s, hiding begins when it ends at 3000 ms, and rest
    // follows 2000 ms later.
    sim.advance_ms(5500);
    EXPECT_EQ(Timeline(),
              (Lines{"0 Grass LionShow", "2000 sound roar 1.0", "3000 Grass LionHide", "5000 Grass Empty"}));
}

TEST_F(LinkedPairTest, EveryGiraffeTapPushesItsNeckTargetOnceMore) {
    engine::SceneObject& target = sim.make_object("GiraffeSolverTarget", {3, 3, 0});
    auto& body = target.add_component<engine::Body2D>();
    // Without gravity the target stays where it is put, and the push is the one thing that moves
    // it.
    body.set_gravity_scale(0);
    auto& giraffe = Animal<tapland::JunlgeGirrafeController>("Giraffe");
    giraffe.OnClickSound = Clip("hum", 1.0);
    sim.advance_frames(1);
    Tap("Giraffe");
    sim.advance_frames(2);
    const float once = body.velocity().x;
    // A force of 300 over a 0.02 s step changes the velocity by 6 / mass. A force held for a
    // second step would give twice that and fail here.
    EXPECT_NEAR(once, 300 * 0.02f / body.mass(), 1e-3f);  // one physics step of the force
    Tap("Giraffe");                                       // while the hum of the first still plays
    sim.advance_frames(2);
    // The speed adds up, so the second tap pushed as hard as the first and nothing slowed the
    // target in between.
    EXPECT_NEAR(body.velocity().x, 2 * once, 1e-3f);
    EXPECT_EQ(sim.trace_of("sound").size(), 2u);  // taps overlap: each hums
}

}  // namespace
}  // namespace animals_test
