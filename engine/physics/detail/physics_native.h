#pragma once
// Private to the engine/physics sources: the Box2D side of the world and of its components.
// Box2D types appear here only by name; the sources that use them include Box2D themselves.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/block_pool.h"
#include "engine/base/ref.h"
#include "engine/math/vec.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/plane_pose.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;

namespace engine {

class SceneHost;
class SceneObject;
struct PhysicsState;

// Natives come from the block pool, with their lists: bodies and shapes made during play reuse memory.
struct PooledNative {
    static void* operator new(std::size_t size) { return detail::acquire_block(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        detail::release_block(block, size);
    }
};

// Box2D side of a Body2D. Registered with the world while the component is enabled.
struct BodyNative : PooledNative {
    explicit BodyNative(Body2D& o) : owner(o) {}

    Body2D& owner;
    PhysicsState* world = nullptr;
    int slot = -1;
    b2Body* body = nullptr;
    // Asked for before the body existed; applied when it is made.
    Vec2 pending_force{};
    Vec2 pending_impulse{};
    float pending_torque = 0;
    std::optional<Vec2> move_target;
    // A move_position in flight during the current step.
    bool moving = false;
    Vec2 move_to{};
    Vec2 saved_velocity{};
    // Poses after the last sync, to tell game moves of the transform from body moves.
    PlanePose synced_transform;
    PlanePose synced_body;
    // The transform's world stamp at the last sync: while it holds, the transform has not moved.
    std::uint64_t synced_stamp = 0;
    // Awake after the last step; a body asleep then and now has nothing to write back.
    bool was_awake = true;
    bool mass_dirty = false;  // fixtures changed while the world was locked

    // The nearest enabled body in the world on `object` or above it.
    static BodyNative* nearest(const SceneObject& object);

    void join(PhysicsState& state);  // registers; creates the body unless the world is locked
    void leave();                    // releases and unregisters
    void create();
    // Destroys (or queues the destruction of) the body; the joints and colliders on it let go.
    void release();
    void refresh_mass();
    void before_step(float dt);
    void after_step();
};

// Box2D side of a Collider: its fixtures, on its body's b2Body or on a static body of its own.
struct ColliderNative : PooledNative {
    explicit ColliderNative(Collider& o) : owner(o) {}

    Collider& owner;
    PhysicsState* world = nullptr;
    int slot = -1;
    b2Body* body = nullptr;
    bool own_body = false;
    BodyNative* attached = nullptr;
    std::vector<b2Fixture*, detail::RecyclingAllocator<b2Fixture*>> fixtures;
    // The object's pose relative to the body's object when the fixtures were last shaped.
    Vec2 relative_position{};
    Quat relative_rotation{};
    Vec3 scale{1, 1, 1};
    // Where its own body stands: the object's plane pose, so turns and moves need no new fixtures.
    PlanePose static_pose;
    // shape_stamp() when the fixtures were last shaped.
    std::uint64_t shaped_stamp = 0;
    ColliderShape shape;

    void join(PhysicsState& state);
    void leave();
    void create();
    void release();
    // Follows transform changes that the body does not account for: moves its own body, or reshapes
    // the fixtures in place; new fixtures only when the pieces no longer match.
    void check_pose();
    // The latest change of what places the shape on its body: the transforms from the collider's up to
    // the body's object, and every scale above; moves of the body itself leave it. Empty when the
    // collider is no longer below its body.
    std::optional<std::uint64_t> shape_stamp() const;
    // Puts the current shape into the existing fixtures, in `frame`; false when the pieces differ.
    bool reshape(const PlanePose& frame);
    // Box2D is dropping one of the fixtures with its body.
    void forget(b2Fixture* fixture);
};

// What a joint subclass needs to make its Box2D joint.
struct JointBuild {
    b2World& world;
    b2Body* body_a;       // this object's body
    b2Body* body_b;       // the connected body, or the world's ground
    Vec2 local_anchor_a;  // in body_a's frame
    Vec2 local_anchor_b;  // in body_b's frame
    Vec2 world_anchor_a;
    Vec2 world_anchor_b;
    PlanePose pose_a;
    bool collide_connected = false;
    b2Joint* made = nullptr;
};

// Box2D side of a Joint2D.
struct JointNative : PooledNative {
    explicit JointNative(Joint2D& o) : owner(o) {}

    Joint2D& owner;
    PhysicsState* world = nullptr;
    int slot = -1;
    b2Joint* joint = nullptr;
    BodyNative* body_a = nullptr;
    BodyNative* body_b = nullptr;  // null when held to the world

    void join(PhysicsState& state);
    void leave();
    // Makes the joint once both bodies are in the world.
    void try_create();
    void release();
    // After a step: records the reaction force; true when it broke the joint's limit.
    bool over_limit(float inv_dt);
    // Breaks the joint: out of the world, component disabled, broken handler run.
    void snap();
    void forget() {
        joint = nullptr;
        body_a = body_b = nullptr;
    }
};

// A contact that began during the step, delivered after it.
struct GatheredContact {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    Vec2 point;
    Vec2 relative_velocity;  // b's minus a's
};

// Two colliders in contact through at least one pair of fixtures.
struct TouchingPair {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    int count = 0;
};

class WorldListener;

struct PhysicsState {
    explicit PhysicsState(SceneHost& host);
    ~PhysicsState();
    PhysicsState(const PhysicsState&) = delete;
    PhysicsState& operator=(const PhysicsState&) = delete;

    SceneHost& host;
    std::unique_ptr<b2World> world;
    std::unique_ptr<WorldListener> listener;
    b2Body* ground = nullptr;  // what joints without a connected body hold to
    bool locked = false;
    bool dirty = false;  // something waits for flush()
    // Transform::latest_stamp() once the last step had synced every pose: while nothing was stamped
    // since, no body or collider needs a look before the next step.
    std::uint64_t poses_synced_at = 0;
    bool scan_poses = true;  // a look is due anyway (a commanded move, a body with objects below it)

    // Per object layer: the layers its colliders meet (bit i for layer i).
    std::array<std::uint16_t, 16> layer_meets = filled_layer_meets();
    static std::array<std::uint16_t, 16> filled_layer_meets() {
        std::array<std::uint16_t, 16> all{};
        all.fill(0xFFFF);
        return all;
    }

    std::vector<BodyNative*> bodies;
    std::vector<ColliderNative*> colliders;
    std::vector<JointNative*> joints;

    std::vector<b2Joint*> doomed_joints;
    std::vector<b2Fixture*> doomed_fixtures;
    std::vector<b2Body*> doomed_bodies;

    std::vector<GatheredContact> contacts;
    std::vector<TouchingPair> touching;
    std::vector<Ref<Joint2D>> breaking;

    // Destroys now, or after the step while locked.
    void destroy_joint(b2Joint* joint);
    void destroy_fixture(b2Fixture* fixture);
    void destroy_body(b2Body* body);
    // Applies queued destructions, then makes what enabled components still lack.
    void flush();
    // Drops every native: the components forget the world.
    void detach_all();

    // Counts fixture contacts per collider pair; true when the pair starts touching.
    bool touch_begin(std::uint64_t a, std::uint64_t b);
    void touch_end(std::uint64_t a, std::uint64_t b);
    void forget_pairs(std::uint64_t serial);
};

// Registration helpers: a dense list of natives, each knowing its slot.
template <class N>
void add_native(std::vector<N*>& list, N& native) {
    native.slot = static_cast<int>(list.size());
    list.push_back(&native);
}

template <class N>
void remove_native(std::vector<N*>& list, N& native) {
    if (native.slot < 0) return;
    auto at = static_cast<std::size_t>(native.slot);
    list[at] = list.back();
    list[at]->slot = native.slot;
    list.pop_back();
    native.slot = -1;
}

}  // namespace engine
