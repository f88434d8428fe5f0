/*
 * Moves an object along a curve bent by a control point and checks the returned progress, the
 * position and the reset.
 */
#include "kit/responders/parabolic_move_controller.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"

#include "support/simulation.h"

namespace tapland::testing {
namespace {

TEST(ParabolicMoveControllerTest, StepsAlongTheCurveByHorizontalSpeed) {
    Simulation sim;
    engine::SceneObject& walker = sim.make_object("Walker");
    ParabolicMoveController move;
    const engine::Vec3 start{0, 0, 0}, control{5, 3, 0}, end{10, 0, 0};

    // 0.5 * 2 is 1 unit of the 10 between start and end, so the progress is 0.1; the curve's
    // height there is 2 * 0.1 * 0.9 * 3 = 0.54.
    EXPECT_FLOAT_EQ(move.Update(walker.transform(), 0.5f, start, control, end, 2), 0.1f);
    EXPECT_NEAR(walker.transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(walker.transform().position().y, 0.54f, 1e-5f);

    float count = move.count;
    // Ten steps of 0.1 in single precision need not add up to exactly 1, hence the narrow range.
    for (int i = 1; i < 10; ++i) count = move.Update(walker.transform(), 0.5f, start, control, end, 2);
    EXPECT_GE(count, 1.0f);
    EXPECT_LT(count, 1.0001f);
    EXPECT_EQ(walker.transform().position(), end);

    // Beyond the end the entity stays there; Reset starts over.
    EXPECT_GT(move.Update(walker.transform(), 0.5f, start, control, end, 2), 1.05f);
    EXPECT_EQ(walker.transform().position(), end);
    move.Reset();
    EXPECT_EQ(move.count, 0);
}

}  // namespace
}  // namespace tapland::testing
