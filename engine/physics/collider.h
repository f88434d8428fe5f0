#pragma once
// Base of the 2D collision shapes. A collider moves with the Body2D on its object or its nearest
// parent; without one it is a static shape that follows its object's transform (position,
// rotation, scale) at each physics step. Its shape exists in the world while the component is
// enabled; creation waits while the world is locked.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/vec.h"
#include "engine/physics/collider_shape.h"
#include "engine/scene/component.h"

namespace engine {

class Body2D;
struct ColliderNative;

class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports overlaps (on_trigger_enter) and pushes nothing.
    bool is_trigger() const { return is_trigger_; }
    void set_is_trigger(bool trigger);
    // Shape centre in the object's local space.
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 offset);
    // Surface settings; contacts combine friction as the geometric mean and bounciness as the larger.
    float friction() const { return friction_; }
    void set_friction(float friction);
    float bounciness() const { return bounciness_; }
    void set_bounciness(float bounciness);

    // The object's layer, by index and by name.
    int layer() const;
    std::string layer_name() const;
    // Increases with every collider made in the process; hit queries list older colliders first.
    std::uint64_t creation_serial() const { return serial_; }
    // Smallest world box around the shape, from the object's current transform.
    virtual Bounds2 world_bounds() const = 0;
    // The shape in world units, from the object's current transform.
    virtual void make_shape(ColliderShape& out) const = 0;

    // The body this collider moves with; null while it is a static shape or out of the world.
    Body2D* attached_body() const;
    // Its shape is in the physics world (creation waits while the world is locked).
    bool in_world() const;
    // The shape in the world contains the point.
    bool overlaps_point(Vec2 world) const;

protected:
    Collider();
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;
    // Subclasses call this when a setting of the shape changed.
    void shape_changed();

private:
    bool is_trigger_ = false;
    Vec2 offset_{};
    float friction_ = 0.4f;
    float bounciness_ = 0;
    std::uint64_t serial_;
    std::unique_ptr<ColliderNative> native_;
};

}  // namespace engine
