/*
 * Flattens a transform by mapping the origin and two unit points, then subtracting the origin to
 * leave pure axes.
 */
#include "engine/graphics/world_frame.h"

#include "engine/scene/transform.h"

namespace engine {

WorldFrame WorldFrame::of(const Transform& transform) {
    Vec2 o = transform.transform_point({0, 0, 0}).xy();
    return {o, transform.transform_point({1, 0, 0}).xy() - o, transform.transform_point({0, 1, 0}).xy() - o};
}

}  // namespace engine
