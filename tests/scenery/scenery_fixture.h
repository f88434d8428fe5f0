#pragma once
// The sky and its props on the virtual clock: 20 ms frames, a touch inspector, an animator controller
// with every state the scenery plays, clips of chosen lengths and a timeline of states and sounds.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/graphics/animation_clip.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/animator_system.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "input/touch_inspector.h"

#include "support/simulation.h"

namespace scenery_test {

using Lines = std::vector<std::string>;

class SceneryTest : public ::testing::Test {
protected:
    // 50 fps: every frame is exactly 20 ms, so every time the scenery uses is a whole number of frames.
    explicit SceneryTest(int fps = 50) : sim({.fps = fps}) {
        sim.make_object("Inspector").add_component<tapland::TouchInspector>();
        engine::AnimatorController controller;
        controller.name = "Scenery";
        controller.default_state = "Empty";
        for (const char* state : {"Empty", "Main", "Up", "Down"}) {
            engine::AnimatorState looping;
            looping.name = state;
            looping.loop = true;
            looping.length = 1;
            controller.states.push_back(std::move(looping));
        }
        engine().animations().add(std::move(controller));
        sim.advance_frames(1);
    }

    engine::Engine& engine() { return sim.engine(); }

    // A clip of `seconds` under `name`; the headless mixer only records.
    engine::ClipRef Clip(const std::string& name, double seconds) {
        engine().audio().add({name, "/nowhere/" + name + ".wav", seconds, 22050, 1});
        return {name};
    }

    // A box of `size` with the "Scenery" animator at a world point (72 px per unit, (0, 0) at (640, 360)).
    engine::SceneObject& Prop(const std::string& name, engine::Vec3 world = {}, engine::Vec2 size = {1, 1}) {
        engine::SceneObject& object = sim.make_object(name, world);
        object.add_component<engine::BoxCollider>().set_size(size);
        object.add_component<engine::Animator>().set_controller({"Scenery"});
        return object;
    }

    // The screen point of a world point.
    static engine::Vec2 Screen(engine::Vec2 world) { return {640 + world.x * 72, 360 + world.y * 72}; }

    // Finger 0 down at `from`, five moves, up at `to`: one frame each, so the lift is the last frame run.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        sim.touch_down(0, from);
        for (int i = 1; i <= 5; ++i) sim.touch_move(0, from + (to - from) * (static_cast<float>(i) / 5));
        sim.touch_up(0, to);
    }

    // Starts the timeline at the current frame.
    void Mark() { markAt = sim.now_ms(); }

    // "ms path state" for every state switch and "ms sound clip volume" for every sound since the mark.
    Lines Timeline() const { return sim.states_and_sounds_since(markAt); }

    tapland::testing::Simulation sim;
    long markAt = -1;
};

}  // namespace scenery_test
