/*
 * Provides the shared setup for animator tests. Each test gets a fresh simulation whose engine
 * already knows the controller; it calls make_cow for an object to animate, plays states on the
 * returned animator and advances the simulation. Results are read from the objects themselves or,
 * through anim_states, from the simulation's trace.
 */
#pragma once
// A simulation at 100 frames a second (10 ms frames) with a "Cow" controller and an animated cow.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/graphics/animation_parser.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/animator_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "support/simulation.h"

namespace animator_test {

// Main: 1.2 s then Empty. Hold: 0.5 s, no next. Spin: loops every second.
inline constexpr const char* cow_controller = R"({
  "name": "Cow", "defaultState": "Empty",
  "states": [
    {"name": "Empty", "loop": true, "length": 1, "tracks": []},
    {"name": "Main", "loop": false, "length": 1.2, "next": "Empty", "tracks": [
      {"path": "", "property": "scale", "keys": [[0, [1, 1, 1]], [0.4, [2, 0.5, 1]], [0.8, [1, 1, 1]]]},
      {"path": "Head", "property": "rotation", "keys": [[0, 0], [0.4, 20]]},
      {"path": "", "property": "color", "keys": [[0, "#ffffff"], [0.5, "#ff0000"]]},
      {"path": "", "property": "sprite", "keys": [[0, "cow"], [0.5, "cow_happy"]]},
      {"path": "Sparkles", "property": "active", "keys": [[0, true], [1.0, false]]},
      {"path": "Ghost", "property": "position", "keys": [[0, [0, 0]], [1, [5, 5]]]}
    ]},
    {"name": "Hold", "loop": false, "length": 0.5, "tracks": [
      {"path": "", "property": "position", "keys": [[0, [0, 0]], [0.5, [0, 1]]]},
      {"path": "", "property": "alpha", "keys": [[0, 1], [0.5, 0]]}
    ]},
    {"name": "Spin", "loop": true, "tracks": [
      {"path": "", "property": "rotation", "keys": [[0, 0], [1, 100]]}
    ]}
  ]})";

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : sim_({.fps = 100}) {
        // The last argument is the name under which make_cow later asks for the controller, so the
        // two must stay the same.
        engine().animations().add(
            engine::parse_controller(nlohmann::json::parse(cow_controller), "cow.json", "Cow"));
    }

    engine::Engine& engine() { return sim_.engine(); }

    // A cow with a picture, a "Head" child and an inactive "Sparkles" child, animated by "Cow".
    engine::Animator& make_cow(const std::string& name = "Cow") {
        engine::SceneObject& cow = sim_.make_object(name);
        // The color, sprite and alpha tracks have an empty path and so act on the cow itself,
        // which needs a renderer to show them.
        cow.add_component<engine::SpriteRenderer>().set_sprite({"cow"});
        // Main also has a track for "Ghost", a child that is not made here, so playing Main covers
        // a path that leads nowhere.
        cow.create_child("Head");
        // Starts inactive so that Main's first key, true at 0, makes a visible change before the
        // key at 1.0 turns it off again.
        cow.create_child("Sparkles").set_active(false);
        auto& animator = cow.add_component<engine::Animator>();
        animator.set_controller({"Cow"});
        return animator;
    }

    std::vector<std::string> anim_states() const {
        std::vector<std::string> out;
        // Takes the states in trace order and does not look at which object a line belongs to, so
        // with several cows their states come out mixed.
        for (const auto& line : sim_.trace_of("anim")) out.push_back(line["state"].get<std::string>());
        return out;
    }

    tapland::testing::Simulation sim_;
};

}  // namespace animator_test
