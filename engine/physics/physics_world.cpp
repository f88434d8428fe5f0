#include "engine/physics/physics_world.h"

#include <algorithm>
#include <exception>

#include <box2d/box2d.h>

#include "engine/base/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/detail/physics_native.h"
#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/detail/scene_bookkeeping.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

constexpr int velocity_iterations = 8;
constexpr int position_iterations = 3;
constexpr float step_seconds = static_cast<float>(Clock::physics_step) / 1'000'000.0f;

// Holds the world locked and hooks counted (so objects destroyed now stay in memory) for a scope.
class LockedScope {
public:
    explicit LockedScope(PhysicsState& s) : state_(s) {
        state_.locked = true;
        state_.host.bookkeeping().enter_hook();
    }
    ~LockedScope() {
        state_.locked = false;
        state_.host.bookkeeping().leave_hook();
    }
    LockedScope(const LockedScope&) = delete;
    LockedScope& operator=(const LockedScope&) = delete;

private:
    PhysicsState& state_;
};

// Runs one contact hook on every live component of the receiver's object while both colliders last.
template <class Call>
void deliver_to(Collider& receiver, const Ref<Collider>& other, std::string_view hook, Call&& call) {
    Ref<Collider> self(receiver);
    Ref<SceneObject> object(receiver.object());
    for (std::size_t i = 0; object && i < object->components().size(); ++i) {
        if (!self || !other || !self->is_active_and_enabled() || !other->is_active_and_enabled()) return;
        Component* c = object->components()[i].get();
        if (c->destroyed() || !c->is_active_and_enabled()) continue;
        try {
            call(*c);
        } catch (...) {
            Lifecycle::report(*c, hook, std::current_exception());
        }
    }
}

}  // namespace

PhysicsWorld2D::PhysicsWorld2D(SceneHost& host) : state_(std::make_unique<PhysicsState>(host)) {}

PhysicsWorld2D::~PhysicsWorld2D() = default;

Vec2 PhysicsWorld2D::gravity() const {
    b2Vec2 g = state_->world->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld2D::set_gravity(Vec2 gravity) {
    state_->world->SetGravity({gravity.x, gravity.y});
    // Sleeping bodies would not notice the change.
    for (BodyNative* b : state_->bodies)
        if (b->body) b->body->SetAwake(true);
}

void PhysicsWorld2D::set_layer_meets(int layer, std::uint16_t meets) {
    state_->layer_meets[static_cast<std::size_t>(std::clamp(layer, 0, 15))] = meets;
}

bool PhysicsWorld2D::layers_meet(int a, int b) const {
    const auto bit = [](int layer) { return static_cast<std::uint16_t>(1u << std::clamp(layer, 0, 15)); };
    const auto& meets = state_->layer_meets;
    return (meets[static_cast<std::size_t>(std::clamp(a, 0, 15))] & bit(b)) != 0 &&
           (meets[static_cast<std::size_t>(std::clamp(b, 0, 15))] & bit(a)) != 0;
}

bool PhysicsWorld2D::locked() const { return state_->locked; }

void PhysicsWorld2D::step() {
    PhysicsState& s = *state_;
    // A hook that steps the world again gets nothing: the step in progress is not over.
    if (s.locked) return;
    s.flush();
    // Nothing stamped since the last sync: no transform moved, so no body or shape needs a look.
    if (s.scan_poses || Transform::latest_stamp() != s.poses_synced_at) {
        s.scan_poses = false;
        for (std::size_t i = 0; i < s.bodies.size(); ++i) s.bodies[i]->before_step(step_seconds);
        for (std::size_t i = 0; i < s.colliders.size(); ++i) s.colliders[i]->check_pose();
    }
    {
        LockedScope lock(s);
        s.contacts.clear();
        // The sweep pass looks at every moving body's contacts with still ones: run it only while a
        // body that asks for it is awake.
        bool sweep = false;
        for (const BodyNative* b : s.bodies)
            if (b->body && b->body->IsBullet() && b->body->IsAwake()) {
                sweep = true;
                break;
            }
        s.world->SetContinuousPhysics(sweep);
        s.world->Step(step_seconds, velocity_iterations, position_iterations);
        for (std::size_t i = 0; i < s.bodies.size(); ++i) s.bodies[i]->after_step();
        // What the write-backs stamped is in sync; the hooks below may move things again.
        s.poses_synced_at = Transform::latest_stamp();
        break_joints();
        deliver_contacts();
    }
    // What the hooks created or destroyed meanwhile.
    s.flush();
}

void PhysicsWorld2D::break_joints() {
    PhysicsState& s = *state_;
    s.breaking.clear();
    for (JointNative* j : s.joints)
        if (j->joint && j->over_limit(1.0f / step_seconds)) s.breaking.emplace_back(j->owner);
    // Handlers run after the scan: they may enable, disable or destroy joints.
    for (std::size_t i = 0; i < s.breaking.size(); ++i)
        if (Joint2D* joint = s.breaking[i].get()) joint->native_->snap();
    s.breaking.clear();
}

void PhysicsWorld2D::deliver_contacts() {
    PhysicsState& s = *state_;
    // Hooks cannot add contacts (nothing steps meanwhile), so the list stays put while it is read.
    for (std::size_t i = 0; i < s.contacts.size(); ++i) {
        const GatheredContact& g = s.contacts[i];
        Collider* a = g.a.get();
        Collider* b = g.b.get();
        if (!a || !b) continue;
        if (g.trigger) {
            deliver_to(*a, g.b, "on_trigger_enter", [&](Component& c) { c.on_trigger_enter(*g.b.get()); });
            if (g.a && g.b)
                deliver_to(*g.b.get(), g.a, "on_trigger_enter",
                           [&](Component& c) { c.on_trigger_enter(*g.a.get()); });
        } else {
            deliver_to(*a, g.b, "on_collision_enter", [&](Component& c) {
                c.on_collision_enter(Collision{g.a.get(), g.b.get(), g.point, g.relative_velocity});
            });
            if (g.a && g.b)
                deliver_to(*g.b.get(), g.a, "on_collision_enter", [&](Component& c) {
                    c.on_collision_enter(Collision{g.b.get(), g.a.get(), g.point, -g.relative_velocity});
                });
        }
    }
    s.contacts.clear();
}

}  // namespace engine
