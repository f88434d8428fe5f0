/*
 * Ties the field names used in content to the public members of the two components, through
 * pointers to members. The strings are what content refers to, so renaming a member in C++ is
 * harmless while changing a string cuts off content that uses it. A new tunable member needs its
 * own line here to be set by name.
 */
#include "engine/softbody/soft_body_registration.h"

#include "engine/content/component_registry.h"
#include "engine/softbody/bend_deformer.h"
#include "engine/softbody/soft_body.h"

namespace engine {

void register_soft_body_components(ComponentRegistry& registry) {
    registry.add<SoftBody>("SoftBody")
        .field("pointCount", &SoftBody::point_count)
        .field("firstPointAngle", &SoftBody::first_point_angle)
        .field("pointRadius", &SoftBody::point_radius)
        .field("pointMass", &SoftBody::point_mass)
        .field("pointDrag", &SoftBody::point_drag)
        .field("frequency", &SoftBody::frequency)
        .field("dampingRatio", &SoftBody::damping_ratio)
        .field("ringFrequency", &SoftBody::ring_frequency)
        .field("ringDampingRatio", &SoftBody::ring_damping_ratio)
        .field("meshPoints", &SoftBody::mesh_points)
        .field("oppositePairs", &SoftBody::opposite_pairs);
    // `frequency` and `dampingRatio` also appear above; each chain belongs to its own component,
    // so the names don't collide.
    registry.add<BendDeformer>("BendDeformer")
        .field("target", &BendDeformer::target)
        .field("bones", &BendDeformer::bones)
        .field("fixedShare", &BendDeformer::fixed_share)
        .field("maxAngle", &BendDeformer::max_angle)
        .field("maxStretch", &BendDeformer::max_stretch)
        .field("frequency", &BendDeformer::frequency)
        .field("dampingRatio", &BendDeformer::damping_ratio)
        .field("sidePoints", &BendDeformer::side_points)
        .field("carry", &BendDeformer::carry);
}

}  // namespace engine
