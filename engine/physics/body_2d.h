#pragma once
// A simulated 2D body. Colliders on its object and below it move with it; after each step the
// object's transform takes the body's pose, and a transform moved by game code moves the body.

#include <memory>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

struct BodyNative;

// Dynamic bodies feel gravity, forces and contacts; kinematic ones move only by their velocity;
// static ones never move by themselves. Contacts (and triggers) need a dynamic body on one side.
enum class BodyType { Dynamic, Kinematic, Static };

class Body2D : public Component {
public:
    Body2D();
    ~Body2D() override;

    BodyType type() const { return type_; }
    void set_type(BodyType type);

    // World units per second.
    Vec2 velocity() const;
    void set_velocity(Vec2 velocity);
    // Degrees per second, counter-clockwise positive.
    float angular_velocity() const;
    void set_angular_velocity(float degrees_per_second);

    // A force acting during the next step only (dynamic bodies).
    void add_force(Vec2 force);
    // An instant change of momentum (dynamic bodies).
    void add_impulse(Vec2 impulse);
    // A torque acting during the next step only (dynamic bodies).
    void add_torque(float torque);
    // Moves the body so that it reaches `target` at the end of the next step, sweeping through the
    // space between. Kinematic bodies arrive exactly; dynamic ones feel no gravity or drag during
    // that step but can be held back by contacts and joints. The velocity is as before afterwards.
    void move_position(Vec2 target);

    // The body's world position and rotation (degrees, counter-clockwise, not wrapped); the
    // transform's when out of the world.
    Vec2 position() const;
    float rotation() const;

    float gravity_scale() const { return gravity_scale_; }
    void set_gravity_scale(float scale);
    // Velocity damping per second.
    float linear_drag() const { return linear_drag_; }
    void set_linear_drag(float drag);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);
    // Kilograms; default 1. The shapes only place the centre of mass and shape the rotational inertia.
    float mass() const { return mass_; }
    void set_mass(float mass);
    // A fixed-rotation body never turns.
    bool fixed_rotation() const { return fixed_rotation_; }
    void set_fixed_rotation(bool fixed);
    // A continuous body is swept against everything it could pass through between steps (for small,
    // fast bodies and thin walls); others are not, which costs nothing for bodies that move less than
    // their own size in a step. Default false.
    bool continuous() const { return continuous_; }
    void set_continuous(bool continuous);
    // An unsimulated body keeps its shapes out of contacts and queries and does not move.
    bool simulated() const { return simulated_; }
    void set_simulated(bool simulated);

    // The body exists in the physics world (creation waits while the world is locked).
    bool in_world() const;
    // A body at rest falls asleep and costs nothing per step until a contact, a force, a velocity or a
    // move of its transform wakes it. False out of the world.
    bool awake() const;

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

private:
    friend struct BodyNative;
    friend struct ColliderNative;
    friend struct JointNative;

    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_{};
    float angular_velocity_ = 0;  // degrees per second, kept while out of the world
    float gravity_scale_ = 1;
    float linear_drag_ = 0;
    float angular_drag_ = 0.05f;
    float mass_ = 1;
    bool fixed_rotation_ = false;
    bool simulated_ = true;
    bool continuous_ = false;
    std::unique_ptr<BodyNative> native_;
};

}  // namespace engine
