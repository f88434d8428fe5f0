#pragma once
// A farm on the virtual clock for animal tests: 20 ms frames, a touch inspector, an animator controller
// with every state the animals play, clips of chosen lengths, and a timeline of states and sounds.

#include <cmath>
#include <initializer_list>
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

namespace animals_test {

using Lines = std::vector<std::string>;

class AnimalTest : public ::testing::Test {
protected:
    // 50 fps: every frame is exactly 20 ms, and every time the animals use is a whole number of frames.
    AnimalTest() : sim({.fps = 50}) {
        sim.make_object("Inspector").add_component<tapland::TouchInspector>();
        AddController("Animal", {"Empty",  "Main",  "Fast",    "Wings", "HeadDown",  "HeadUp",   "Surprised",
                                 "Scared", "On",    "Stink",   "Loud",  "hippoShow", "LionShow", "LionHide",
                                 "Open",   "Close", "FlyDown", "Eat",   "FlyUp",     "FlyAbove"});
        sim.advance_frames(1);
    }

    engine::Engine& engine() { return sim.engine(); }

    // An animator controller `name` with a looping one-second state for each of `states`, "Empty" first.
    void AddController(const std::string& name, std::initializer_list<const char*> states) {
        engine::AnimatorController controller;
        controller.name = name;
        controller.default_state = "Empty";
        for (const char* state : states) {
            engine::AnimatorState looping;
            looping.name = state;
            looping.loop = true;
            looping.length = 1;
            controller.states.push_back(std::move(looping));
        }
        engine().animations().add(std::move(controller));
    }

    // A clip of `seconds` under `name`; no file is needed, the headless mixer only records.
    engine::ClipRef Clip(const std::string& name, double seconds) {
        engine().audio().add({name, "/nowhere/" + name + ".wav", seconds, 22050, 1});
        return {name};
    }

    // A unit box with the "Animal" animator at a world point (72 px per unit, (0, 0) at (640, 360)).
    engine::SceneObject& Body(const std::string& name, engine::Vec3 world = {}) {
        engine::SceneObject& object = sim.make_object(name, world);
        object.add_component<engine::BoxCollider>();
        object.add_component<engine::Animator>().set_controller({"Animal"});
        return object;
    }

    template <class T>
    T& Animal(const std::string& name, engine::Vec3 world = {}) {
        return Body(name, world).add_component<T>();
    }

    // Taps the object; the timeline counts from the frame in which the finger lifts.
    void Tap(const std::string& name) {
        sim.tap_object(name);
        if (tapAt < 0) tapAt = sim.now_ms();
    }

    // "ms path state" for every state switch and "ms sound clip volume" for every sound since the first tap.
    Lines Timeline() const { return sim.states_and_sounds_since(tapAt); }

    tapland::testing::Simulation sim;
    long tapAt = -1;
};

}  // namespace animals_test
