#include "input/finger_controller.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/swipe_controller.h"
#include "input/touch_inspector.h"

#include "support/simulation.h"

namespace tapland::testing {
namespace {

// 10 ms frames; the inspector comes first, as in the scenes.
class FingerHint : public ::testing::Test {
protected:
    FingerHint() : sim({.fps = 100}) {
        sim.make_object("Input").add_component<TouchInspector>();
        engine::SceneObject& o = sim.make_object("Finger");
        renderer = &o.add_component<engine::SpriteRenderer>();
        renderer->set_enabled(false);
        finger = &o.add_component<FingerController>();
        sim.advance_frames(1);
    }

    // "ms shown|hidden" at every change of the finger's visibility from now on, advancing `ms`.
    std::vector<std::string> Watch(std::int64_t from, std::int64_t ms) {
        std::vector<std::string> changes;
        bool shown = renderer->enabled();
        for (std::int64_t end = sim.now_ms() + ms; sim.now_ms() < end;) {
            sim.advance_frames(1);
            if (renderer->enabled() != shown) {
                shown = renderer->enabled();
                changes.push_back(std::to_string(sim.now_ms() - from) + (shown ? " shown" : " hidden"));
            }
        }
        return changes;
    }

    Simulation sim;
    engine::SpriteRenderer* renderer = nullptr;
    FingerController* finger = nullptr;
};

TEST_F(FingerHint, ATapShowsTheFinger50MsAfterTouchDownAndHidesIt500MsAfterTheLift) {
    const std::int64_t down = sim.now_ms() + 10;
    sim.touch_down(0, {400, 300});
    EXPECT_FALSE(renderer->enabled());
    std::vector<std::string> changes = Watch(down, 190);
    sim.touch_up(0, {400, 300});
    const std::int64_t up = sim.now_ms();
    EXPECT_EQ(changes, std::vector<std::string>{"50 shown"});
    // The lift frame's own 10 ms already count.
    EXPECT_EQ(Watch(up, 700), std::vector<std::string>{"490 hidden"});
}

TEST_F(FingerHint, ASecondTapBeforeTheHideKeepsItShown) {
    const std::int64_t first = sim.now_ms() + 10;
    sim.tap({400, 300});
    sim.advance_ms(300);
    sim.tap({600, 300});
    // The second touch comes down at 320 and shows the finger again at 370, for 500 ms.
    EXPECT_EQ(Watch(first, 1200), (std::vector<std::string>{"870 hidden"}));
}

TEST_F(FingerHint, ItFollowsASwipeAndVanishesWhenTheSwipeEnds) {
    sim.touch_down(0, {100, 300});
    sim.advance_ms(60);
    EXPECT_TRUE(renderer->enabled());
    for (int i = 1; i <= 5; ++i) sim.touch_move(0, {100.0f + 60.0f * static_cast<float>(i), 300});
    const engine::Vec3 world = finger->object().transform().position();
    const engine::Vec3 expected = sim.engine().main_camera()->screen_to_world({400, 300, 0});
    EXPECT_NEAR(world.x, expected.x, 1e-4);
    EXPECT_NEAR(world.y, expected.y, 1e-4);
    sim.touch_up(0, {400, 300});
    const std::int64_t up = sim.now_ms();
    // The finger's own 100 ms break allowance holds the swipe's end back; then it hides at once.
    EXPECT_EQ(Watch(up, 300), std::vector<std::string>{"100 hidden"});
}

// A paint drag begins on a swipe object: its longer allowance stands, and other touches get the hint's.
TEST_F(FingerHint, ATouchOnASwipeObjectKeepsItsLongerAllowance) {
    engine::SceneObject& brush = sim.make_object("Brush", {0, 0, 0});
    brush.add_component<engine::BoxCollider>();
    brush.add_component<engine::Body2D>().set_type(engine::BodyType::Kinematic);
    auto& swipe = brush.add_component<SwipeController>();
    TouchInfo* record = nullptr;
    auto started = swipe.OnStartSwipe.add([&](TouchInfo& info) { record = &info; });
    sim.advance_frames(1);
    sim.touch_down(0, {640, 360});
    sim.advance_ms(100);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->AllowSwipeBreaksLessThanMs(), 250);
    sim.touch_up(0, {640, 360});
    sim.advance_ms(600);
    sim.touch_down(0, {100, 300});
    sim.advance_ms(100);
    EXPECT_EQ(record->AllowSwipeBreaksLessThanMs(), 100) << "the same finger elsewhere";
    sim.touch_up(0, {100, 300});
}

}  // namespace
}  // namespace tapland::testing
