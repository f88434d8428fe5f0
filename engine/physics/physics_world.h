#pragma once
// The 2D physics world: steps the simulation, delivers contacts after each step and answers hit queries.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vec.h"
#include "engine/physics/ray_hit.h"

namespace engine {

class SceneHost;
class Body2D;
class Collider;
class Joint2D;
struct PhysicsState;

class PhysicsWorld2D {
public:
    explicit PhysicsWorld2D(SceneHost& host);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // One fixed step of Clock::physics_step (8 velocity, 3 position iterations): applies queued
    // creations and destructions, moves bodies whose transforms game code moved, simulates, writes
    // body poses back to transforms, breaks joints pulled beyond their break force, then delivers
    // the contacts that began in the step. Changes asked for by those hooks wait for its end.
    void step();

    // Default (0, -9.81).
    Vec2 gravity() const;
    void set_gravity(Vec2 gravity);

    // Every enabled collider (triggers included) whose shape contains the world point, ordered by
    // creation serial: older colliders first. Clears `out` first.
    void overlap_point(Vec2 world, std::vector<Collider*>& out) const;
    // The main camera's world point under a screen point (pixels, y up), then overlap_point.
    // Empty without a main camera.
    void hits_at_screen_point(Vec3 screen, std::vector<Collider*>& out) const;
    // Every collider the segment meets, each once, nearest first (ties: older first). A collider
    // that contains `from` is reported at fraction 0. Clears `out` first.
    void raycast_all(Vec2 from, Vec2 to, std::vector<RayHit>& out) const;

    // Limits the colliders of object layer `layer` to meeting those of the layers in `meets` (a bit per
    // layer index), both ways: a pair meets only when each side's layer allows the other's. Every layer
    // meets every layer by default. Hit queries and ray casts see every layer. Layers from 16 up share
    // the rule of layer 15. Applies to colliders made afterwards, so declare it before building scenes.
    void set_layer_meets(int layer, std::uint16_t meets);
    bool layers_meet(int a, int b) const;

    // True during step(), hooks it calls included: creations and destructions wait until it ends.
    bool locked() const;

private:
    friend class Body2D;
    friend class Collider;
    friend class Joint2D;

    void deliver_contacts();
    void break_joints();
    PhysicsState& state() const { return *state_; }

    std::unique_ptr<PhysicsState> state_;
};

}  // namespace engine
