/*
 * Keeps a Box2D joint in step with a joint component. Enabling joins the native to the physics
 * state, and `try_create` then makes the Box2D joint once the needed bodies exist. A changed
 * setting releases the joint and builds it anew; while the world is locked this waits for
 * `PhysicsState::flush`.
 */
#include "engine/physics/joint_2d.h"

#include <cstdint>
#include <exception>

#include <box2d/box2d.h>

#include "engine/physics/body_2d.h"
#include "engine/physics/detail/physics_native.h"
#include "engine/physics/physics_host.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

b2Vec2 to_b2(Vec2 v) { return {v.x, v.y}; }
Vec2 from_b2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace

Joint2D::Joint2D() : native_(std::make_unique<JointNative>(*this)) {}

Joint2D::~Joint2D() { native_->leave(); }

// The flag must be cleared before `join`, because `try_create` refuses a broken joint.
void Joint2D::on_enabled() {
    broken_ = false;
    native_->join(physics_host(*this).physics().state());
}

void Joint2D::on_disabled() { native_->leave(); }
void Joint2D::on_destroyed() { native_->leave(); }

void Joint2D::set_connected_body(Body2D* body) {
    connected_ = Ref<Body2D>(body);
    settings_changed();
}

void Joint2D::set_anchor(Vec2 anchor) {
    anchor_ = anchor;
    settings_changed();
}

// While auto configuration is on, `try_create` computes this anchor again and replaces the value
// set here.
void Joint2D::set_connected_anchor(Vec2 anchor) {
    connected_anchor_ = anchor;
    settings_changed();
}

void Joint2D::set_auto_configure_connected_anchor(bool on) {
    auto_anchor_ = on;
    // Only a joint on an object knows the poses; the others configure when they enter the world.
    if (on && native_->world) {
        configure_connected_anchor();
        settings_changed();
    }
}

void Joint2D::set_enable_collision(bool on) {
    enable_collision_ = on;
    settings_changed();
}

bool Joint2D::in_world() const { return native_->joint != nullptr; }

// With unscaled, unrotated objects, anchor (1, 0) on an object at (2, 3) is world (3, 3); a
// connected body at (5, 3) stores (-2, 0), no body stores (3, 3).
void Joint2D::configure_connected_anchor() {
    Vec3 world = transform().transform_point(Vec3(anchor_));
    Body2D* other = connected_.get();
    connected_anchor_ = other ? other->transform().inverse_transform_point(world).xy() : world.xy();
}

// Without a Box2D joint there is nothing to rebuild: `try_create` reads the current fields later.
void Joint2D::settings_changed() {
    JointNative& n = *native_;
    if (!n.world || !n.joint) return;
    n.release();
    if (n.world->locked)
        n.world->dirty = true;
    else
        n.try_create();
}

// ---- the Box2D side ----

void JointNative::join(PhysicsState& state) {
    if (world) return;
    world = &state;
    add_native(state.joints, *this);
    if (state.locked)
        state.dirty = true;
    else
        try_create();
}

// May run repeatedly, as on disable, destroy and destruction; a null `world` ends the later calls.
// `release` needs `world`, so it is cleared last.
void JointNative::leave() {
    if (!world) return;
    release();
    remove_native(world->joints, *this);
    world = nullptr;
}

void JointNative::try_create() {
    if (!world || joint || world->locked || owner.broken_) return;
    Body2D* own = owner.object().get_component<Body2D>();
    if (!own || !own->native_->body) return;
    BodyNative* a = own->native_.get();
    Body2D* other = owner.connected_.get();
    BodyNative* b = other ? other->native_.get() : nullptr;
    // Wait for the connected body; a body cannot hold to itself.
    if (other && (!b->body || b == a)) return;

    if (owner.auto_anchor_) owner.configure_connected_anchor();
    Vec2 world_a = owner.transform().transform_point(Vec3(owner.anchor_)).xy();
    Vec2 world_b = other ? other->transform().transform_point(Vec3(owner.connected_anchor_)).xy()
                         : owner.connected_anchor_;
    // The ground body sits unrotated at the origin, so its local points equal world points.
    b2Body* held = b ? b->body : world->ground;
    JointBuild build{*world->world,
                     a->body,
                     held,
                     from_b2(a->body->GetLocalPoint(to_b2(world_a))),
                     from_b2(held->GetLocalPoint(to_b2(world_b))),
                     world_a,
                     world_b,
                     {from_b2(a->body->GetPosition()), a->body->GetAngle()},
                     owner.enable_collision_,
                     nullptr};
    owner.build(build);
    if (!build.made) return;
    joint = build.made;
    // Lets the destruction listener find this native when a body takes the joint with it.
    joint->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
    body_a = a;
    body_b = b;
}

void JointNative::release() {
    if (joint && world) world->destroy_joint(joint);
    forget();
}

// Needs a live joint. The break is strict: force (30, 40) has length 50 and holds at limit 50, but
// a limit of 0 breaks even without load.
bool JointNative::over_limit(float inv_dt) {
    b2Vec2 force = joint->GetReactionForce(inv_dt);
    owner.reaction_force_ = from_b2(force);
    float limit = owner.break_force_;
    return limit <= 0 || force.Length() > limit;
}

void JointNative::snap() {
    // Disabling may end the joint's life; `keep` then turns null and `owner` is not touched again.
    Ref<Joint2D> keep(owner);
    release();
    owner.broken_ = true;
    owner.set_enabled(false);
    if (!keep || !owner.on_broken_) return;
    // A copy: the handler may replace itself.
    auto handler = owner.on_broken_;
    try {
        handler(owner);
    } catch (...) {
        Lifecycle::report(owner, "on_broken", std::current_exception());
    }
}

}  // namespace engine
