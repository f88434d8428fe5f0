#pragma once
// Position node of a scene object: local position, rotation and scale under a parent.

#include <cstdint>
#include <string_view>

#include "engine/math/vec.h"

namespace engine {

class SceneObject;

// Every transform has an instance id, unique for the process and never reused; hit lists carry them.
// Changes are stamped from one counter per thread, so caches of world poses (bounds, physics shapes)
// can tell what moved without recomputing anything.
class Transform {
public:
    explicit Transform(SceneObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    int instance_id() const { return id_; }
    SceneObject& object() const { return *owner_; }

    Transform* parent() const;
    int child_count() const;
    Transform& child(int index) const;
    // Child by name, or a path of names separated by '/' ("Panel/Ok"); active or not.
    Transform* find(std::string_view path) const;
    // True when this is `ancestor` or lies below it.
    bool is_child_of(const Transform& ancestor) const;
    // Moves the object under `parent` (null: to the scene root). Keeps the world pose when asked.
    void set_parent(Transform* parent, bool keep_world_pose = true);

    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) { assign_pose(local_position_, p); }
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quat q) { assign_pose(local_rotation_, q.normalized()); }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s);
    Vec3 local_euler_degrees() const { return local_rotation_.euler_degrees(); }
    void set_local_euler_degrees(Vec3 d) { assign_pose(local_rotation_, Quat::from_euler_degrees(d)); }

    // Stamp of the last change of the local position or rotation, or of the parent; assignments of the
    // same value leave it. Scale changes (and new parents) have their own stamp, as shapes depend on them.
    std::uint64_t pose_stamp() const { return pose_stamp_; }
    std::uint64_t scale_stamp() const { return scale_stamp_; }
    // The latest stamp of this transform and its parents: unchanged means the world pose is unchanged.
    std::uint64_t world_stamp() const;
    // The stamp of the latest change of any transform on this thread.
    static std::uint64_t latest_stamp();

    // World pose, composed from the parents on demand.
    Vec3 position() const;
    void set_position(Vec3 world);
    Quat rotation() const;
    void set_rotation(Quat world);
    Vec3 euler_degrees() const { return rotation().euler_degrees(); }
    void set_euler_degrees(Vec3 d) { set_rotation(Quat::from_euler_degrees(d)); }
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vec3 world_scale() const;

    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    void translate(Vec3 delta) { set_position(position() + delta); }

private:
    template <class V>
    void assign_pose(V& field, const V& value) {
        if (field == value) return;
        field = value;
        pose_stamp_ = next_stamp();
    }
    static std::uint64_t next_stamp();

    SceneObject* owner_;
    int id_;
    std::uint64_t pose_stamp_;
    std::uint64_t scale_stamp_;
    Vec3 local_position_{};
    Quat local_rotation_{};
    Vec3 local_scale_{1, 1, 1};
};

}  // namespace engine
