#pragma once
// Position node of a scene object: local position, rotation and scale under a parent.

#include <string_view>

#include "engine/math/vec.h"

namespace engine {

class SceneObject;

// Every transform has an instance id, unique for the process and never reused; hit lists carry them.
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
    void set_local_position(Vec3 p) { local_position_ = p; }
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quat q) { local_rotation_ = q.normalized(); }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) { local_scale_ = s; }
    Vec3 local_euler_degrees() const { return local_rotation_.euler_degrees(); }
    void set_local_euler_degrees(Vec3 d) { local_rotation_ = Quat::from_euler_degrees(d); }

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
    SceneObject* owner_;
    int id_;
    Vec3 local_position_{};
    Quat local_rotation_{};
    Vec3 local_scale_{1, 1, 1};
};

}  // namespace engine
