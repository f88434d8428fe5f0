/*
 * Connects Body2D components to Box2D bodies. Body2D keeps the settings and BodyNative owns the
 * link to the b2Body, which exists only while the component has joined a physics world; setters
 * store the value and also pass it to a live body. Around each step, before_step() carries
 * transform changes and commanded moves into Box2D and after_step() writes the simulated pose
 * back. The synced poses and stamp tell the two directions apart. Angles are degrees in Body2D and
 * radians in Box2D.
 */
#include "engine/physics/body_2d.h"

#include <algorithm>
#include <cstdint>

#include <box2d/box2d.h>

#include "engine/physics/detail/physics_native.h"
#include "engine/physics/physics_host.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

constexpr float min_mass = 1e-4f;

b2BodyType to_b2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

b2Vec2 to_b2(Vec2 v) { return {v.x, v.y}; }
Vec2 from_b2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace

Body2D::Body2D() : native_(std::make_unique<BodyNative>(*this)) {}

// Leaving here as well as on disable and destroy is harmless, since leave() returns at once when
// no world is joined.
Body2D::~Body2D() { native_->leave(); }

void Body2D::on_enabled() { native_->join(physics_host(*this).physics().state()); }
void Body2D::on_disabled() { native_->leave(); }
void Body2D::on_destroyed() { native_->leave(); }

void Body2D::set_type(BodyType type) {
    type_ = type;
    if (b2Body* b = native_->body) {
        b->SetType(to_b2(type));
        // Box2D recomputes the mass from the shapes when the type changes, so the owner's mass has
        // to be put back.
        native_->refresh_mass();
    }
}

Vec2 Body2D::velocity() const {
    // velocity_ is not updated while the body is simulated; release() copies the live value back
    // into it.
    return native_->body ? from_b2(native_->body->GetLinearVelocity()) : velocity_;
}

void Body2D::set_velocity(Vec2 velocity) {
    velocity_ = velocity;
    if (b2Body* b = native_->body) b->SetLinearVelocity(to_b2(velocity));
}

float Body2D::angular_velocity() const {
    return native_->body ? radians_to_degrees(native_->body->GetAngularVelocity()) : angular_velocity_;
}

void Body2D::set_angular_velocity(float degrees_per_second) {
    angular_velocity_ = degrees_per_second;
    if (b2Body* b = native_->body) b->SetAngularVelocity(degrees_to_radians(degrees_per_second));
}

// Without a body the force is summed and applied once by create(); leave() discards it. Impulses
// and torque work the same way.
void Body2D::add_force(Vec2 force) {
    if (b2Body* b = native_->body)
        b->ApplyForceToCenter(to_b2(force), true);
    else
        native_->pending_force += force;
}

void Body2D::add_impulse(Vec2 impulse) {
    if (b2Body* b = native_->body)
        b->ApplyLinearImpulseToCenter(to_b2(impulse), true);
    else
        native_->pending_impulse += impulse;
}

void Body2D::add_torque(float torque) {
    if (b2Body* b = native_->body)
        b->ApplyTorque(torque, true);
    else
        native_->pending_torque += torque;
}

void Body2D::move_position(Vec2 target) {
    // Only the latest target counts; before_step() consumes it, so the object does not move until
    // the next step.
    native_->move_target = target;
    if (native_->world) native_->world->scan_poses = true;
}

Vec2 Body2D::position() const {
    return native_->body ? from_b2(native_->body->GetPosition()) : transform().position().xy();
}

float Body2D::rotation() const {
    float radians = native_->body ? native_->body->GetAngle() : plane_angle(transform().rotation());
    return radians_to_degrees(radians);
}

void Body2D::set_gravity_scale(float scale) {
    gravity_scale_ = scale;
    if (b2Body* b = native_->body) b->SetGravityScale(scale);
}

void Body2D::set_linear_drag(float drag) {
    linear_drag_ = drag;
    if (b2Body* b = native_->body) b->SetLinearDamping(drag);
}

void Body2D::set_angular_drag(float drag) {
    angular_drag_ = drag;
    if (b2Body* b = native_->body) b->SetAngularDamping(drag);
}

void Body2D::set_mass(float mass) {
    mass_ = mass;
    native_->refresh_mass();
}

void Body2D::set_fixed_rotation(bool fixed) {
    fixed_rotation_ = fixed;
    if (b2Body* b = native_->body) {
        b->SetFixedRotation(fixed);
        // Changing this flag also makes Box2D recompute the mass from the shapes.
        native_->refresh_mass();
    }
}

void Body2D::set_continuous(bool continuous) {
    continuous_ = continuous;
    if (b2Body* b = native_->body) b->SetBullet(continuous);
}

void Body2D::set_simulated(bool simulated) {
    simulated_ = simulated;
    if (b2Body* b = native_->body) b->SetEnabled(simulated);
}

bool Body2D::in_world() const { return native_->body != nullptr; }

bool Body2D::awake() const { return native_->body && native_->body->IsAwake(); }

// ---- the Box2D side ----

BodyNative* BodyNative::nearest(const SceneObject& object) {
    // Searches the object itself first, then its ancestors. Bodies without a live b2Body are
    // passed over, so a collider can belong to one further up.
    for (const SceneObject* at = &object; at; at = at->parent())
        for (auto& c : at->components())
            if (auto* b = dynamic_cast<Body2D*>(c.get()); b && !b->destroyed() && b->native_->body)
                return b->native_.get();
    return nullptr;
}

void BodyNative::join(PhysicsState& state) {
    if (world) return;
    world = &state;
    add_native(state.bodies, *this);
    // Box2D does not allow bodies to be created during a step, so creation is put off and the
    // state marked dirty.
    if (state.locked)
        state.dirty = true;
    else
        create();
}

void BodyNative::leave() {
    if (!world) return;
    // Needs world still set, so the pointer is cleared only after the release and the removal from
    // the list.
    release();
    remove_native(world->bodies, *this);
    world = nullptr;
    pending_force = pending_impulse = {};
    pending_torque = 0;
    move_target.reset();
}

void BodyNative::create() {
    if (!world || body || world->locked) return;
    PhysicsState& s = *world;
    PlanePose pose = plane_pose(owner.transform());
    b2BodyDef def;
    def.type = to_b2(owner.type_);
    def.position = to_b2(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = to_b2(owner.velocity_);
    def.angularVelocity = degrees_to_radians(owner.angular_velocity_);
    def.linearDamping = owner.linear_drag_;
    def.angularDamping = owner.angular_drag_;
    def.gravityScale = owner.gravity_scale_;
    def.fixedRotation = owner.fixed_rotation_;
    def.bullet = owner.continuous_;
    def.enabled = owner.simulated_;
    // Lets code holding a b2Body get back to this object, which must therefore outlive the body.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body = s.world->CreateBody(&def);
    synced_transform = pose;
    // Read back from Box2D so that after_step() compares its later values with what it reported
    // itself, not with the transform's.
    synced_body = {from_b2(body->GetPosition()), body->GetAngle()};
    synced_stamp = owner.transform().world_stamp();
    // Makes the first after_step() look at the pose even if the body falls asleep in that step.
    was_awake = true;

    // Colliders on this object and below it that have no nearer body now ride on this one.
    for (std::size_t i = 0; i < s.colliders.size(); ++i) {
        ColliderNative* c = s.colliders[i];
        if (c->attached == this || !c->owner.transform().is_child_of(owner.transform())) continue;
        // Works only because body is already assigned: nearest() skips a Body2D that has none.
        if (nearest(c->owner.object()) != this) continue;
        c->release();
        c->create();
    }
    // Must come before the pending impulse, whose effect depends on the mass: an impulse of 4 on
    // mass 2 adds a speed of 2.
    refresh_mass();

    if (pending_impulse != Vec2{}) body->ApplyLinearImpulseToCenter(to_b2(pending_impulse), true);
    if (pending_force != Vec2{}) body->ApplyForceToCenter(to_b2(pending_force), true);
    if (pending_torque != 0) body->ApplyTorque(pending_torque, true);
    pending_force = pending_impulse = {};
    pending_torque = 0;

    // Joints that could not be made earlier may have been waiting for this body.
    for (std::size_t i = 0; i < s.joints.size(); ++i)
        if (!s.joints[i]->joint) s.joints[i]->try_create();
}

void BodyNative::release() {
    if (!world) return;
    PhysicsState& s = *world;
    // Joints and colliders go before the body, because destroying a b2Body also frees the joints
    // and fixtures on it and would leave their owners with dangling pointers.
    for (JointNative* j : s.joints)
        if (j->joint && (j->body_a == this || j->body_b == this)) {
            j->release();
            s.dirty = true;
        }
    for (ColliderNative* c : s.colliders)
        if (c->attached == this) {
            c->release();
            s.dirty = true;
        }
    if (body) {
        // Kept, so that the body resumes with them when it comes back.
        owner.velocity_ = from_b2(body->GetLinearVelocity());
        owner.angular_velocity_ = radians_to_degrees(body->GetAngularVelocity());
        s.destroy_body(body);
        body = nullptr;
    }
    moving = false;
    mass_dirty = false;
}

void BodyNative::refresh_mass() {
    mass_dirty = false;
    // Box2D gives static and kinematic bodies no mass, so there is nothing to set.
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Density-one shapes give the centre of mass and the spread of the inertia; the mass is the owner's.
    body->ResetMassData();
    b2MassData shapes;
    body->GetMassData(&shapes);
    float mass = std::max(owner.mass_, min_mass);
    float offset2 = b2Dot(shapes.center, shapes.center);
    // Moves the inertia from the body origin to the centre of mass, then scales it to the owner's
    // mass. A unit square centred at (2, 0) has mass 1 and inertia 1/6 + 4; for an owner mass of
    // 3, central is 0.5 and the final inertia 0.5 + 3 * 4 = 12.5.
    float central = shapes.mass > 0 ? (shapes.I - shapes.mass * offset2) * (mass / shapes.mass) : 0.0f;
    b2MassData data;
    data.mass = mass;
    data.center = shapes.center;
    // Written as a negation so that NaN takes this branch too.
    if (!(central > 0)) {
        // No solid shape: spin like a unit square about the origin.
        data.center.SetZero();
        offset2 = 0;
        central = mass / 6.0f;
    }
    // Box2D subtracts the offset term again; keep the difference clear of rounding.
    central = std::max(central, mass * offset2 * 1e-4f + 1e-7f);
    data.I = central + mass * offset2;
    body->SetMassData(&data);
}

// Transform changes are applied before a commanded move, so the move's velocity is measured from
// the new position. dt must be greater than zero because it divides the distance.
void BodyNative::before_step(float dt) {
    if (!body) return;
    const Transform& t = owner.transform();
    if (const std::uint64_t stamp = t.world_stamp(); stamp != synced_stamp) {
        synced_stamp = stamp;
        PlanePose now = plane_pose(t);
        // The stamp is a cheap first test; it can move without changing the planar pose, and then
        // the body is left alone.
        if (now != synced_transform) {
            // Game code moved the transform: the body follows.
            body->SetTransform(to_b2(now.position), now.angle);
            if (body->GetType() != b2_staticBody) body->SetAwake(true);
            synced_transform = now;
            // Taking the new pose as the baseline keeps after_step() from treating this jump as
            // simulated motion.
            synced_body = {from_b2(body->GetPosition()), body->GetAngle()};
        }
    }
    if (move_target) {
        Vec2 target = *move_target;
        move_target.reset();
        if (body->GetType() == b2_staticBody) {
            body->SetTransform(to_b2(target), body->GetAngle());
        } else {
            saved_velocity = from_b2(body->GetLinearVelocity());
            // Gravity and drag do not slow a commanded move; contacts and joints still can.
            body->SetGravityScale(0);
            body->SetLinearDamping(0);
            // The speed that covers the distance in one step: from x 1 to 1.5 with dt 0.02 it is
            // 25 units per second.
            body->SetLinearVelocity(to_b2((target - from_b2(body->GetPosition())) / dt));
            body->SetAwake(true);
            moving = true;
            move_to = target;
        }
    }
}

void BodyNative::after_step() {
    if (!body) return;
    // A body that slept through the step has not moved: nothing to write back, at no cost.
    const bool awake = body->IsAwake();
    if (!awake && !was_awake && !moving) return;
    was_awake = awake;
    if (moving) {
        moving = false;
        // A kinematic body is put exactly on the target, removing rounding error; a dynamic one
        // stays where contacts and joints left it.
        if (body->GetType() == b2_kinematicBody) body->SetTransform(to_b2(move_to), body->GetAngle());
        // The move's velocity was only a means to arrive, so the earlier velocity, gravity scale
        // and damping come back.
        body->SetLinearVelocity(to_b2(saved_velocity));
        body->SetGravityScale(owner.gravity_scale_);
        body->SetLinearDamping(owner.linear_drag_);
    }
    PlanePose now{from_b2(body->GetPosition()), body->GetAngle()};
    if (now == synced_body) return;
    Transform& t = owner.transform();
    // Most bodies are roots: their world pose is their local one, with nothing to compose.
    const bool root = t.parent() == nullptr;
    // The simulation knows only x and y, so the object's depth is carried over.
    t.set_position({now.position.x, now.position.y, root ? t.local_position().z : t.position().z});
    float turn = now.angle - synced_body.angle;
    // Turning about world z keeps any mirroring about x or y that the object has.
    if (turn != 0) t.set_rotation(Quat::from_axis_angle({0, 0, 1}, radians_to_degrees(turn)) * t.rotation());
    synced_body = now;
    // Read back from the transform after writing, together with the stamp below, so the next
    // before_step() does not take this write for a move by game code.
    synced_transform = root ? PlanePose{now.position, plane_angle(t.local_rotation())} : plane_pose(t);
    synced_stamp = t.world_stamp();
    // Bodies below this one moved with it: they need a look before the next step.
    if (!t.object().children().empty()) world->scan_poses = true;
}

}  // namespace engine
