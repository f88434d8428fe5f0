#pragma once
// Base of the 2D joints: ties the Body2D on this object to a connected body, or to a fixed point of
// the world when there is none. A joint pulled harder than its break force after a step breaks:
// it leaves the world, its component is disabled and the broken handler runs.

#include <functional>
#include <limits>
#include <memory>

#include "engine/base/ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class Body2D;
struct JointNative;
struct JointBuild;

class Joint2D : public Component {
public:
    ~Joint2D() override;

    // Null (or destroyed): the joint holds to the world.
    Body2D* connected_body() const { return connected_.get(); }
    void set_connected_body(Body2D* body);

    // Where the joint holds, in the local space of this object.
    Vec2 anchor() const { return anchor_; }
    void set_anchor(Vec2 anchor);
    // Where it holds on the connected body, in that object's local space (a world point without one).
    Vec2 connected_anchor() const { return connected_anchor_; }
    void set_connected_anchor(Vec2 anchor);
    // On (the default): the connected anchor is taken from the current poses when the joint enters
    // the world, so it holds the bodies as they stand. Switching it on recomputes it at once.
    bool auto_configure_connected_anchor() const { return auto_anchor_; }
    void set_auto_configure_connected_anchor(bool on);

    // Force units; infinity by default. Zero or less breaks the joint at the next step.
    float break_force() const { return break_force_; }
    void set_break_force(float force) { break_force_ = force; }
    bool broken() const { return broken_; }
    // Runs once when the joint breaks, after its component was disabled.
    void set_on_broken(std::function<void(Joint2D&)> handler) { on_broken_ = std::move(handler); }
    // Force the joint applied to the connected body in the last step.
    Vec2 reaction_force() const { return reaction_force_; }

    // The two bodies collide with each other; off by default.
    bool enable_collision() const { return enable_collision_; }
    void set_enable_collision(bool on);

    // The joint exists in the physics world (it waits for both bodies to be in it).
    bool in_world() const;

protected:
    Joint2D();
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

    // Creates the Box2D joint for the bodies and anchors in `build`.
    virtual void build(JointBuild& build) = 0;
    // Re-creates the joint after a setting that Box2D cannot change in place.
    void settings_changed();
    JointNative& native() const { return *native_; }

private:
    friend struct JointNative;
    friend class PhysicsWorld2D;

    // The connected anchor that holds the bodies as they stand now.
    void configure_connected_anchor();

    Ref<Body2D> connected_;
    Vec2 anchor_{};
    Vec2 connected_anchor_{};
    bool auto_anchor_ = true;
    float break_force_ = std::numeric_limits<float>::infinity();
    bool broken_ = false;
    bool enable_collision_ = false;
    Vec2 reaction_force_{};
    std::function<void(Joint2D&)> on_broken_;
    std::unique_ptr<JointNative> native_;
};

}  // namespace engine
