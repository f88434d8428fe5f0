/*
 * Tests the plain balloon by itself, without a loaded scene. Make registers a pop sound of a
 * chosen length and builds a balloon whose fields are set before its hooks run. The tests then
 * advance the clock and watch it rise, or tap it and watch when it is destroyed. The input object
 * is needed for the taps to reach the balloon.
 */
#include "minigames/balloons/baloon_controller.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "core/global_settings.h"
#include "input/touch_inspector.h"
#include "minigames/balloons/balloon_colors.h"

#include "support/simulation.h"

namespace tapland::testing {
namespace {

class PlainBalloon : public ::testing::Test {
protected:
    PlainBalloon() : sim({.fps = 50}) {
        GlobalSettings::SoundOn = true;
        sim.make_object("Input").add_component<TouchInspector>();
    }

    BaloonController& Make(int colorIndex, double popSeconds) {
        // The length of the pop is set per balloon, because the moment of removal depends on it.
        sim.engine().audio().add({"Sounds/pop", "/dev/null", popSeconds, 44100, 1});
        engine::SceneObject* o = nullptr;
        BaloonController* balloon = nullptr;
        {
            // Fields set before its creation hooks, as a scene's are.
            engine::Engine::BuildPause pause(sim.engine());
            o = &sim.make_object("Balloon");
            o->add_component<engine::BoxCollider>().set_size({2, 2});
            // With gravity off, the upward speed measured later comes from the controller alone.
            o->add_component<engine::Body2D>().set_gravity_scale(0);
            o->add_component<engine::SpriteRenderer>();
            balloon = &o->add_component<BaloonController>();
            balloon->ColorIndex = colorIndex;
            balloon->PopSound = {"Sounds/pop"};
        }
        sim.engine().wake(*o);
        return *balloon;
    }

    Simulation sim;
};

TEST_F(PlainBalloon, AnUnknownColourIndexIsRedAndItRisesAfterAQuarterSecond) {
    BaloonController& balloon = Make(7, 0.2);
    sim.advance_frames(1);
    EXPECT_EQ(balloon.object().get_component<engine::SpriteRenderer>()->color(), kBalloonRed);
    // With the frame before, this makes 320 ms, well past the quarter second.
    sim.advance_ms(300);
    EXPECT_FLOAT_EQ(balloon.object().get_component<engine::Body2D>()->velocity().y, 0.2f);
}

TEST_F(PlainBalloon, ATappedBalloonBurstsOnceAndGoesWhenBothTheTimerAndItsPopHaveEnded) {
    struct Case {
        double pop;
        std::int64_t gone;
    };
    // The later of the two ends counts: a pop of 500 ms leaves the 4,000 ms timer to decide, while
    // one of 4,500 ms outlasts it.
    for (const Case c : {Case{0.5, 4000}, Case{4.5, 4500}}) {
        SCOPED_TRACE(c.gone);
        BaloonController& balloon = Make(1, c.pop);
        sim.advance_ms(400);
        sim.tap_object("Balloon");
        const std::int64_t t = sim.now_ms();
        EXPECT_TRUE(balloon.Hidden());
        EXPECT_FALSE(balloon.object().get_component<engine::BoxCollider>()->enabled()) << "no more taps";
        EXPECT_EQ(balloon.object().get_component<engine::SpriteRenderer>()->color(), engine::Color::clear());
        // The reference turns false once its object is destroyed, so it can be tested after the
        // balloon has gone, when a plain pointer would dangle.
        engine::Ref<engine::SceneObject> alive = balloon.object();
        sim.advance_ms(c.gone - 20);
        EXPECT_TRUE(alive) << sim.now_ms() - t;
        sim.advance_ms(20);
        EXPECT_FALSE(alive) << sim.now_ms() - t;
    }
}

}  // namespace
}  // namespace tapland::testing
