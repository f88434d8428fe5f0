// The clouds: the traveller's trip out and back, the static cloud blowing its mill, the snowfall.

#include "engine/graphics/particle_system.h"
#include "engine/physics/body_2d.h"
#include "engine/scene/transform.h"

#include "scenery/clouds/cloud_controller.h"
#include "scenery/clouds/cloud_static_controller.h"
#include "scenery/clouds/cloud_with_snow_controller.h"
#include "scenery/toys/mill_controller.h"

#include "../scenery_fixture.h"

namespace scenery_test {
namespace {

// The screen's right edge is at x = 640 / 72 world units, the left at its negative.
constexpr float kEdge = 640.0f / 72.0f;

class CloudTest : public SceneryTest {
protected:
    // The cloud is 2 units wide, and that width returns below in the distance it travels beyond
    // each edge.
    CloudTest()
        : object(Prop("Cloud", {0, 3}, {2, 1})), cloud(object.add_component<tapland::CloudController>()) {
        cloud.OnClickSound = Clip("whoosh", 1.0);
        sim.advance_frames(1);
    }

    float X() const { return object.transform().position().x; }

    // Frames from the tap until the cloud is ready again.
    int FramesUntilReady() {
        // The cap of 2000 frames, 40 s at 20 ms each, ends the loop if the cloud never becomes
        // ready; the result is then 2000.
        int frames = 0;
        while (!cloud.IsReady() && frames < 2000) {
            sim.advance_frames(1);
            ++frames;
        }
        return frames;
    }

    // Declared before cloud because members are initialised in this order and cloud is added to
    // this object.
    engine::SceneObject& object;
    tapland::CloudController& cloud;
};

TEST_F(CloudTest, ATapSailsItOffTheRightEdgeAt14UnitsASecondAndItGlidesBackFromTheLeft) {
    sim.tap(Screen({0, 3}));
    // Time zero is set after the tap, and what the tap itself started still counts as 0 ms in the
    // timeline.
    Mark();
    sim.advance_ms(780);
    EXPECT_EQ(X(), 0) << "it waits 800 ms before it sails";
    sim.advance_ms(40);
    const float a = X();
    sim.advance_ms(20);
    // One 20 ms frame at 14 units a second is 0.28 units. Both samples are taken after the 800 ms
    // wait, so the start of the sailing does not blur the measure.
    EXPECT_NEAR(X() - a, 14 * 0.02f, 1e-4f);
    EXPECT_FALSE(cloud.IsReady());
    // Out past the right edge by its width, then in from the left edge.
    float rightmost = X();
    // x grows until the cloud is moved to the left side, so the first fall in x ends the loop and
    // rightmost holds the last value before it. The >= lets the first pass in, where both are
    // equal.
    while (X() >= rightmost) {
        rightmost = X();
        sim.advance_frames(1);
    }
    // The tight tolerance means the cloud is stopped exactly at 8.89 + 2 = 10.89; a plain step of
    // 0.28 could overshoot by far more than 1e-4.
    EXPECT_NEAR(rightmost, kEdge + 2, 1e-4f);
    EXPECT_NEAR(X(), -kEdge - 2, 0.3f);
    EXPECT_FALSE(cloud.IsReady());
    FramesUntilReady();
    EXPECT_LT(std::abs(X()), 0.1f);
    EXPECT_NE(X(), 0) << "left where it arrived, not snapped";
    EXPECT_EQ(object.transform().position().y, 3);
    const Lines lines = Timeline();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "0 Cloud Main");
    EXPECT_EQ(lines[1], "0 sound whoosh 1.0");
    EXPECT_NE(lines[2].find(" Cloud Empty"), std::string::npos);
}

TEST_F(CloudTest, ATapOnATravellingCloudDoesNothingAndOneAfterItsReturnStartsAgain) {
    sim.tap(Screen({0, 3}));
    Mark();
    // The whoosh lasts 1000 ms, so the refusal cannot come from a sound still playing. After 400
    // ms of sailing the cloud is near x 5.6, still on the screen and within reach of the finger.
    sim.advance_ms(1200);  // sound over, still sailing
    sim.tap(Screen({X(), 3}));
    FramesUntilReady();
    ASSERT_EQ(Timeline().size(), 3u) << "the second tap started nothing";
    // Tapped at X() because the cloud stops close to 0, not exactly on it.
    sim.tap(Screen({X(), 3}));
    Mark();
    EXPECT_EQ(Timeline(), (Lines{"0 Cloud Main", "0 sound whoosh 1.0"}));
}

TEST_F(CloudTest, TwiceTheSpeedSailsAt28UnitsASecondAndGlidesBackInAboutHalfTheTime) {
    sim.tap(Screen({0, 3}));
    const int slow = FramesUntilReady();
    cloud.Speed = 2;
    sim.tap(Screen({X(), 3}));
    sim.advance_ms(840);
    const float a = X();
    sim.advance_ms(20);
    EXPECT_NEAR(X() - a, 28 * 0.02f, 1e-4f);
    // The 43 frames are the 840 + 20 ms already run above. The 40 frames of waiting are taken off
    // both trips because Speed does not shorten them: sailing 10.89 units takes about 39 frames at
    // 14 units a second and about 20 at 28.
    const int fast = FramesUntilReady() + 43;
    // 40 frames of waiting, then half the sailing and about half the glide.
    EXPECT_NEAR(static_cast<double>(fast - 40) / (slow - 40), 0.5, 0.05);
}

TEST_F(CloudTest, ACloudSwitchedOffMidTripStaysAndIsReadyAgain) {
    sim.tap(Screen({0, 3}));
    // 200 ms into the sailing, so the cloud is moving when it is switched off.
    sim.advance_ms(1000);
    object.set_active(false);
    const float x = X();
    sim.advance_ms(200);
    EXPECT_EQ(X(), x);
    object.set_active(true);
    EXPECT_TRUE(cloud.IsReady());
}

class StaticCloudTest : public SceneryTest {
protected:
    StaticCloudTest() {
        engine::SceneObject& millObject = sim.make_object("Mill", {4, 0});
        millObject.add_component<engine::BoxCollider>().set_is_trigger(true);
        // Without gravity the mill stays at its place, so a blow is the one thing that moves it in
        // these tests.
        millObject.add_component<engine::Body2D>().set_gravity_scale(0);
        mill = &millObject.add_component<tapland::MillController>();
        mill->SoundOnSwipe = Clip("whirr", 0.5);
        cloud = &Prop("StaticCloud", {0, 3}, {2, 1}).add_component<tapland::CloudStaticController>();
        cloud->OnClickSound = Clip("wind", 2.5);
        // Shorter than the 2500 ms sound on purpose: the switch to Empty at 2000 ms then shows
        // that this length decides it, not the clip.
        cloud->AnimationLengthInMs = 2000;
        cloud->Mill = mill;
        sim.advance_frames(1);
    }

    tapland::MillController* mill = nullptr;
    tapland::CloudStaticController* cloud = nullptr;
};

TEST_F(StaticCloudTest, ATapBlowsTheMill700MsLaterAtSevenTenthsOfFullVolume) {
    sim.tap(Screen({0, 3}));
    Mark();
    sim.advance_ms(680);
    // The log text is matched as the code writes it, spelling included. Checks at 680 and 700 ms
    // pin the blow to a single frame.
    EXPECT_FALSE(sim.log_contains("AddTorgue: 50"));
    sim.advance_ms(20);
    EXPECT_TRUE(sim.log_contains("AddTorgue: 50"));
    sim.advance_ms(2000);
    EXPECT_EQ(Timeline(), (Lines{"0 StaticCloud Main", "0 sound wind 0.7", "700 sound whirr 1.0",
                                 "2000 StaticCloud Empty"}));
}

TEST_F(StaticCloudTest, TapsDuringTheBlowAreTurnedAwayUntilTheSoundEnds) {
    cloud->OnlyOneOnimationAtOnce = false;  // only the cloud's own guard stands in the way
    sim.tap(Screen({0, 3}));
    Mark();
    sim.advance_ms(1000);
    // A tap takes two frames, 40 ms, so 1000 + 40 + 1460 gives 2500, and the last tap is over at
    // 2540.
    sim.tap(Screen({0, 3}));
    sim.advance_ms(1460);  // 2500 ms: the sound has ended
    sim.tap(Screen({0, 3}));
    const Lines lines = Timeline();
    // The first blow leaves four lines: Main, wind, whirr and Empty. Had the tap at 1000 ms been
    // accepted, its lines would come earlier and shift the second blow away from index 4.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[4], "2540 StaticCloud Main");
    EXPECT_EQ(lines[5], "2540 sound wind 0.7");
}

TEST_F(StaticCloudTest, WithoutAMillTheCloudStillPlaysItsAct) {
    cloud->Mill = nullptr;
    sim.tap(Screen({0, 3}));
    Mark();
    // Runs past the 700 ms at which a mill would have sounded and past the end of the wind.
    sim.advance_ms(2600);
    EXPECT_EQ(Timeline(), (Lines{"0 StaticCloud Main", "0 sound wind 0.7", "2000 StaticCloud Empty"}));
}

class SnowCloudTest : public SceneryTest {
protected:
    SnowCloudTest() {
        engine::SceneObject& object = Prop("SnowCloud", {0, 3}, {2, 1});
        snow = &object.create_child("snow").add_component<engine::ParticleSystem>();
        snow->play_on_awake = false;
        snow->stop();  // it went live playing, before the flag was set
        cloud = &object.add_component<tapland::CloudWithSnowController>();
        cloud->OnClickSound = Clip("bells", 1.5);
        sim.advance_frames(1);
    }

    engine::ParticleSystem* snow = nullptr;
    tapland::CloudWithSnowController* cloud = nullptr;
};

TEST_F(SnowCloudTest, ATapSnowsFor15SecondsAndTheFlakesFallOn) {
    EXPECT_FALSE(snow->is_emitting());
    sim.tap(Screen({0, 3}));
    Mark();
    EXPECT_TRUE(snow->is_emitting());
    sim.advance_ms(5000);
    sim.tap(Screen({0, 3}));  // turned away while it snows; lifts at 5040 ms
    // 5000 + 40 + 9940 is 14980 ms, one frame short of 15 s. The refused tap therefore neither
    // restarts nor lengthens the snowfall.
    sim.advance_ms(9940);
    EXPECT_TRUE(snow->is_emitting());
    sim.advance_ms(20);
    EXPECT_FALSE(snow->is_emitting());
    EXPECT_GT(snow->particle_count(), 0u) << "flakes already out fall on";
    sim.tap(Screen({0, 3}));
    EXPECT_TRUE(snow->is_emitting());
    const Lines lines = Timeline();
    EXPECT_EQ(lines, (Lines{"0 sound bells 1.0", "15040 sound bells 1.0"}));
}

TEST_F(SnowCloudTest, ACloudWithoutSoundOrSnowStillTakesItsTime) {
    cloud->OnClickSound = {};
    // With no clip to measure, the running time has to come from this setting, so 1980 ms is still
    // running and 2000 ms is not.
    cloud->SnowTimeSeceonds = 2;
    sim.tap(Screen({0, 3}));
    sim.advance_ms(1980);
    EXPECT_TRUE(cloud->IsRunning);
    sim.advance_ms(20);
    EXPECT_FALSE(cloud->IsRunning);
}

}  // namespace
}  // namespace scenery_test
