#pragma once
// A picture that wobbles like jelly: on its first frame it makes a kinematic centre point and a ring
// of dynamic rim points (root objects "<name> Central Ref Point" and "<name> Ref Point <i>"), each rim
// point held by a spring to its rest place beside the centre and to its neighbours. Every frame the
// object follows the centre and its MeshRenderer's ring follows the rim points; moved points spring back.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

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
    // Number the rim points in pairs that face each other across the centre (0 and 1, 2 and 3, ...,
    // each pair one step further round) instead of round the ring; only for an even count.
    bool opposite_pairs = false;

    static std::string central_point_name(std::string_view owner);
    static std::string point_name(std::string_view owner, int index);

    // Empty before the first frame and after the points were destroyed.
    Body2D* central_point() const { return central_.get(); }
    // Rim point by its number (as in its name); where it rests relative to the centre, world units.
    Body2D* point(int index) const;
    Vec2 rest_offset(int index) const;
    bool built() const { return built_; }

protected:
    void on_first_frame() override;
    void on_frame() override;
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

private:
    // A drawn ring point: where it rests and how far out it lies against the rim points that move it.
    struct MeshPoint {
        Vec2 rest;
        float reach = 1;
    };

    void build();
    void build_mesh(MeshRenderer& mesh);
    void follow_points();
    void set_points_active(bool active);

    bool built_ = false;
    Vec2 scale_{1, 1};  // world scale at build: later scaling (an animator's pop) shows in the picture
    Ref<Body2D> central_;
    std::vector<Ref<Body2D>> points_;  // round the ring
    std::vector<int> slot_of_;         // ring place of each point number
    std::vector<Vec2> rest_local_;     // rim points' rest places, local units
    std::vector<float> angles_;        // their angles, radians, increasing
    std::vector<MeshPoint> mesh_map_;
    std::vector<float> weights_;  // per drawn point, one per rim point (ring order), summing to 1
    std::vector<Vec2> displacement_;
    std::vector<Vec2> ring_;
    Ref<MeshRenderer> mesh_;
};

}  // namespace engine
