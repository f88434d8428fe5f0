/*
 * Drives the sea's rocking with taps and clicks and reads the result from IsSwinging() and the z
 * tilt of the four child pieces. Lifting a finger from open water starts the rocking; the pieces
 * then follow a triangle wave for the set time and settle at level or on their negative side. The
 * tests share a fixture in which a crab in the middle blocks taps. The pieces exist before the
 * controller is added, and one frame runs before a test acts.
 */
#include "creatures/sea/sea_controller.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "support/simulation.h"

namespace {

// Open water at the left of the screen, a crab in the middle (72 px per unit, (0, 0) at (640, 360)).
constexpr engine::Vec2 kWater{200, 360};
constexpr engine::Vec2 kCrab{640, 360};

// Signed tilt about z in degrees, in (-180, 180].
float Tilt(const engine::Transform& piece) {
    const float z = piece.local_euler_degrees().z;
    // A lean of 355 degrees becomes -5, so extremes and signs can be compared around level.
    return z > 180 ? z - 360 : z;
}

class SeaControllerTest : public ::testing::Test {
protected:
    // 50 fps: every frame is exactly 20 ms.
    SeaControllerTest() : sim({.fps = 50}) {
        engine::SceneObject& sea = sim.make_object("Sea");
        for (const char* name : {"seaBack", "seaFront", "seaBuoy", "ship"})
            sim.make_object(name, {}, &sea.transform());
        sim.make_object("Crab").add_component<engine::BoxCollider>();
        controller = &sea.add_component<tapland::SeaController>();
        // This makes 50 frames of 20 ms, the count that later tests expect from FramesSwinging().
        controller->SwingTimeInMiliseconds = 1000;
        sim.advance_frames(1);
    }

    // The result of find is dereferenced unchecked, so `name` has to be one of the sea's children.
    engine::Transform& Piece(const char* name) { return *controller->transform().find(name); }

    void Tap(engine::Vec2 at) {
        // Each call runs one frame, so a whole tap takes two, 40 ms.
        sim.touch_down(0, at);
        sim.touch_up(0, at);
    }

    // Frames until the rocking is over, at most `limit`.
    int FramesSwinging(int limit = 1000) {
        int frames = 0;
        // The cap turns a rocking that never ends into a wrong count instead of a hang.
        while (controller->IsSwinging() && frames < limit) {
            sim.advance_frames(1);
            ++frames;
        }
        return frames;
    }

    tapland::testing::Simulation sim;
    tapland::SeaController* controller = nullptr;
};

// The bands move 10 degrees a second: 10/3 s is 4/3 s into their 2 s period, a third of a second
// past +5, so 5 - 10/3 = 5/3. The ship starts at +2 and moves 2.4 degrees a second, so at 0.5 s it
// is at 2 - 1.2 = 0.8, and at 10/3 s it has finished one period.
TEST_F(SeaControllerTest, AnglesFollowTheTriangleWave) {
    struct Case {
        double t;
        float front, ship;
    };
    // MaxRotate 5, SwingSpeed 2: the bands turn over every second, the ship at 0.6 times the pace.
    for (const Case& c : {Case{0.0, -5, 2}, Case{0.5, 0, 0.8f}, Case{1.0, 5, -0.4f}, Case{1.5, 0, -1.6f},
                          Case{2.0, -5, -1.2f}, Case{10.0 / 3.0, 5.0f / 3.0f, 2}, Case{-0.25, -2.5f, 1.4f}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(controller->FrontAngle(c.t), c.front, 1e-4);
        EXPECT_NEAR(controller->BackAngle(c.t), -c.front, 1e-4);
        EXPECT_NEAR(controller->BuoyAngle(c.t), -2 * c.front, 2e-4);
        EXPECT_NEAR(controller->ShipAngle(c.t), c.ship, 1e-4);
    }
}

TEST_F(SeaControllerTest, TapOnOpenWaterRocksWithinTheAnglesForTheSwingTime) {
    // Two seconds: one whole period of the bands, so both extremes come round.
    controller->SwingTimeInMiliseconds = 2000;
    sim.touch_down(0, kWater);
    EXPECT_FALSE(controller->IsSwinging()) << "the rocking starts on lifting the finger";
    sim.touch_up(0, kWater);
    ASSERT_TRUE(controller->IsSwinging());

    float frontMin = 0, frontMax = 0, buoyMax = 0, shipMax = 0;
    int frames = 0;
    while (controller->IsSwinging() && frames < 400) {
        sim.advance_frames(1);
        ++frames;
        // The frame that ends the rocking counts towards the 100, but its poses are no longer held
        // to the rocking angles.
        if (!controller->IsSwinging()) break;
        const float front = Tilt(Piece("seaFront"));
        frontMin = std::min(frontMin, front);
        frontMax = std::max(frontMax, front);
        EXPECT_NEAR(Tilt(Piece("seaBack")), -front, 1e-3);
        EXPECT_NEAR(Tilt(Piece("seaBuoy")), -2 * front, 2e-3);
        buoyMax = std::max(buoyMax, std::abs(Tilt(Piece("seaBuoy"))));
        shipMax = std::max(shipMax, std::abs(Tilt(Piece("ship"))));
    }
    EXPECT_EQ(frames, 100) << "2000 ms of 20 ms frames";
    EXPECT_NEAR(frontMin, -5, 1e-3);
    EXPECT_NEAR(frontMax, 5, 1e-3);
    EXPECT_NEAR(buoyMax, 10, 2e-3);
    EXPECT_LE(shipMax, 2 + 1e-3);
    EXPECT_GT(shipMax, 0.5f);
}

TEST_F(SeaControllerTest, SettlingStopsEachPieceAtLevelOrBelow) {
    Tap(kWater);
    FramesSwinging();
    struct Start {
        const char* name;
        float tilt;
    };
    std::vector<Start> starts;
    for (const char* name : {"seaBack", "seaFront", "seaBuoy", "ship"})
        starts.push_back({name, Tilt(Piece(name))});
    // Longer than the ship's half period of 5/3 s, the slowest way back to level.
    sim.advance_ms(3000);
    for (const Start& s : starts) {
        SCOPED_TRACE(s.name);
        const float now = Tilt(Piece(s.name));
        // A piece leaning to the negative side stops at once; one leaning to the positive side swings on
        // until the first frame where it has passed level.
        if (s.tilt <= 0) {
            EXPECT_FLOAT_EQ(now, s.tilt);
        } else {
            EXPECT_LE(now, 0.012f);
            // At the rocking pace the buoy, the fastest piece, turns 0.4 degrees in a frame, so
            // the bound leaves room for the step that passes level.
            EXPECT_GT(now, -1.5f);
        }
    }
    // At rest nothing moves any more.
    const float front = Tilt(Piece("seaFront"));
    sim.advance_ms(2000);
    EXPECT_FLOAT_EQ(Tilt(Piece("seaFront")), front);
}

TEST_F(SeaControllerTest, TapOnACreatureDoesNotRock) {
    Tap(kCrab);
    EXPECT_FALSE(controller->IsSwinging());
    sim.advance_ms(500);
    for (const char* name : {"seaBack", "seaFront", "seaBuoy", "ship"})
        EXPECT_EQ(Tilt(Piece(name)), 0) << name;
}

TEST_F(SeaControllerTest, TheSeasOwnColliderCountsAsOpenWater) {
    // This box lies at the origin like the crab's, so a point 18 px left of the middle hits both,
    // and the crab still blocks the tap.
    controller->object().add_component<engine::BoxCollider>();
    sim.advance_frames(1);
    Tap({640 - 72 * 0.25f, 360});  // on both the sea's box and the crab's
    EXPECT_FALSE(controller->IsSwinging());
    sim.make_object("Sea", {-4, 0, 0})
        .add_component<engine::BoxCollider>();  // another piece named like the sea
    sim.advance_frames(1);
    // x 352 is the middle of the second box, well clear of the crab's.
    Tap({640 - 72 * 4, 360});
    EXPECT_TRUE(controller->IsSwinging());
}

TEST_F(SeaControllerTest, MouseClickRocksAsATapDoes) {
    sim.mouse_down(kCrab);
    sim.mouse_up(kCrab);
    EXPECT_FALSE(controller->IsSwinging());
    sim.mouse_down(kWater);
    EXPECT_FALSE(controller->IsSwinging());
    sim.mouse_up(kWater);
    EXPECT_TRUE(controller->IsSwinging());
    EXPECT_EQ(FramesSwinging(), 50);
}

TEST_F(SeaControllerTest, TwoFingersStartOneRocking) {
    sim.touch_down(0, kWater);
    sim.touch_down(1, {300, 200});
    // Both fingers lift in one frame; 50 frames from there means the second added no time.
    sim.two_fingers_up(kWater, {300, 200});
    ASSERT_TRUE(controller->IsSwinging());
    EXPECT_EQ(FramesSwinging(), 50);
    sim.advance_frames(1);
    EXPECT_FALSE(controller->IsSwinging()) << "the second finger of the same frame starts no second rocking";
}

TEST_F(SeaControllerTest, TapWhileRockingIsIgnoredButOneWhileSettlingRocksAgain) {
    Tap(kWater);
    sim.advance_ms(400);
    Tap(kWater);
    // Of the 50 frames, 20 passed in the 400 ms and 2 in the second tap, so 28 remain.
    EXPECT_EQ(FramesSwinging(), 50 - 20 - 2) << "the second tap did not lengthen the rocking";
    sim.advance_frames(1);
    Tap(kWater);
    EXPECT_TRUE(controller->IsSwinging());
}

}  // namespace
