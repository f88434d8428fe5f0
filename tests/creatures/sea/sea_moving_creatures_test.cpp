#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/particle_system.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "creatures/sea/sea_buoy_controller.h"
#include "creatures/sea/sea_crab_controller.h"
#include "creatures/sea/sea_nemo_controller.h"
#include "creatures/sea/sea_pemo_controller.h"
#include "creatures/sea/ship_lifebuoy_controller.h"

#include "kit/talk/creature_fixture.h"

namespace tapland::testing {
namespace {

using Lines = std::vector<std::string>;

// Degrees of a turn about z folded into [0, 360).
float Turned(const engine::Transform& t) {
    const float z = std::fmod(t.local_euler_degrees().z, 360.0f);
    return z < 0 ? z + 360 : z;
}

class SeaMovingTest : public CreatureFixture {
protected:
    explicit SeaMovingTest(int fps = 50) : CreatureFixture(fps) {}

    // A static marker collider called `name` at `x`, `y`.
    engine::SceneObject& Marker(const std::string& name, float x, float y, engine::Vec2 size, bool trigger) {
        engine::SceneObject& marker = sim.make_object(name, {x, y, 0});
        auto& box = marker.add_component<engine::BoxCollider>();
        box.set_size(size);
        box.set_is_trigger(trigger);
        return marker;
    }

    // Turns the fixture's collider into a trigger on a dynamic body that ignores gravity.
    static void Swimmer(EntityBase& creature) {
        creature.object().get_component<engine::BoxCollider>()->set_is_trigger(true);
        auto& body = creature.object().add_component<engine::Body2D>();
        body.set_gravity_scale(0);
        body.set_fixed_rotation(true);
    }

    // The trace lines from `from` ms on, times counted from `from`.
    Lines From(std::int64_t from) const {
        Lines lines;
        for (const std::string& line : Timeline(from)) {
            const std::int64_t t = std::stoll(line.substr(0, line.find(' ')));
            lines.push_back(std::to_string(t - from) + line.substr(line.find(' ')));
        }
        return lines;
    }
};

TEST_F(SeaMovingTest, CrabWalksOnlyWhileItReactsAndTurnsBackAtItsMarker) {
    Marker("seaCrabBoxColiderLeft", -1.2f, 0, {0.2f, 2}, false);
    SeaCrabController& crab = MakeCreature<SeaCrabController>("Crab", {}, [](auto& c) {
        c.AnimationLengthInMs = 1000;
        Swimmer(c);
    });
    Wake();
    sim.advance_frames(2);
    sim.tap_object("Crab");
    sim.advance_frames(5);
    auto* body = crab.object().get_component<engine::Body2D>();
    EXPECT_FLOAT_EQ(body->velocity().x, -1) << "walking left at Speed";
    sim.advance_ms(1000);
    // Left for about 0.6 s until its edge meets the marker's at -1.1, then right for the rest.
    EXPECT_FLOAT_EQ(crab.Speed, 1);
    EXPECT_EQ(body->velocity().x, 0);
    EXPECT_NEAR(crab.transform().position().x, -0.2f, 0.05f);
    const float stood = crab.transform().position().x;
    sim.advance_ms(2000);
    EXPECT_EQ(crab.transform().position().x, stood) << "the crab stands still between taps";
}

TEST_F(SeaMovingTest, SwimmingFishGetsTenPercentFasterWithEveryTap) {
    SeaNemoController& nemo = MakeCreature<SeaNemoController>("Nemo", {}, [](auto& n) { Swimmer(n); });
    Wake();
    sim.advance_frames(1);
    auto* body = nemo.object().get_component<engine::Body2D>();
    for (const float expected : {-1.0f, -1.1f, -1.21f}) {
        sim.tap_object("Nemo");
        EXPECT_TRUE(nemo.IsSwimming());
        EXPECT_FLOAT_EQ(body->velocity().x, expected);
        EXPECT_FLOAT_EQ(nemo.CurrentSpeed(), expected);
    }
}

TEST_F(SeaMovingTest, SwimmingFishKissesTheFishItMeetsAndSwimsHome) {
    AddClip("kiss", 0.5);
    Marker("Partner", -2.5f, 0, {1, 1}, true).set_tag("fish");
    Marker("seaNemoStartPoint", 0.8f, 0, {0.2f, 1}, true);
    SeaNemoController& nemo = MakeCreature<SeaNemoController>("Nemo", {}, [](auto& n) {
        n.KissSound = {"kiss"};
        Swimmer(n);
    });
    Wake();
    sim.advance_frames(1);
    auto* body = nemo.object().get_component<engine::Body2D>();
    const std::int64_t tap = sim.now_ms();
    sim.tap_object("Nemo");
    while (!nemo.IsReturning() && sim.now_ms() - tap < 5000) sim.advance_frames(1);
    ASSERT_TRUE(nemo.IsReturning());
    const std::int64_t met = sim.now_ms();
    EXPECT_FALSE(nemo.IsSwimming());
    EXPECT_EQ(body->velocity().x, 0) << "it stops for the kiss";
    // It reached the partner's edge at -2: its own edge is half a unit ahead of it.
    EXPECT_NEAR(nemo.transform().position().x, -1.5f, 0.05f);

    sim.tap_object("Nemo");  // ignored on the way home
    sim.advance_ms(500);
    EXPECT_FLOAT_EQ(body->velocity().x, 2) << "home at twice the speed, the other way";
    EXPECT_NEAR(std::abs(nemo.transform().local_rotation().y), 1, 1e-4) << "turned about";
    EXPECT_EQ(From(met), (Lines{"0 sound kiss", "0 Nemo Empty", "500 Nemo Main"}))
        << "off home once the kiss has played";

    sim.advance_ms(2000);
    EXPECT_FALSE(nemo.IsReturning());
    EXPECT_EQ(body->velocity().x, 0);
    EXPECT_NEAR(std::abs(nemo.transform().local_rotation().w), 1, 1e-4) << "facing its start direction";
    EXPECT_NEAR(nemo.transform().position().x, 0.2f, 0.06f) << "stopped where it meets its start point";
    // Only rest from there on (turning about at the marker may report it once more).
    const Lines home = From(met + 520);
    ASSERT_FALSE(home.empty());
    for (const std::string& line : home) EXPECT_NE(line.find(" Nemo Empty"), std::string::npos) << line;

    sim.tap_object("Nemo");
    EXPECT_FLOAT_EQ(body->velocity().x, -1) << "a new trip starts at the base speed";
}

TEST_F(SeaMovingTest, SwimmingFishThatMeetsNoFishTurnsAtTheViewsEdgeAndSwimsHome) {
    Marker("seaNemoStartPoint", 0.8f, 0, {0.2f, 1}, true);
    SeaNemoController& nemo = MakeCreature<SeaNemoController>("Nemo", {}, [](auto& n) { Swimmer(n); });
    Wake();
    sim.advance_frames(1);
    auto* body = nemo.object().get_component<engine::Body2D>();
    sim.tap_object("Nemo");
    float leftmost = 0;
    while (!nemo.IsReturning() && sim.now_ms() < 15000) {
        sim.advance_frames(1);
        leftmost = std::min(leftmost, nemo.transform().position().x);
    }
    ASSERT_TRUE(nemo.IsReturning()) << "turned at the edge";
    // The view reaches 8.9 units left of the middle; the fish's left edge is half a unit ahead of it.
    EXPECT_GT(leftmost, -8.5f);
    EXPECT_FLOAT_EQ(body->velocity().x, 2);
    sim.advance_ms(6000);
    EXPECT_FALSE(nemo.IsReturning());
    EXPECT_EQ(body->velocity().x, 0);
    EXPECT_NEAR(nemo.transform().position().x, 0.2f, 0.06f) << "home again";
}

TEST_F(SeaMovingTest, SwimmingFishKissedWhileOverItsStartPointStaysHome) {
    // At home its edge lies over the marker (it stopped on entering it); the loop fish swinging into it
    // there, or just as it sets off, is a kiss with no marker left to enter on the way home.
    AddClip("kiss", 0.5);
    Marker("seaNemoStartPoint", 0.55f, 0, {0.2f, 1}, true);
    SeaNemoController& nemo = MakeCreature<SeaNemoController>("Nemo", {}, [](auto& n) {
        n.KissSound = {"kiss"};
        Swimmer(n);
    });
    Wake();
    sim.advance_frames(2);
    auto* body = nemo.object().get_component<engine::Body2D>();
    Marker("Partner", -0.6f, 0, {0.4f, 1}, true).set_tag("fish");
    sim.advance_ms(200);
    ASSERT_TRUE(nemo.IsReturning()) << "kissed";
    sim.advance_ms(1500);
    EXPECT_FALSE(nemo.IsReturning());
    EXPECT_EQ(body->velocity().x, 0);
    EXPECT_NEAR(nemo.transform().position().x, 0, 0.1f) << "home, not swimming on past it for good";
    EXPECT_NEAR(std::abs(nemo.transform().local_rotation().w), 1, 1e-4) << "facing its start direction";
}

class SeaLoopFishTest : public SeaMovingTest, public ::testing::WithParamInterface<int> {
protected:
    SeaLoopFishTest() : SeaMovingTest(GetParam()) {}
};

TEST_P(SeaLoopFishTest, LoopGoesRoundAndEndsAtItsStartWithNoRotation) {
    SeaPemoController& pemo = MakeCreature<SeaPemoController>("Pemo", {2, 1, 0});
    Wake();
    sim.advance_frames(1);
    sim.tap_object("Pemo");
    EXPECT_FALSE(pemo.IsRunning) << "never busy";
    float lowest = 1;
    float left = 2;
    float right = 2;
    int frames = 0;
    while (pemo.LoopsRunning() > 0 && frames < 10 * GetParam()) {
        sim.advance_frames(1);
        ++frames;
        const engine::Vec3 at = pemo.transform().position();
        lowest = std::min(lowest, at.y);
        left = std::min(left, at.x);
        right = std::max(right, at.x);
    }
    EXPECT_EQ(pemo.LoopsRunning(), 0);
    // A circle of radius 0.5 below the start, entered at its top.
    EXPECT_NEAR(lowest, 0, 0.02f);
    EXPECT_NEAR(left, 1.5f, 0.02f);
    EXPECT_NEAR(right, 2.5f, 0.02f);
    EXPECT_EQ(pemo.transform().position().x, 2);
    EXPECT_EQ(pemo.transform().position().y, 1);
    EXPECT_EQ(pemo.transform().local_euler_degrees().z, 0);
}

// A loop takes as long on a browser's 30 frames as on 60 or a 120 Hz display.
TEST_P(SeaLoopFishTest, LoopLastsTheSameAtAnyFrameRate) {
    SeaPemoController& pemo = MakeCreature<SeaPemoController>("Pemo", {2, 1, 0});
    Wake();
    sim.advance_frames(1);
    sim.tap_object("Pemo");
    const std::int64_t started = sim.now_ms();
    while (pemo.LoopsRunning() > 0 && sim.now_ms() - started < 5000) sim.advance_frames(1);
    // Its phase runs from 8 a second down to 3 and round in about 1.23 s, as at 60 frames a second.
    EXPECT_NEAR(static_cast<double>(sim.now_ms() - started), 1230, 1000.0 / GetParam() + 20);
}

// Quick taps in a row start each new loop from the first loop's origin: the fish keeps its place.
TEST_P(SeaLoopFishTest, DoubleTapsInARowLeaveTheFishAtItsPlace) {
    SeaPemoController& pemo = MakeCreature<SeaPemoController>("Pemo", {2, 1, 0});
    Wake();
    sim.advance_frames(1);
    for (int i = 0; i < 6; ++i) {
        sim.tap_object("Pemo");
        sim.advance_ms(150);
        sim.tap_object("Pemo");
        sim.advance_ms(300);
    }
    float lowest = 1;
    while (pemo.LoopsRunning() > 0 && sim.now_ms() < 20000) {
        sim.advance_frames(1);
        lowest = std::min(lowest, pemo.transform().position().y);
    }
    EXPECT_GT(lowest, -0.05f) << "never below its one loop";
    EXPECT_EQ(pemo.transform().position().x, 2);
    EXPECT_EQ(pemo.transform().position().y, 1);
}

// 50 fps and a fast display, where the first step alone is shorter than the end test's reach.
INSTANTIATE_TEST_SUITE_P(FrameRates, SeaLoopFishTest, ::testing::Values(30, 50, 60, 120));

TEST_F(SeaMovingTest, LoopFishTapsAddLoopsAndAFishBringsHeartsForTwoSeconds) {
    SeaPemoController& pemo = MakeCreature<SeaPemoController>("Pemo", {}, [](auto& p) {
        engine::SceneObject& fx = p.object().create_child("FX_HeartParticle");
        fx.create_child("Hearts").template add_component<engine::ParticleSystem>().play_on_awake = false;
    });
    Wake();
    sim.advance_frames(1);
    sim.tap_object("Pemo");
    sim.advance_frames(3);
    sim.tap_object("Pemo");
    EXPECT_EQ(pemo.LoopsRunning(), 2) << "a tap during a loop starts another one";
    sim.advance_ms(5000);
    EXPECT_EQ(pemo.LoopsRunning(), 0);

    auto* hearts =
        pemo.transform().find("FX_HeartParticle/Hearts")->object().get_component<engine::ParticleSystem>();
    engine::SceneObject& visitor = sim.make_object("Visitor", {3, 0, 0});
    visitor.set_tag("fish");
    visitor.add_component<engine::BoxCollider>().set_is_trigger(true);
    visitor.add_component<engine::Body2D>().set_gravity_scale(0);
    sim.advance_frames(2);
    visitor.transform().set_position({0, 0, 0});
    while (!hearts->is_emitting() && sim.now_ms() < 20000) sim.advance_frames(1);
    const std::int64_t met = sim.now_ms();
    EXPECT_TRUE(hearts->is_emitting());
    sim.advance_ms(2000 - 20);
    EXPECT_TRUE(hearts->is_emitting());
    sim.advance_frames(1);
    EXPECT_FALSE(hearts->is_emitting());
    EXPECT_EQ(From(met), (Lines{"0 Pemo Main", "2000 Pemo Empty"}));
}

class SeaLifebuoyTest : public SeaMovingTest {
protected:
    // 25 ms frames: a spin of 0.51 s turns on the frames at 0, 25, ... 500 ms, 21 of them.
    SeaLifebuoyTest() : SeaMovingTest(40) {}
};

TEST_F(SeaLifebuoyTest, SpinsByItsSpeedEachFrameForItsDurationAndSpinsAddUp) {
    AddClip("spin", 0.2);
    ShipLifebuoyController& buoy = MakeCreature<ShipLifebuoyController>("Lifebuoy", {}, [](auto& b) {
        b.RotateSpeed = 10;
        b.Duration = 0.51f;
        b.OnClickSound = {"spin"};
    });
    Wake();
    sim.advance_frames(1);
    const std::int64_t first = sim.now_ms();
    sim.tap_object("Lifebuoy");
    // 10 degrees a frame at 60 frames a second: 15 on a 25 ms frame.
    EXPECT_NEAR(Turned(buoy.transform()), 15, 1e-3) << "the first step in the tap's own frame";
    sim.advance_frames(20);
    EXPECT_NEAR(Turned(buoy.transform()), 315, 1e-2);
    sim.advance_frames(5);
    EXPECT_NEAR(Turned(buoy.transform()), 315, 1e-2) << "still after its duration";

    sim.tap_object("Lifebuoy");
    sim.advance_frames(4);
    sim.tap_object("Lifebuoy");  // a second spin beside the first
    sim.advance_frames(40);
    EXPECT_NEAR(Turned(buoy.transform()), std::fmod(315.0f + 2 * 315.0f, 360.0f), 2e-2);
    // The click sound plays at most once a second: the taps lifted at 725 and 875 ms make none.
    Lines sounds;
    for (const std::string& line : From(first))
        if (line.find("sound") != std::string::npos) sounds.push_back(line);
    EXPECT_EQ(sounds, (Lines{"50 sound spin"}));
    EXPECT_FALSE(buoy.IsRunning);
}

class SeaLifebuoyRateTest : public SeaMovingTest, public ::testing::WithParamInterface<int> {
protected:
    SeaLifebuoyRateTest() : SeaMovingTest(GetParam()) {}
};

// The Part's 20 degrees a frame are 1200 a second: a half-second spin turns 600 degrees at any rate.
TEST_P(SeaLifebuoyRateTest, TurnsTheSameEverySecondAtAnyFrameRate) {
    ShipLifebuoyController& buoy =
        MakeCreature<ShipLifebuoyController>("Lifebuoy", {}, [](auto& b) { b.Duration = 0.5f; });
    Wake();
    sim.advance_frames(1);
    sim.tap_object("Lifebuoy");
    float turned = Turned(buoy.transform());
    float total = turned;
    for (int i = 0; i < GetParam(); ++i) {
        sim.advance_frames(1);
        const float now = Turned(buoy.transform());
        total += std::fmod(now - turned + 360.0f, 360.0f);
        turned = now;
    }
    EXPECT_NEAR(total, 600, 1200.0f / static_cast<float>(GetParam()) + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SeaLifebuoyRateTest, ::testing::Values(30, 60, 120));

class SeaBuoyTest : public SeaMovingTest {
protected:
    // 25 ms frames: the dip covers a tenth of the way left each frame, the rise 7.5 %.
    SeaBuoyTest() : SeaMovingTest(40) {}

    seaBuoyController& MakeBuoy() {
        seaBuoyController& buoy = MakeCreature<seaBuoyController>("Buoy", {1, 2, 0}, [](auto& b) {
            for (const char* flag : {"1", "2", "3", "4"}) b.object().create_child(flag).set_active(false);
        });
        Wake();
        sim.advance_frames(1);
        return buoy;
    }

    // The names of the active flag children.
    static std::string Shown(const seaBuoyController& buoy) {
        std::string shown;
        for (const char* flag : {"1", "2", "3", "4"})
            if (buoy.transform().find(flag)->object().active_self()) shown += flag;
        return shown;
    }
};

TEST_F(SeaBuoyTest, DipsAndComesBackWithTheNextFlagWhileIgnoringTaps) {
    seaBuoyController& buoy = MakeBuoy();
    sim.tap_object("Buoy");  // the first step of the dip in the lift frame
    EXPECT_FALSE(buoy.IsReady());
    // 1.7 * 0.9^34 is the first distance below 0.05: the 35th step puts it on the bottom, turns the
    // flag and takes the first step of the rise, all in one frame.
    sim.advance_frames(33);
    EXPECT_GT(buoy.transform().position().y, 0.3f);
    EXPECT_EQ(Shown(buoy), "");
    sim.advance_frames(1);
    EXPECT_EQ(Shown(buoy), "1") << "the flag changes while the buoy is down";
    EXPECT_NEAR(buoy.transform().position().y, 0.3f + 0.075f * 1.7f, 1e-4);
    sim.tap_object("Buoy");  // ignored: two frames of the rise
    // 1.7 * 0.925^46 is the first below 0.05 on the way up: the 47th step lands it.
    sim.advance_frames(43);
    EXPECT_FALSE(buoy.IsReady());
    sim.advance_frames(1);
    EXPECT_TRUE(buoy.IsReady());
    EXPECT_EQ(buoy.transform().position().x, 1);
    EXPECT_EQ(buoy.transform().position().y, 2);
    EXPECT_EQ(buoy.FlagNo(), 1);
}

TEST_F(SeaBuoyTest, FlagsComeInTurnAndTheFifthDipShowsNone) {
    seaBuoyController& buoy = MakeBuoy();
    for (const char* expected : {"1", "2", "3", "4", "", "1"}) {
        sim.tap_object("Buoy");
        sim.advance_ms(2500);
        ASSERT_TRUE(buoy.IsReady());
        EXPECT_EQ(Shown(buoy), expected);
    }
}

}  // namespace
}  // namespace tapland::testing
