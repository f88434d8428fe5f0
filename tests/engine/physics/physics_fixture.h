#pragma once
// A live engine with an empty scene; each step() runs one frame holding exactly one physics step.

#include <string>

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

namespace physics_test {

class PhysicsTest : public testing::Test {
protected:
    PhysicsTest() { engine_.reset_scene("T"); }

    engine::SceneObject& make(std::string name, engine::Vec3 at = {}) {
        engine::SceneObject& o = engine_.active_scene().create_object(std::move(name));
        o.transform().set_position(at);
        return o;
    }
    // A body on a fresh object; gravity off unless asked for.
    engine::Body2D& body_at(std::string name, engine::Vec3 at, float gravity_scale = 0) {
        auto& b = make(std::move(name), at).add_component<engine::Body2D>();
        b.set_gravity_scale(gravity_scale);
        return b;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine_.run_frame(engine::Clock::physics_step);
    }
    engine::PhysicsWorld2D& world() { return engine_.physics(); }

    engine::Engine engine_;
};

}  // namespace physics_test
