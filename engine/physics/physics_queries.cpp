/*
 * Answers point, screen and ray queries with colliders from the Box2D world. World queries first
 * flush pending changes, then let Box2D callbacks collect matches per fixture. Since one collider
 * can own several fixtures, the results are sorted and reduced to one entry per collider. The
 * screen query converts its position through the main camera and goes on as a point query.
 */
#include <algorithm>

#include <box2d/box2d.h>

#include "engine/graphics/camera.h"
#include "engine/graphics/draw_stage.h"
#include "engine/graphics/graphics_host.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/physics_native.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_host.h"

namespace engine {

namespace {

// Half the side of the box handed to the broadphase around a query point.
constexpr float point_margin = 1e-4f;

// Null for a fixture whose user data was zeroed by `destroy_fixture`, so one still queued for
// destruction is not reported.
Collider* collider_of(b2Fixture* fixture) {
    auto* native = reinterpret_cast<ColliderNative*>(fixture->GetUserData().pointer);
    return native ? &native->owner : nullptr;
}

// The broadphase offers fixtures whose bounding boxes overlap the query box; `TestPoint` decides
// on the real shape. Returning true keeps the search going.
class PointQuery final : public b2QueryCallback {
public:
    PointQuery(b2Vec2 point, std::vector<Collider*>& out) : point_(point), out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (Collider* c = collider_of(fixture); c && fixture->TestPoint(point_)) out_.push_back(c);
        return true;
    }

private:
    b2Vec2 point_;
    std::vector<Collider*>& out_;
};

// Reports colliders around the ray's start as hits at fraction and distance 0, with a zero normal
// because no surface was crossed.
class PointRayQuery final : public b2QueryCallback {
public:
    PointRayQuery(b2Vec2 point, std::vector<RayHit>& out) : point_(point), out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (Collider* c = collider_of(fixture); c && fixture->TestPoint(point_))
            out_.push_back(RayHit{c, {point_.x, point_.y}, {}, 0, 0});
        return true;
    }

private:
    b2Vec2 point_;
    std::vector<RayHit>& out_;
};

class RayQuery final : public b2RayCastCallback {
public:
    RayQuery(float length, std::vector<RayHit>& out) : length_(length), out_(out) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        // Fraction 0.25 on a ray of length 10 gives distance 2.5.
        if (Collider* c = collider_of(fixture))
            out_.push_back(RayHit{c, {point.x, point.y}, {normal.x, normal.y}, fraction, fraction * length_});
        // Keep the whole ray: every collider along it counts.
        return 1.0f;
    }

private:
    float length_;
    std::vector<RayHit>& out_;
};

// The margin only widens the candidate search, since the callbacks test the exact point.
b2AABB box_around(b2Vec2 p) {
    b2AABB box;
    box.lowerBound = p - b2Vec2(point_margin, point_margin);
    box.upperBound = p + b2Vec2(point_margin, point_margin);
    return box;
}

}  // namespace

void PhysicsWorld2D::overlap_point(Vec2 world, std::vector<Collider*>& out) const {
    PhysicsState& s = *state_;
    out.clear();
    if (s.dirty) s.flush();
    b2Vec2 p(world.x, world.y);
    PointQuery query(p, out);
    s.world->QueryAABB(&query, box_around(p));
    // The broadphase reports in tree order; the documented order is by creation serial.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) {
        // Sorting by serial also puts repeated pointers side by side, which `std::unique` needs.
        return a->creation_serial() < b->creation_serial();
    });
    // A collider split into pieces may contain the point more than once.
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Without a main camera the result is empty, not left over from an earlier call.
void PhysicsWorld2D::hits_at_screen_point(Vec3 screen, std::vector<Collider*>& out) const {
    Camera* camera = host_as<GraphicsHost>(state_->host).drawing().main_camera();
    if (!camera) {
        out.clear();
        return;
    }
    overlap_point(camera->screen_to_world(screen).xy(), out);
}

void PhysicsWorld2D::raycast_all(Vec2 from, Vec2 to, std::vector<RayHit>& out) const {
    PhysicsState& s = *state_;
    out.clear();
    if (s.dirty) s.flush();
    b2Vec2 start(from.x, from.y);
    b2Vec2 end(to.x, to.y);
    // Box2D does not report shapes that contain the start; they are hit at once.
    PointRayQuery inside(start, out);
    s.world->QueryAABB(&inside, box_around(start));
    // Box2D asserts on a ray of zero length, so equal ends return just the colliders containing
    // the start.
    float length = (end - start).Length();
    if (length > 0) {
        RayQuery ray(length, out);
        s.world->RayCast(&ray, start, end);
    }
    // Callbacks come in no particular order: keep each collider's nearest hit, then sort by distance.
    auto by_collider = [](const RayHit& a, const RayHit& b) {
        if (a.collider != b.collider) return a.collider->creation_serial() < b.collider->creation_serial();
        return a.fraction < b.fraction;
    };
    // Hits A 0.6, B 0.4, A 0.2, with A created first, sort to A 0.2, A 0.6, B 0.4; `std::unique`
    // keeps the first of each collider, A 0.2 and B 0.4.
    std::sort(out.begin(), out.end(), by_collider);
    out.erase(std::unique(out.begin(), out.end(),
                          [](const RayHit& a, const RayHit& b) { return a.collider == b.collider; }),
              out.end());
    std::sort(out.begin(), out.end(), [](const RayHit& a, const RayHit& b) {
        // Colliders containing the start share fraction 0, so the serial gives ties a fixed order.
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.collider->creation_serial() < b.collider->creation_serial();
    });
}

}  // namespace engine
