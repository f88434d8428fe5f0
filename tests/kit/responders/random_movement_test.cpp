/*
 * Checks how a wandering object draws its velocity, turns back at the edge of the view or at MaxY,
 * and faces along its path. The fields are set after the component is added and before the first
 * frame, when the first draw happens. The tests then run frames until the next draw, because a new
 * direction or speed shows only there. Equal minimum and maximum velocities take the chance out of
 * the draws.
 */
#include "kit/responders/random_movement.h"

#include <cmath>
#include <vector>

#include "engine/scene/transform.h"

#include "creatures/animals/animal_fixture.h"

namespace animals_test {
namespace {

using tapland::DirectionEnum;
using tapland::RandomMovement;

// The test camera sees x from -8.89 to 8.89 and y from -5 to 5.
class RandomMovementTest : public AnimalTest {
protected:
    RandomMovement& Wanderer(engine::Vec3 at, float vx, float vy) {
        auto& m = sim.make_object("Butterfly", at).add_component<RandomMovement>();
        m.DirectionHorizontal = DirectionEnum::Right;
        m.DirectionVertical = DirectionEnum::Up;
        m.VelocityXMin = m.VelocityXMax = vx;
        m.VelocityYMin = m.VelocityYMax = vy;
        return m;
    }
};

TEST_F(RandomMovementTest, LeavingTheViewOnTheRightTurnsLeftWithTheNextVelocity) {
    RandomMovement& m = Wanderer({8.7f, 0, 0}, 1, 0);
    sim.advance_frames(2);
    EXPECT_GT(m.Movement().x, 0);
    // The edge at 8.89 is crossed after about 0.2 s, but the turn waits for the next draw, near x
    // 9.2.
    sim.advance_ms(1000);
    EXPECT_FLOAT_EQ(m.Movement().x, -1);
    EXPECT_LT(m.transform().position().x, 9.3f);
    // Turned along its path: heading left.
    EXPECT_NEAR(m.transform().euler_degrees().z, 180, 1e-3);
}

TEST_F(RandomMovementTest, AboveMaxYTurnsDownEvenInsideTheView) {
    RandomMovement& m = Wanderer({0, 1.9f, 0}, 0.5f, 1);
    // Height 2 lies well below the view's top of 5, so the view's edge cannot cause this turn.
    // From 1.9 at 1 unit a second it is passed after 0.1 s.
    m.MaxY = 2;
    sim.advance_frames(2);
    EXPECT_GT(m.Movement().y, 0);
    sim.advance_ms(700);
    EXPECT_FLOAT_EQ(m.Movement().y, -1);
}

TEST_F(RandomMovementTest, MoveFasterTriplesTheNextDrawnVelocityOnly) {
    RandomMovement& m = Wanderer({0, 0, 0}, 2, 1);
    m.RotateDuringMove = false;
    sim.advance_frames(2);
    EXPECT_EQ(m.Movement(), (engine::Vec3{2, 1, 0}));
    m.MoveFaster();
    // Each velocity lasts a little over half a second: wait for the next two draws.
    auto nextDraw = [&] {
        const float before = m.Movement().x;
        // The limit of 40 frames ends the wait if the velocity never changes; the old value is
        // then returned and the expectation fails.
        for (int i = 0; i < 40 && m.Movement().x == before; ++i) sim.advance_frames(1);
        return m.Movement().x;
    };
    EXPECT_FLOAT_EQ(nextDraw(), 6);
    EXPECT_FLOAT_EQ(m.Movement().y, 3);
    EXPECT_FLOAT_EQ(nextDraw(), 2);
    EXPECT_EQ(m.transform().euler_degrees(), (engine::Vec3{0, 0, 0}));
}

TEST_F(RandomMovementTest, EmptyDirectionsAreDrawnOnTheFirstFrame) {
    auto& m = sim.make_object("Bird").add_component<RandomMovement>();
    m.VelocityXMin = m.VelocityXMax = 1;
    m.VelocityYMin = m.VelocityYMax = 1;
    m.ConstantRotation = 10;
    sim.advance_frames(1);
    ASSERT_TRUE(m.DirectionHorizontal.has_value());
    ASSERT_TRUE(m.DirectionVertical.has_value());
    EXPECT_TRUE(*m.DirectionHorizontal == DirectionEnum::Left ||
                *m.DirectionHorizontal == DirectionEnum::Right);
    EXPECT_TRUE(*m.DirectionVertical == DirectionEnum::Up || *m.DirectionVertical == DirectionEnum::Down);
    const engine::Vec3 v = m.Movement();
    const float heading = std::atan2(v.y, v.x) * 57.29578f + 10;
    // Adding 720 keeps the value positive before fmod: an angle of 235 against a heading of -125
    // gives 1080, which leaves 0.
    EXPECT_NEAR(std::fmod(m.transform().euler_degrees().z - heading + 720, 360.0f), 0, 1e-3);
}

}  // namespace
}  // namespace animals_test
