#pragma once
// A picture that wobbles like jelly: on its first frame it makes a kinematic centre point and a ring
// of dynamic rim points (root objects "<name> Central Ref Point" and "<name> Ref Point <i>"), each rim
// point held by a spring to its rest place beside the centre and to its neighbours. Every frame the
// object follows the centre and its MeshRenderer's ring follows the rim points; moved points spring back.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class Body2D;
class MeshRenderer;
class SceneObject;

class SoftBody : public Component {
public:
    // Rim points, counter-clockwise from `first_point_angle` (degrees; -90 is straight down).
    int point_count = 8;
    float first_point_angle = -90;
    // Radii of the rim points' ellipse in the object's local units.
    Vec2 point_radius{1, 0.7f};
    // Kilograms per rim point, velocity damping per second.
    float point_mass = 0.25f;
    float point_drag = 1.5f;
    // Springs from each rim point to its rest place (Hz, ratio) and between neighbours; a
    // neighbour frequency of zero or less leaves those springs out.
    float frequency = 2.2f;
    float damping_ratio = 0.4f;
    float ring_frequency = 3.0f;
    float ring_damping_ratio = 0.3f;
    // Points of the drawn ring, around the edge of the sprite's rectangle.
    int mesh_points = 64;

    static std::string central_point_name(std::string_view owner);
    static std::string point_name(std::string_view owner, int index);

    // Empty before the first frame and after the points were destroyed.
    Body2D* central_point() const { return central_.get(); }
    Body2D* point(int index) const;
    // Where rim point `index` rests, relative to the centre, in world units.
    Vec2 rest_offset(int index) const;
    bool built() const { return built_; }

protected:
    void on_first_frame() override;
    void on_frame() override;
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

private:
    // Where a drawn ring point takes its displacement from: two rim points and how far out it lies.
    struct MeshPoint {
        Vec2 rest;
        int first = 0;
        float weight = 0;
        float reach = 1;
    };

    void build();
    void build_mesh(MeshRenderer& mesh);
    void follow_points();
    void set_points_active(bool active);

    bool built_ = false;
    Vec2 scale_{1, 1};  // world scale at build: later scaling (an animator's pop) shows in the picture
    Ref<Body2D> central_;
    std::vector<Ref<Body2D>> points_;
    std::vector<Vec2> rest_local_;  // rim points' rest places, local units
    std::vector<float> angles_;     // their angles, radians, increasing
    std::vector<MeshPoint> mesh_map_;
    std::vector<Vec2> displacement_;
    std::vector<Vec2> ring_;
    Ref<MeshRenderer> mesh_;
};

}  // namespace engine
