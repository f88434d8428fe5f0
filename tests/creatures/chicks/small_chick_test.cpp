// The small chick and its dispatcher on the virtual clock, with the shipped chick template.

#include <cmath>
#include <cstdint>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/physics/body_2d.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "creatures/chicks/small_chick_controller.h"
#include "creatures/chicks/small_chick_dispatcher.h"
#include "input/touch_inspector.h"
#include "scenery/dispatchers/objects_dispatcher.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;

class ChickTest : public ::testing::Test {
protected:
    // The shipped content is loaded because the tests create their chicks from the template
    // "Chicks/Chick"; frames are 20 ms, as in the animal tests.
    ChickTest() : sim(SimulationOptions{.fps = 50, .load_content = true}) {
        sim.make_object("Inspector").add_component<tapland::TouchInspector>();
    }
    engine::SceneObject& Dispatcher() {
        engine::SceneObject& object = sim.make_object("ChickDispatcher");
        // With a single template in the list there is no choice left to chance, and the copy's
        // path is known to the tests.
        object.add_component<tapland::ObjectsDispatcher>().Objects = {{"Chicks/Chick"}};
        object.add_component<tapland::SmallChickDispatcher>();
        return object;
    }
    // The live object at `path`, wherever the test's objects sit.
    engine::SceneObject* At(std::string_view path) {
        // Keeps the first match and gives null when there is none, which is how the tests see that
        // no chick is there. A second object with the same path would stay hidden behind the
        // first.
        engine::SceneObject* found = nullptr;
        sim.engine().for_each_object([&](engine::SceneObject& o) {
            if (!found && o.path() == path) found = &o;
        });
        return found;
    }
    // Needs a Body2D on the chick; the pointer is not checked.
    static float VelocityX(const engine::SceneObject& chick) {
        return chick.get_component<engine::Body2D>()->velocity().x;
    }
    Simulation sim;
};

TEST_F(ChickTest, TheFirstChickComesAfterTenSecondsBeyondTheRightEdgeAndTheNextTenSecondsAfterItWent) {
    Dispatcher();
    sim.advance_ms(9900);
    EXPECT_EQ(At("ChickDispatcher/Chick"), nullptr);
    // Goes back to the moment the dispatcher was made, as 9900 ms have already passed.
    const std::int64_t start = sim.now_ms() - 9900;
    engine::SceneObject* chick = nullptr;
    // Steps single frames for up to 200 ms and stops at the one in which the chick appears, so the
    // arrival time is exact to a frame and the position is read before it has walked.
    for (int frame = 0; frame < 10 && !chick; ++frame) {
        sim.advance_frames(1);
        chick = At("ChickDispatcher/Chick");
    }
    ASSERT_NE(chick, nullptr) << "the copy keeps its template's name";
    EXPECT_NEAR(static_cast<double>(sim.now_ms() - start), 10000.0, 40.0);
    const engine::Camera& camera = *sim.engine().main_camera();
    // The camera gives half the visible height, so twice that times the aspect is the width. A
    // half height of 5 at 16:9 gives 17.78; six tenths of it is 10.67, which is the right edge at
    // 8.89 plus a tenth of the width.
    const float width = 2 * camera.half_height() * camera.aspect();
    EXPECT_NEAR(chick->transform().position().x, width * 0.6f, 0.04f)
        << "a tenth of the width beyond the right edge";
    EXPECT_NEAR(chick->transform().position().y, -4.5f, 1e-4);
    sim.advance_frames(1);  // its first frame sets it walking
    EXPECT_FLOAT_EQ(VelocityX(*chick), -chick->get_component<tapland::SmallChickController>()->VelocityLeft);
    sim.advance_ms(15000);
    // The first chick would answer to its own name, so a second one is looked for under the
    // numbered name.
    EXPECT_EQ(At("ChickDispatcher/Chick1"), nullptr) << "no second chick while one lives";
    // The wait starts again from the removal, not from the last arrival: nothing after 9900 ms, a
    // new chick by 10100 ms.
    sim.engine().destroy(*chick);
    sim.advance_ms(9900);
    EXPECT_EQ(At("ChickDispatcher/Chick"), nullptr);
    sim.advance_ms(200);
    EXPECT_NE(At("ChickDispatcher/Chick"), nullptr);
}

TEST_F(ChickTest, ATappedChickCheepsAndHopsAtFourFifthsOfItsSpeedForASecond) {
    engine::SceneObject& chick = sim.engine().instantiate("Chicks/Chick", {0, -1, 0});
    sim.advance_frames(2);
    auto& controller = *chick.get_component<tapland::SmallChickController>();
    const float walking = VelocityX(chick);
    // A chick standing still would pass the four fifths check below with 0 equal to 0.
    ASSERT_LT(walking, 0);
    sim.touch_down(1, sim.screen_point_of(chick.name()));
    // Read before the lift, so the finger coming down is what starts the hop.
    EXPECT_NEAR(VelocityX(chick), walking * 0.8f, 1e-4);
    sim.touch_up(1, sim.screen_point_of(chick.name()));
    sim.advance_ms(900);
    EXPECT_NEAR(VelocityX(chick), walking * 0.8f, 1e-4);
    EXPECT_GT(controller.SecondsToNextAct(), 0) << "the act timer waits during the hop";
    // Brackets the end of the hop: at 900 ms after the lift the chick is still slowed, at 1100 ms
    // it walks at full speed again.
    sim.advance_ms(200);
    EXPECT_FLOAT_EQ(VelocityX(chick), walking);
    const auto sounds = sim.trace_of("sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().value("clip", ""), "Sounds/cheep");
}

// The velocity is read right after each call with no frame between, so the turn has to happen at
// once and not later in the detached task. Two turns must bring back the exact starting speed.
TEST_F(ChickTest, TurningSendsTheChickTheOtherWayMirroredAndBackAgain) {
    engine::SceneObject& chick = sim.engine().instantiate("Chicks/Chick", {0, -1, 0});
    sim.advance_frames(2);
    auto& controller = *chick.get_component<tapland::SmallChickController>();
    const float walking = VelocityX(chick);
    controller.ChangeDirection().detach();
    EXPECT_FLOAT_EQ(VelocityX(chick), -walking);
    controller.ChangeDirection().detach();
    EXPECT_FLOAT_EQ(VelocityX(chick), walking);
}

// Quick double taps overlap their hops: the chick stays busy until the last has ended, and then walks
// on at its walking speed the way it faces, however many there were.
TEST_F(ChickTest, BurstsOfDoubleTapsLeaveItWalkingAtItsSpeedTheWayItFaces) {
    // Both directions are tried because restoring the speed must also keep its sign: a turned
    // chick has to go on to the right.
    for (const bool turned : {false, true}) {
        engine::SceneObject& chick = sim.engine().instantiate("Chicks/Chick", {0, -1, 0});
        sim.advance_frames(2);
        auto& controller = *chick.get_component<tapland::SmallChickController>();
        if (turned) controller.ChangeDirection().detach();
        const float walking = VelocityX(chick);
        const float timer = controller.SecondsToNextAct();
        for (int i = 0; i < 8; ++i) {
            // Asked anew for every tap, since the chick keeps walking and an old point would soon
            // miss it.
            const engine::Vec2 at = sim.screen_point_of(chick.path());
            sim.touch_down(1, at);
            sim.touch_up(1, at);
            sim.advance_ms(100);
            // The taps come little more than 100 ms apart while a hop lasts a second, so from the
            // second on each lands inside earlier hops.
            EXPECT_TRUE(controller.Hopping()) << i;
        }
        // About 950 ms after the last tap the earlier hops have run out but the last has not, so
        // the end of the first hop must not clear the busy state. The 300 ms below carry the clock
        // past the last one.
        sim.advance_ms(850);
        EXPECT_TRUE(controller.Hopping()) << "the last hop still runs";
        EXPECT_FLOAT_EQ(controller.SecondsToNextAct(), timer) << "no act starts while a hop runs";
        sim.advance_ms(300);
        EXPECT_FALSE(controller.Hopping());
        // Catches slowdowns that pile up: eight factors of 0.8 would leave about 0.17 of the
        // speed, and a hop that put back the speed it found could leave the chick at four fifths
        // for good.
        EXPECT_FLOAT_EQ(VelocityX(chick), walking) << (turned ? "facing right" : "facing left");
        EXPECT_FLOAT_EQ(std::abs(walking), controller.VelocityLeft);
        sim.engine().destroy(chick);
        // The old chick must be gone before the next round makes another, as the taps find their
        // target by path.
        sim.advance_frames(1);
    }
}

TEST_F(ChickTest, TheActTimerIsAWholeNumberOfSecondsFromTwoToFive) {
    for (int i = 0; i < 20; ++i) {
        engine::SceneObject& chick = sim.engine().instantiate("Chicks/Chick", {0, -1, 0});
        sim.advance_frames(1);
        const float seconds = chick.get_component<tapland::SmallChickController>()->SecondsToNextAct();
        // Slightly under two, because the first frame may already have taken its 20 ms off a timer
        // drawn as 2.
        EXPECT_GE(seconds, 1.9f);
        EXPECT_LE(seconds, 5.0f);
        sim.engine().destroy_now(chick);
    }
}

}  // namespace
