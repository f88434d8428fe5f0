/*
 * Owns the Box2D world and keeps it matched with the engine's native objects. Box2D cannot create
 * or destroy objects during a step, so while `locked` is set the destroy methods queue their work
 * and mark the state dirty; `flush` later empties the queues and creates what is absent. The
 * listener gathers one contact per newly touching collider pair, counted by creation serial. User
 * data links Box2D objects to natives and is zeroed before destruction, so callbacks skip released
 * objects.
 */
#include <algorithm>

#include <box2d/box2d.h>

#include "engine/physics/detail/physics_native.h"

namespace engine {

namespace {

ColliderNative* native_of(b2Fixture* fixture) {
    return reinterpret_cast<ColliderNative*>(fixture->GetUserData().pointer);
}

}  // namespace

// Gathers contacts during the step and hears about what Box2D drops along with a body.
class WorldListener final : public b2ContactListener, public b2DestructionListener {
public:
    explicit WorldListener(PhysicsState& state) : state_(state) {}

    void BeginContact(b2Contact* contact) override {
        ColliderNative* a = native_of(contact->GetFixtureA());
        ColliderNative* b = native_of(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        // Box2D reports each fixture pair, but colliders may have several fixtures. This call
        // counts them all and lets only the first go on to be gathered.
        if (!state_.touch_begin(a->owner.creation_serial(), b->owner.creation_serial())) return;

        GatheredContact gathered{Ref<Collider>(a->owner), Ref<Collider>(b->owner), false, {}, {}};
        gathered.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        b2Body* body_a = contact->GetFixtureA()->GetBody();
        b2Body* body_b = contact->GetFixtureB()->GetBody();
        // The midpoint between the mass centres serves triggers and contacts without manifold
        // points.
        b2Vec2 point = 0.5f * (body_a->GetWorldCenter() + body_b->GetWorldCenter());
        int count = contact->GetManifold()->pointCount;
        if (!gathered.trigger && count > 0) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            // Two manifold points are averaged: (1, 0) and (3, 0) give (2, 0).
            point = count == 1 ? manifold.points[0] : 0.5f * (manifold.points[0] + manifold.points[1]);
        }
        // Velocity of B as seen from A, including spin at the point. If A moves at (2, 0) and B
        // rests, the result is (-2, 0).
        b2Vec2 relative =
            body_b->GetLinearVelocityFromWorldPoint(point) - body_a->GetLinearVelocityFromWorldPoint(point);
        gathered.point = {point.x, point.y};
        gathered.relative_velocity = {relative.x, relative.y};
        state_.contacts.push_back(std::move(gathered));
    }

    void EndContact(b2Contact* contact) override {
        ColliderNative* a = native_of(contact->GetFixtureA());
        ColliderNative* b = native_of(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        state_.touch_end(a->owner.creation_serial(), b->owner.creation_serial());
    }

    // Called for joints that Box2D destroys along with a body. The native must drop its pointer,
    // or it would later release a joint that no longer exists.
    void SayGoodbye(b2Joint* joint) override {
        if (auto* native = reinterpret_cast<JointNative*>(joint->GetUserData().pointer)) native->forget();
    }

    void SayGoodbye(b2Fixture* fixture) override {
        if (ColliderNative* native = native_of(fixture)) native->forget(fixture);
    }

private:
    PhysicsState& state_;
};

PhysicsState::PhysicsState(SceneHost& h)
    : host(h),
      world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener(std::make_unique<WorldListener>(*this)) {
    world->SetContactListener(listener.get());
    world->SetDestructionListener(listener.get());
    // The default definition gives a static body at the origin, the partner for joints with no
    // connected body.
    b2BodyDef def;
    ground = world->CreateBody(&def);
}

// Natives may outlive this state, so they are detached before the world goes.
PhysicsState::~PhysicsState() {
    detach_all();
    world->SetContactListener(nullptr);
    world->SetDestructionListener(nullptr);
}

void PhysicsState::destroy_joint(b2Joint* joint) {
    // The link is cut before queueing, since the native may be gone when the joint is finally
    // destroyed.
    joint->GetUserData().pointer = 0;
    if (locked) {
        doomed_joints.push_back(joint);
        dirty = true;
    } else {
        world->DestroyJoint(joint);
    }
}

void PhysicsState::destroy_fixture(b2Fixture* fixture) {
    // `EndContact` then ignores this fixture, so its touch counts are not lowered here;
    // `forget_pairs` can drop them by serial.
    fixture->GetUserData().pointer = 0;
    if (locked) {
        doomed_fixtures.push_back(fixture);
        dirty = true;
    } else {
        fixture->GetBody()->DestroyFixture(fixture);
    }
}

// Joints and fixtures still on the body go with it, and their natives hear of it through
// `SayGoodbye`.
void PhysicsState::destroy_body(b2Body* body) {
    body->GetUserData().pointer = 0;
    if (locked) {
        doomed_bodies.push_back(body);
        dirty = true;
    } else {
        world->DestroyBody(body);
    }
}

void PhysicsState::flush() {
    // Whatever waits (a queued destruction, a native without its Box2D side) has set `dirty`.
    if (locked || !dirty) return;
    // Cleared before the work, so that a change marked dirty along the way is kept for the next
    // flush.
    dirty = false;
    // Joints and fixtures before bodies: a body takes its joints and fixtures with it.
    for (b2Joint* joint : doomed_joints) world->DestroyJoint(joint);
    doomed_joints.clear();
    for (b2Fixture* fixture : doomed_fixtures) fixture->GetBody()->DestroyFixture(fixture);
    doomed_fixtures.clear();
    for (b2Body* body : doomed_bodies) world->DestroyBody(body);
    doomed_bodies.clear();

    // Bodies first, so that colliders find them and joints have both ends.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (!bodies[i]->body) bodies[i]->create();
    for (std::size_t i = 0; i < colliders.size(); ++i)
        if (!colliders[i]->body) colliders[i]->create();
    // `try_create` may still decline, for example while the connected body is not in the world;
    // the native stays listed and is tried in a later flush.
    for (std::size_t i = 0; i < joints.size(); ++i)
        if (!joints[i]->joint) joints[i]->try_create();
    // Fixtures left their bodies: the explicit masses hold again.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]->mass_dirty) bodies[i]->refresh_mass();
}

void PhysicsState::detach_all() {
    for (BodyNative* b : bodies) {
        b->body = nullptr;
        b->world = nullptr;
        b->slot = -1;
    }
    for (ColliderNative* c : colliders) {
        c->body = nullptr;
        c->attached = nullptr;
        c->own_body = false;
        c->fixtures.clear();
        c->world = nullptr;
        c->slot = -1;
    }
    // With `world` null, a later `leave` returns at once and does not reach into the destroyed
    // state.
    for (JointNative* j : joints) {
        j->forget();
        j->world = nullptr;
        j->slot = -1;
    }
    bodies.clear();
    colliders.clear();
    joints.clear();
    contacts.clear();
    touching.clear();
}

namespace {

// Expects the serials already ordered. The pointer holds only until `touching` next changes.
TouchingPair* find_pair(std::vector<TouchingPair>& pairs, std::uint64_t low, std::uint64_t high) {
    for (TouchingPair& p : pairs)
        if (p.low == low && p.high == high) return &p;
    return nullptr;
}

}  // namespace

// Ordering the serials makes (7, 4) and (4, 7) one pair. If two pieces of a collider touch
// another, the first call returns true with count 1, the second false with count 2.
bool PhysicsState::touch_begin(std::uint64_t a, std::uint64_t b) {
    std::uint64_t low = std::min(a, b);
    std::uint64_t high = std::max(a, b);
    if (TouchingPair* p = find_pair(touching, low, high)) {
        ++p->count;
        return false;
    }
    touching.push_back({low, high, 1});
    return true;
}

// The pair goes when its last fixture contact ends: count 2 drops to 1 and stays, then to 0 and is
// removed by moving the last entry into its place, so order is not kept. An unknown pair is
// ignored.
void PhysicsState::touch_end(std::uint64_t a, std::uint64_t b) {
    TouchingPair* p = find_pair(touching, std::min(a, b), std::max(a, b));
    if (!p || --p->count > 0) return;
    *p = touching.back();
    touching.pop_back();
}

// Drops the pairs whatever their count; a late `touch_end` for one finds nothing and returns.
void PhysicsState::forget_pairs(std::uint64_t serial) {
    std::erase_if(touching, [serial](const TouchingPair& p) { return p.low == serial || p.high == serial; });
}

}  // namespace engine
