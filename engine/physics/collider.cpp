/*
 * Turns collider settings and transforms into Box2D fixtures and keeps the two in step. Enabling a
 * collider joins it to the physics state, and create() then hangs its fixtures on the nearest body
 * at or above its object, or on a body made for it alone. Later transform changes come in through
 * check_pose(), which compares stamps first, then relative poses, and prefers reshaping fixtures
 * in place to rebuilding them. Changed shape settings go through shape_changed(), which releases
 * and creates again. While the world is locked nothing is created; the dirty flag is set instead.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

#include <box2d/box2d.h>

#include "engine/physics/detail/physics_native.h"
#include "engine/physics/physics_host.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// Process-wide, like transform instance ids: the order of hit lists never depends on the world.
std::atomic<std::uint64_t> next_serial{1};

// Allowed difference per coordinate or quaternion component, so rounding in the relative pose of a
// collider riding on a moving body does not count as a move.
constexpr float pose_tolerance = 1e-4f;
// Smaller pieces would make Box2D weld their corners away.
constexpr float min_piece_area = 1e-5f;

b2Vec2 to_b2(Vec2 v) { return {v.x, v.y}; }

bool far(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) > pose_tolerance || std::fabs(a.y - b.y) > pose_tolerance;
}

bool far(Quat a, Quat b) {
    // q and -q are the same rotation.
    auto gap = [](Quat p, Quat q, float sign) {
        return std::max({std::fabs(p.x - sign * q.x), std::fabs(p.y - sign * q.y),
                         std::fabs(p.z - sign * q.z), std::fabs(p.w - sign * q.w)});
    };
    // The smaller gap of the two signs counts, so a quaternion that merely flipped sign gives 0
    // and causes no reshaping.
    return std::min(gap(a, b, 1), gap(a, b, -1)) > pose_tolerance;
}

// Plane angles are in radians like Box2D's, while from_axis_angle takes degrees.
Quat turn_about_z(float radians) { return Quat::from_axis_angle({0, 0, 1}, radians_to_degrees(radians)); }

// Corners Box2D keeps as a proper convex polygon.
bool usable_piece(const b2Vec2* corners, int count) {
    if (count < 3) return false;
    // Corners closer than b2_linearSlop to an earlier one count as repeats; a square with two
    // coinciding corners still passes with three distinct ones.
    int distinct = 0;
    for (int i = 0; i < count; ++i) {
        bool repeat = false;
        for (int j = 0; j < i; ++j)
            if (b2DistanceSquared(corners[i], corners[j]) < b2_linearSlop * b2_linearSlop) repeat = true;
        if (!repeat) ++distinct;
    }
    if (distinct < 3) return false;
    // Shoelace sum, with its sign dropped below so either winding passes: a unit square sums to 2
    // or -2, an area of 1.
    float twice_area = 0;
    for (int i = 0; i < count; ++i) twice_area += b2Cross(corners[i], corners[(i + 1) % count]);
    return std::fabs(twice_area) * 0.5f > min_piece_area;
}

}  // namespace

Collider::Collider() : serial_(next_serial.fetch_add(1)), native_(std::make_unique<ColliderNative>(*this)) {}

// The subclass part is already gone here, so make_shape() can't be called any more; leave() just
// releases, and returns at once if the collider has left before.
Collider::~Collider() { native_->leave(); }

void Collider::on_enabled() { native_->join(physics_host(*this).physics().state()); }
void Collider::on_disabled() { native_->leave(); }
void Collider::on_destroyed() { native_->leave(); }

void Collider::set_is_trigger(bool trigger) {
    // Density, the sensor flag and the touching pairs all depend on this, so a real change
    // rebuilds the fixtures; setting the same value again must not.
    if (trigger == is_trigger_) return;
    is_trigger_ = trigger;
    shape_changed();
}

void Collider::set_offset(Vec2 offset) {
    offset_ = offset;
    shape_changed();
}

void Collider::set_friction(float friction) {
    friction_ = friction;
    // With no fixtures yet the loop does nothing, and create() reads the stored value later. Box2D
    // contacts that already exist keep the friction they were mixed with.
    for (b2Fixture* f : native_->fixtures) f->SetFriction(friction);
}

void Collider::set_bounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : native_->fixtures) f->SetRestitution(bounciness);
}

int Collider::layer() const { return object().layer(); }

std::string Collider::layer_name() const { return host().layer_name(layer()); }

Body2D* Collider::attached_body() const { return native_->attached ? &native_->attached->owner : nullptr; }

bool Collider::in_world() const { return native_->body != nullptr; }

bool Collider::overlaps_point(Vec2 world) const {
    if (!native_->body || !native_->body->IsEnabled()) return false;
    for (b2Fixture* f : native_->fixtures)
        if (f->TestPoint(to_b2(world))) return true;
    return false;
}

void Collider::shape_changed() {
    ColliderNative& n = *native_;
    if (!n.world) return;
    n.release();
    if (n.world->locked)
        n.world->dirty = true;
    else
        n.create();
}

// ---- the Box2D side ----

void ColliderNative::join(PhysicsState& state) {
    if (world) return;
    world = &state;
    add_native(state.colliders, *this);
    if (state.locked)
        state.dirty = true;
    else
        create();
}

void ColliderNative::leave() {
    if (!world) return;
    // Release comes first because it still needs the world pointer, to forget pairs and destroy
    // fixtures.
    release();
    remove_native(world->colliders, *this);
    world = nullptr;
}

void ColliderNative::create() {
    if (!world || body || world->locked) return;
    PhysicsState& s = *world;
    Transform& t = owner.transform();
    Vec3 position = t.position();
    PlanePose frame;
    if (BodyNative* target = BodyNative::nearest(owner.object())) {
        attached = target;
        body = target->body;
        own_body = false;
        frame = plane_pose(target->owner.transform());
    } else {
        // A static shape gets a body of its own at the object's pose.
        frame = plane_pose(t);
        b2BodyDef def;
        def.position = to_b2(frame.position);
        def.angle = frame.angle;
        body = s.world->CreateBody(&def);
        own_body = true;
        attached = nullptr;
        static_pose = frame;
    }
    // Remembered as the baseline check_pose() measures against; for a static shape it is the
    // origin, since the frame is the object's own pose.
    relative_position = frame.to_local(position.xy());
    relative_rotation = turn_about_z(-frame.angle) * t.rotation();
    scale = t.world_scale();
    // Must follow the choice of body above, because shape_stamp() reads `attached` to decide which
    // transforms count.
    shaped_stamp = shape_stamp().value_or(0);

    owner.make_shape(shape);
    b2FixtureDef def;
    // Triggers add no mass, so they do not move the centre of mass.
    def.density = owner.is_trigger() ? 0.0f : 1.0f;
    def.friction = owner.friction();
    def.restitution = owner.bounciness();
    def.isSensor = owner.is_trigger();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    // Category bits are 16 wide, so layer 3 gives bit value 8 and a layer of 20 is treated as 15.
    const int layer = std::clamp(owner.object().layer(), 0, 15);
    def.filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
    def.filter.maskBits = s.layer_meets[static_cast<std::size_t>(layer)];
    if (shape.circle) {
        // A zero radius makes no fixture, yet `body` stays set, so the collider still counts as in
        // the world.
        if (shape.radius > 0) {
            b2CircleShape circle;
            circle.m_p = to_b2(frame.to_local(shape.center));
            circle.m_radius = shape.radius;
            def.shape = &circle;
            fixtures.push_back(body->CreateFixture(&def));
        }
    } else {
        std::size_t at = 0;
        for (int size : shape.piece_sizes) {
            b2Vec2 corners[b2_maxPolygonVertices];
            int count = std::min(size, static_cast<int>(b2_maxPolygonVertices));
            for (int i = 0; i < count; ++i) corners[i] = to_b2(frame.to_local(shape.points[at + i]));
            // Advances by the full piece size even when corners were cut off or the piece is
            // skipped, so the next piece starts at its own corners: sizes 4 and 3 start at 0 and
            // 4.
            at += static_cast<std::size_t>(size);
            if (!usable_piece(corners, count)) continue;
            b2PolygonShape polygon;
            polygon.Set(corners, count);
            def.shape = &polygon;
            fixtures.push_back(body->CreateFixture(&def));
        }
    }
    if (attached) attached->refresh_mass();
}

// May return false after some fixtures have already been overwritten, so the caller must then
// rebuild. On success the mass and the broadphase are still out of date; check_pose() brings both
// up to date.
bool ColliderNative::reshape(const PlanePose& frame) {
    owner.make_shape(shape);
    if (shape.circle) {
        if (shape.radius <= 0 || fixtures.size() != 1 || fixtures[0]->GetType() != b2Shape::e_circle)
            return false;
        auto* circle = static_cast<b2CircleShape*>(fixtures[0]->GetShape());
        circle->m_p = to_b2(frame.to_local(shape.center));
        circle->m_radius = shape.radius;
        return true;
    }
    std::size_t at = 0;
    std::size_t next = 0;
    for (int size : shape.piece_sizes) {
        b2Vec2 corners[b2_maxPolygonVertices];
        int count = std::min(size, static_cast<int>(b2_maxPolygonVertices));
        for (int i = 0; i < count; ++i) corners[i] = to_b2(frame.to_local(shape.points[at + i]));
        at += static_cast<std::size_t>(size);
        if (!usable_piece(corners, count)) continue;
        if (next == fixtures.size() || fixtures[next]->GetType() != b2Shape::e_polygon) return false;
        b2PolygonShape polygon;
        polygon.Set(corners, count);
        auto* existing = static_cast<b2PolygonShape*>(fixtures[next]->GetShape());
        // Box2D asks that a live shape keep its corner count.
        if (polygon.m_count != existing->m_count) return false;
        *existing = polygon;
        ++next;
    }
    // Fixtures left over mean fewer usable pieces than before, which also calls for a rebuild.
    return next == fixtures.size();
}

std::optional<std::uint64_t> ColliderNative::shape_stamp() const {
    const Transform* body_transform = attached ? &attached->owner.transform() : nullptr;
    bool below_body = attached != nullptr;
    std::uint64_t latest = 0;
    for (const Transform* at = &owner.transform(); at; at = at->parent()) {
        // Cleared before the pose is looked at, so the body's own pose is left out. For a collider
        // C under body B under A, C's pose and the scales of C, B and A count.
        if (at == body_transform) below_body = false;
        if (below_body || !attached) latest = std::max(latest, at->pose_stamp());
        latest = std::max(latest, at->scale_stamp());
    }
    if (below_body) return std::nullopt;
    return latest;
}

void ColliderNative::release() {
    if (!body) return;
    PhysicsState& s = *world;
    s.forget_pairs(owner.creation_serial());
    if (own_body) {
        // Box2D destroys these fixtures along with the body; clearing their user data leaves them
        // no pointer back to this native.
        for (b2Fixture* f : fixtures) f->GetUserData().pointer = 0;
        s.destroy_body(body);
    } else {
        for (b2Fixture* f : fixtures) s.destroy_fixture(f);
        if (attached) {
            // While locked the fixtures are still on the body, so the mass can't be worked out yet
            // and is just flagged.
            if (s.locked)
                attached->mass_dirty = true;
            else
                attached->refresh_mass();
        }
    }
    fixtures.clear();
    // create() returns early while `body` is set, so this reset is what allows a rebuild.
    body = nullptr;
    attached = nullptr;
    own_body = false;
}

void ColliderNative::check_pose() {
    if (!body) return;
    const std::optional<std::uint64_t> stamp = shape_stamp();
    if (stamp && *stamp == shaped_stamp) return;
    if (!stamp) {
        // Moved out from under its body.
        release();
        create();
        return;
    }
    shaped_stamp = *stamp;
    Transform& t = owner.transform();
    Vec3 position = t.position();
    PlanePose frame = attached ? plane_pose(attached->owner.transform()) : plane_pose(t);
    Vec2 rel_position = frame.to_local(position.xy());
    Quat rel_rotation = turn_about_z(-frame.angle) * t.rotation();
    Vec3 world_scale = t.world_scale();
    // Compared with the pose last shaped, not last checked, so small moves add up: two of 0.00006
    // along x reach 0.00012 and trigger a reshape on the second.
    const bool reshaped =
        world_scale != scale || far(rel_position, relative_position) || far(rel_rotation, relative_rotation);
    if (reshaped) {
        if (!reshape(frame)) {
            release();
            create();
            return;
        }
        relative_position = rel_position;
        relative_rotation = rel_rotation;
        scale = world_scale;
        if (attached) attached->refresh_mass();
    }
    // A static shape that merely moved or turned keeps its relative pose, so its body is moved and
    // its fixtures stay as they are.
    if (own_body && (reshaped || frame != static_pose)) {
        // Also brings the broadphase up to date with reshaped fixtures.
        body->SetTransform(to_b2(frame.position), frame.angle);
        static_pose = frame;
    } else if (reshaped) {
        // The same pose: only the fixtures' boxes in the broadphase follow the new shape.
        body->SetTransform(body->GetPosition(), body->GetAngle());
    }
}

void ColliderNative::forget(b2Fixture* fixture) {
    std::erase(fixtures, fixture);
    // The last fixture on a shared body is gone, so the collider lets go of that body and asks for
    // a flush to be given a new place.
    if (fixtures.empty() && !own_body) {
        body = nullptr;
        attached = nullptr;
        if (world) world->dirty = true;
    }
}

}  // namespace engine
