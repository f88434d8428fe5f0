#pragma once
// Bends its object's MeshRenderer picture toward a target object, as a chain of bones standing on
// the picture's bottom edge: each bone turns a little further than the one below, so the picture
// curves evenly and its tip leans where the target has gone from its rest place. The bend follows on
// a spring, so it overshoots and settles like jelly; objects named in `carry` ride along the bend.

#include <vector>

#include "engine/base/ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class MeshRenderer;
class SceneObject;

class BendDeformer : public Component {
public:
    // The object the tip leans toward; where it stands on the first frame is the straight pose.
    Ref<SceneObject> target;
    // Bones in the chain and the share of the picture's height, from the bottom, that stays straight.
    int bones = 4;
    float fixed_share = 0;
    // Largest bend of the whole chain in degrees, and how far the chain may stretch or squash
    // toward the target (0.15: from 85 % to 115 % of its length).
    float max_angle = 40;
    float max_stretch = 0.15f;
    // The bend's spring (Hz, damping ratio); a frequency of zero or less follows the target at once.
    float frequency = 3.5f;
    float damping_ratio = 0.3f;
    // Drawn points along each long side of the picture.
    int side_points = 12;
    // Children that ride the bend (a bird on a branch): their local position follows the bent picture.
    std::vector<Ref<SceneObject>> carry;

    // The chain's current bend (degrees, positive leans toward +x) and stretch (1: rest length).
    float bend() const { return bend_; }
    float stretch() const { return stretch_; }
    // Where a point of the straight picture (object's local units) is drawn in the current bend.
    Vec2 bent(Vec2 rest) const;
    bool built() const { return built_; }

protected:
    void on_first_frame() override;
    void on_frame() override;

private:
    struct Rider {
        Ref<SceneObject> object;
        Vec2 rest;
    };

    void build(MeshRenderer& mesh);
    bool target_local(Vec2& out) const;
    void follow(float dt);
    void apply();

    bool built_ = false;
    bool warned_ = false;
    Vec2 base_{};         // bottom of the bending part, local units
    float length_ = 1;    // height of the bending part
    Vec2 target_rest_{};  // target in local units on the first frame
    float goal_bend_ = 0, goal_stretch_ = 1;
    float bend_ = 0, bend_speed_ = 0;  // radians, radians per second
    float stretch_ = 1, stretch_speed_ = 0;
    Vec2 center_rest_{};
    std::vector<Vec2> rest_ring_;
    std::vector<Vec2> ring_;
    std::vector<Rider> riders_;
    Ref<MeshRenderer> mesh_;
};

}  // namespace engine
