// The sun and the moon: one swipe moves both, a change takes 3 s and turns other swipes away, and
// each answers taps only while it is up.

#include "engine/graphics/animator.h"
#include "engine/scene/transform.h"

#include "scenery/sky/moon_controller.h"
#include "scenery/sky/sun_controller.h"

#include "../scenery_fixture.h"

namespace scenery_test {
namespace {

// A sun that starts up and a moon that starts down stand side by side, and the tests swipe and tap
// them to check which of them moves, answers or stays silent. A swipe on one body sets off both,
// and their IsUp flags change places only when the 3 s change ends. Tests that need the moon up
// therefore swipe the sun down first and wait. Timelines are counted from the latest Mark, which
// SwipeDown sets at its lift, so each one shows only what came from that moment on.
class SkyTest : public SceneryTest {
protected:
    explicit SkyTest(int fps = 50) : SceneryTest(fps) {
        // The box is 144 px square around (640, 504). The moon's equal box is centred 288 px to
        // the right, so a touch in the middle of one does not reach the other.
        engine::SceneObject& sunObject = Prop("sun", {0, 2}, {2, 2});
        sunObject.create_child("sunBackground");
        sun = &sunObject.add_component<tapland::SunController>();
        sun->OnClickSound = Clip("chime", 1.0);
        engine::SceneObject& moonObject = Prop("moon", {4, 2}, {2, 2});
        moon = &moonObject.add_component<tapland::MoonController>();
        moon->OnClickSound = Clip("lullaby", 3.0);
        sim.advance_frames(1);
    }

    // A downward swipe from a world point, 100 px long; the timeline starts at the lift.
    void SwipeDown(engine::Vec2 world, float pixels = 100) {
        const engine::Vec2 from = Screen(world);
        // The default 100 px swipe starts at the middle of a box that reaches 72 px down, so it
        // lifts outside the box. It still counts as a swipe on the body where it began.
        Drag(from, {from.x, from.y - pixels});
        Mark();
    }

    tapland::SunController* sun = nullptr;
    tapland::MoonController* moon = nullptr;
};

TEST_F(SkyTest, ASwipeDownOnTheSunSetsItAndRaisesTheMoonInTheSameFrame) {
    SwipeDown({0, 2});
    EXPECT_EQ(Timeline(), (Lines{"0 moon Up", "0 sun Down"}));
    EXPECT_TRUE(sun->IsChanging());
    EXPECT_TRUE(moon->IsChanging());
    // 2980 ms is the last frame before the change ends. The next 20 ms complete the 3 s, and both
    // flags turn over together.
    sim.advance_ms(2980);
    EXPECT_TRUE(sun->IsUp) << "the sun is still up until its 3 s set ends";
    EXPECT_FALSE(moon->IsUp);
    sim.advance_ms(20);
    EXPECT_FALSE(sun->IsUp);
    EXPECT_TRUE(moon->IsUp);
    EXPECT_FALSE(sun->IsChanging());
    EXPECT_FALSE(moon->IsChanging());
}

TEST_F(SkyTest, SwipesDuringTheChangeDoNothingAndTheMoonBringsTheSunBack) {
    SwipeDown({0, 2});
    sim.advance_ms(1000);
    SwipeDown({0, 2});  // the sun is setting
    SwipeDown({4, 2});  // the moon is rising
    EXPECT_EQ(Timeline(), Lines{});
    sim.advance_ms(3000);
    ASSERT_TRUE(moon->IsUp);
    SwipeDown({4, 2});
    // The body that was not swiped switches first, as it does when the sun is swiped and "moon Up"
    // comes before "sun Down".
    EXPECT_EQ(Timeline(), (Lines{"0 sun Up", "0 moon Down"}));
    sim.advance_ms(3000);
    EXPECT_TRUE(sun->IsUp);
    EXPECT_FALSE(moon->IsUp);
}

struct SwipeCase {
    const char* what;
    engine::Vec2 from;  // screen pixels
    engine::Vec2 to;
    // Copied to the sun's OnEachSwipeChangeSun, which lets a long downward swipe beside the sun
    // count too.
    bool onEachSwipe;
    // The expected outcome: true means the sun ends down and the moon up, false that both stay as
    // they were.
    bool sets;
};

// SkyTest is already a test fixture, so only the parameter interface is added to it.
class SkySwipes : public SkyTest, public ::testing::WithParamInterface<SwipeCase> {};

// The limit for a long swipe is 0.7 x 720 = 504 px: from 700 to 195 is 505 px and sets the sun, to
// 197 is 503 px and does not. The slanted case covers 600 px down but also 260 px across, about 23
// degrees off vertical, and is refused.
TEST_P(SkySwipes, OnlyADownwardSwipeOnTheSunOrALongOneWhenAllowedSetsIt) {
    const SwipeCase& c = GetParam();
    sun->OnEachSwipeChangeSun = c.onEachSwipe;
    Drag(c.from, c.to);
    Mark();
    // The 3 s change and 100 ms more, so IsUp has its final value whether or not the swipe was
    // accepted.
    sim.advance_ms(3100);
    EXPECT_EQ(sun->IsUp, !c.sets) << c.what;
    EXPECT_EQ(moon->IsUp, c.sets) << c.what;
}

// The sun is at (640, 504); the screen is 1280 x 720, so a long swipe covers more than 504 px.
INSTANTIATE_TEST_SUITE_P(
    Swipes, SkySwipes,
    ::testing::Values(SwipeCase{"down on the sun", {640, 504}, {640, 404}, false, true},
                      SwipeCase{"up on the sun", {640, 504}, {640, 604}, false, false},
                      SwipeCase{"sideways on the sun", {640, 504}, {540, 500}, false, false},
                      SwipeCase{"short, beside the sun", {300, 504}, {300, 404}, true, false},
                      SwipeCase{"long, beside the sun, not allowed", {300, 700}, {300, 100}, false, false},
                      SwipeCase{"long, beside the sun, allowed", {300, 700}, {300, 100}, true, true},
                      SwipeCase{"long but too slanted", {300, 700}, {560, 100}, true, false},
                      SwipeCase{"just over 70 % of the height", {300, 700}, {300, 195}, true, true},
                      SwipeCase{"just under 70 % of the height", {300, 700}, {300, 197}, true, false}));

TEST_F(SkyTest, TheSunAnswersTapsOnlyWhileUpAndStill) {
    // Longer than the one-second chime, so "Empty" at 1200 ms shows the act running for the
    // animation's length.
    sun->AnimationLengthInMs = 1200;
    sim.tap(Screen({0, 2}));
    Mark();
    sim.advance_ms(1500);
    EXPECT_EQ(Timeline(), (Lines{"0 sun Main", "0 sound chime 0.8", "1200 sun Empty"}));
    SwipeDown({0, 2});
    sim.advance_ms(500);
    sim.tap(Screen({0, 2}));  // setting
    sim.advance_ms(3000);
    sim.tap(Screen({0, 2}));  // down; the box is still where the animation would have moved it
    sim.advance_ms(500);
    // The timeline still starts at the swipe's lift, so it covers both later taps, and neither has
    // added a state or a sound.
    EXPECT_EQ(Timeline(), (Lines{"0 moon Up", "0 sun Down"}));
}

TEST_F(SkyTest, TheMoonIsSilentWhileDownAndFreezesItsActWhenItEnds) {
    sim.tap(Screen({4, 2}));
    Mark();
    sim.advance_ms(500);
    EXPECT_EQ(Timeline(), Lines{});
    SwipeDown({0, 2});
    sim.advance_ms(3000);
    sim.tap(Screen({4, 2}));
    Mark();
    engine::Animator& animator = *sim.engine().find("moon")->get_component<engine::Animator>();
    EXPECT_EQ(animator.speed(), 1);
    // With a three-second lullaby the act lasts 4.5 s, so 4480 ms is the last frame at full speed.
    sim.advance_ms(4480);
    EXPECT_EQ(animator.speed(), 1);
    sim.advance_ms(20);
    EXPECT_EQ(animator.speed(), 0) << "frozen 4.5 s after the tap, the lullaby being shorter";
    // No "Empty" follows "Main": the moon ends its act by stopping the animator in place, where
    // the sun goes back to its resting state.
    EXPECT_EQ(Timeline(), (Lines{"0 moon Main", "0 sound lullaby 1.0"}));
    // The next set plays again at full speed.
    SwipeDown({4, 2});
    // The speed must return to 1 along with the switch, or "Down" would stand still at the speed
    // of 0 left by the act.
    EXPECT_EQ(animator.speed(), 1);
    EXPECT_EQ(Timeline(), (Lines{"0 sun Up", "0 moon Down"}));
}

// The act lasts as long as the longer of 4.5 s and the clip. Here the six-second clip decides, so
// the moon still moves at 5980 ms and is frozen by 6020 ms.
TEST_F(SkyTest, ALongLullabyKeepsTheMoonMovingUntilItEnds) {
    moon->OnClickSound = Clip("long_lullaby", 6.0);
    SwipeDown({0, 2});
    sim.advance_ms(3000);
    sim.tap(Screen({4, 2}));
    engine::Animator& animator = *sim.engine().find("moon")->get_component<engine::Animator>();
    sim.advance_ms(5980);
    EXPECT_EQ(animator.speed(), 1);
    sim.advance_ms(40);
    EXPECT_EQ(animator.speed(), 0);
}

// One second into the act the moon turns the swipe away, although it is up and no change is under
// way. Once the act has ended and the moon is frozen, a swipe works again.
TEST_F(SkyTest, ASwipeWhileTheMoonPlaysItsActIsIgnored) {
    SwipeDown({0, 2});
    sim.advance_ms(3000);
    sim.tap(Screen({4, 2}));
    sim.advance_ms(1000);
    SwipeDown({4, 2});
    EXPECT_EQ(Timeline(), Lines{});
    EXPECT_TRUE(moon->IsUp);
}

// SkyTest would add a moon, so this test builds its own scene. The swipe marks the sun as
// changing, but without a moon the change does not complete even after 4 s, and the second swipe
// leaves the sun up as well.
TEST(SkyAlone, ASunWithoutAMoonNeverMoves) {
    tapland::testing::Simulation sim({.fps = 50});
    sim.make_object("Inspector").add_component<tapland::TouchInspector>();
    engine::SceneObject& object = sim.make_object("sun", {0, 2});
    object.add_component<engine::BoxCollider>().set_size({2, 2});
    auto& sun = object.add_component<tapland::SunController>();
    sim.advance_frames(2);
    sim.swipe({640, 504}, {640, 404}, 0.2);
    sim.advance_ms(4000);
    EXPECT_TRUE(sun.IsUp);
    EXPECT_TRUE(sun.IsChanging()) << "stuck mid-way for the rest of the scene";
    sim.swipe({640, 504}, {640, 404}, 0.2);
    EXPECT_TRUE(sun.IsUp);
}

class SunTurning : public SkyTest, public ::testing::WithParamInterface<int> {
protected:
    // The parameter is the frame rate, passed on so that the whole scene is built and run at that
    // rate.
    SunTurning() : SkyTest(GetParam()) {}
};

TEST_P(SunTurning, ThePictureBehindTheSunTurnsATenthOfADegreeEachFrame) {
    const engine::Transform& background = sim.engine().find("sun/sunBackground")->transform();
    // Frames have already run while the fixture was built, so the turn is measured from the
    // present angle and not from zero.
    const float before = background.local_euler_degrees().z;
    sim.advance_frames(GetParam());  // one second
    EXPECT_NEAR(background.local_euler_degrees().z - before, GetParam() * 0.1f, 1e-3f);
}

// Two rates show that the step belongs to the frame and not to the clock: one second turns the
// picture 6 degrees at 60 frames and 3 degrees at 30.
INSTANTIATE_TEST_SUITE_P(Fps, SunTurning, ::testing::Values(60, 30));

}  // namespace
}  // namespace scenery_test
