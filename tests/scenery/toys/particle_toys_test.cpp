// The splash's one-shot burst, the emitter that follows a quick finger, and its day and night materials.

#include "engine/graphics/particle_system.h"
#include "engine/physics/circle_collider.h"
#include "engine/scene/transform.h"

#include "scenery/sky/moon_controller.h"
#include "scenery/sky/sun_controller.h"
#include "scenery/toys/bubble_material_changer.h"
#include "scenery/toys/moving_particle_controller.h"
#include "scenery/toys/water_splash_controller.h"

#include "../scenery_fixture.h"

namespace scenery_test {
namespace {

// Checks a tapped splash, an emitter that follows a finger, and a wand whose particle material
// follows the sun. The emitter tests mostly send single touch_down, touch_move and touch_up calls,
// because the distance between two moves decides whether the emitter jumps. The material tests
// drag the sun or the moon and then wait for the change. The expected positions rest on a view
// where 72 pixels make one unit and pixel (640, 360) is the world's origin.
class SplashTest : public SceneryTest {
protected:
    SplashTest() {
        engine::SceneObject& object = Prop("Splash", {0, -2}, {3, 1});
        particles = &object.add_component<engine::ParticleSystem>();
        particles->play_on_awake = false;
        particles->start_lifetime = 1.2f;
        // One burst of 20 at time 0. With the steady rate at zero, the particles come from this
        // burst alone, so a count of 20 later means that it fired once.
        particles->bursts = {{0, 20}};
        particles->rate_over_time = 0;
        splash = &object.add_component<tapland::WaterSplashController>();
        splash->OnClickSound = Clip("splash", 0.8);
        sim.advance_frames(1);
    }

    engine::ParticleSystem* particles = nullptr;
    tapland::WaterSplashController* splash = nullptr;
};

TEST_F(SplashTest, ATapBurstsOnceAndTheSplashIsBusyForTheDropsLifetime) {
    EXPECT_FALSE(particles->looping) << "switched to one shot on the first frame";
    sim.tap(Screen({0, -2}));
    Mark();
    sim.advance_frames(1);
    EXPECT_EQ(particles->particle_count(), 20u);
    // The 1.2 s lifetime is bracketed: the splash must still be busy after one frame plus 1160 ms,
    // and free 20 ms later.
    sim.advance_ms(1160);
    EXPECT_TRUE(splash->IsRunning);
    sim.advance_ms(20);
    EXPECT_FALSE(splash->IsRunning);
    sim.tap(Screen({0, -2}));
    // The second sound shows that a splash which has finished accepts a new tap.
    EXPECT_EQ(Timeline(), (Lines{"0 sound splash 1.0", "1240 sound splash 1.0"}));
}

TEST_F(SplashTest, ASeaAnimalCanStartItWithoutATap) {
    Mark();
    // Nothing here awaits the returned task, so it is detached to run on by itself while the
    // frames advance.
    splash->MainAnimationAsync({}).detach();
    sim.advance_frames(1);
    EXPECT_EQ(particles->particle_count(), 20u);
    EXPECT_EQ(Timeline(), Lines{"0 sound splash 1.0"});
}

class EmitterTest : public SceneryTest {
protected:
    EmitterTest() {
        engine::SceneObject& object = sim.make_object("Wand", {0, 0});
        object.add_component<engine::CircleCollider>().set_radius(1);
        object.add_component<engine::ParticleSystem>();
        emitter = &object.add_component<tapland::MovingParticleController>();
        emitter->OnClickSound = Clip("sparkle", 0.2);
        sim.advance_frames(1);
    }

    engine::Vec2 Where() const { return emitter->transform().position().xy(); }

    tapland::MovingParticleController* emitter = nullptr;
};

TEST_F(EmitterTest, ItJumpsToAFingerThatMovesMoreThan20PixelsBetweenUpdates) {
    Mark();
    sim.touch_down(0, {640, 360});
    sim.touch_move(0, {670, 360});  // not yet a swipe: the path so far is what counts
    sim.touch_move(0, {690, 360});  // the first drag update: only remembered
    EXPECT_EQ(Where(), (engine::Vec2{0, 0}));
    sim.touch_move(0, {710, 360});  // 20 px: not more than 20
    EXPECT_EQ(Where(), (engine::Vec2{0, 0}));
    sim.touch_move(0, {712, 381});  // 21 px up
    // (712 - 640) / 72 = 1 unit across; the 21 pixels above the centre make about 0.29 units up.
    EXPECT_NEAR(Where().x, 1, 1e-4f);
    EXPECT_NEAR(Where().y, 21.0f / 72, 1e-4f);
    // Falls inside the sound guard, which holds back the sound but not the jump.
    sim.touch_move(0, {784, 381});  // 20 ms after the jump's sound
    EXPECT_NEAR(Where().x, 2, 1e-4f);
    sim.advance_ms(100);
    sim.touch_move(0, {856, 381});  // 140 ms after it
    EXPECT_NEAR(Where().x, 3, 1e-4f);
    sim.touch_up(0, {856, 381});
    EXPECT_FALSE(emitter->ActiveFinger());
    const Lines lines = Timeline();
    EXPECT_EQ(lines.size(), 2u) << "three jumps, the 100 ms guard lets two sounds through";
}

// A finger that slides off the glass leaves the wand at the edge of the view.
TEST_F(EmitterTest, ItStaysInViewWhenTheFingerSlidesOffTheScreen) {
    sim.touch_down(0, {640, 360});
    // Each step of 40 px is above the 20 px threshold. The last one reaches y = 360 + 480 = 840,
    // past the top of the view at pixel 720.
    for (int i = 1; i <= 12; ++i) sim.touch_move(0, {640, 360.0f + 40.0f * static_cast<float>(i)});
    // 5 units up is the top of the view; the finger went 6.7.
    EXPECT_NEAR(Where().y, 5, 1e-3f);
    EXPECT_NEAR(Where().x, 0, 1e-4f);
    sim.touch_up(0, {640, 840});
}

TEST_F(EmitterTest, ASecondFingerCannotTakeItOverUntilTheFirstLifts) {
    sim.touch_down(0, {640, 360});
    sim.touch_move(0, {670, 360});
    sim.touch_move(0, {680, 360});
    EXPECT_EQ(emitter->ActiveFinger(), 0);
    // Finger 1 also starts on the emitter and drags away.
    sim.touch_down(1, {650, 350});
    sim.touch_move(1, {650, 300});
    sim.touch_move(1, {650, 250});
    // Finger 1 moved 50 px at a time, far enough for a jump, so the unmoved wand shows that finger
    // 0 still holds it.
    EXPECT_EQ(Where(), (engine::Vec2{0, 0}));
    sim.touch_up(0, {680, 360});
    EXPECT_FALSE(emitter->ActiveFinger());
    sim.touch_move(1, {650, 200});
    // Two moves are needed because the first update of a drag is only remembered. This one is 56
    // px further down and puts the wand at (144 - 360) / 72 = -3.
    sim.touch_move(1, {650, 144});
    EXPECT_EQ(emitter->ActiveFinger(), 1);
    EXPECT_NEAR(Where().y, -3, 1e-4f);
}

TEST_F(EmitterTest, ADragThatStartsElsewhereLeavesItAlone) {
    // Ends exactly on the wand but starts more than 7 units to its left, so arriving on the
    // emitter does not claim it.
    sim.swipe({100, 100}, {640, 360}, 0.3);
    EXPECT_EQ(Where(), (engine::Vec2{0, 0}));
    EXPECT_FALSE(emitter->ActiveFinger());
}

class MaterialTest : public SceneryTest {
protected:
    MaterialTest() {
        engine::SceneObject& sunObject = Prop("sun", {0, 2}, {2, 2});
        sun = &sunObject.add_component<tapland::SunController>();
        Prop("moon", {4, 2}, {2, 2}).add_component<tapland::MoonController>();
        engine::SceneObject& wand = sim.make_object("Wand", {0, -3});
        wand.add_component<engine::CircleCollider>();
        particles = &wand.add_component<engine::ParticleSystem>();
        // Neither the day nor the night name, so that "bubbles" after the first frame proves the
        // changer has set it.
        particles->set_material("hearts");
        wand.add_component<tapland::MovingParticleController>();
        wand.add_component<tapland::BubbleMaterialChanger>().Sun = sun;
        sim.advance_frames(1);
    }

    tapland::SunController* sun = nullptr;
    engine::ParticleSystem* particles = nullptr;
};

TEST_F(MaterialTest, BubblesByDayStarsFromTheFrameTheSetEndsAndBubblesAgainAtSunrise) {
    EXPECT_EQ(particles->material(), "bubbles");
    Drag(Screen({0, 2}), Screen({0, 0.6f}));
    sim.advance_ms(2980);
    EXPECT_EQ(particles->material(), "bubbles");
    // Completes the 3 s that the sunset takes. No frame is advanced between the checks of IsUp and
    // of the material, so both must have changed by the same frame.
    sim.advance_ms(20);
    ASSERT_FALSE(sun->IsUp);
    EXPECT_EQ(particles->material(), "stars") << "in the same frame";
    // Pulling the moon down brings the sun back, again within three seconds.
    Drag(Screen({4, 2}), Screen({4, 0.6f}));
    sim.advance_ms(3000);
    EXPECT_EQ(particles->material(), "bubbles");
}

TEST_F(MaterialTest, WithoutASunTheMaterialStaysAsItIs) {
    engine::SceneObject& wand = sim.make_object("Wand2", {3, -3});
    auto& other = wand.add_component<engine::ParticleSystem>();
    other.set_material("hearts");
    wand.add_component<tapland::MovingParticleController>();
    // Sun is left unset here, and the changer must then leave the material alone.
    wand.add_component<tapland::BubbleMaterialChanger>();
    sim.advance_frames(3);
    EXPECT_EQ(other.material(), "hearts");
}

}  // namespace
}  // namespace scenery_test
