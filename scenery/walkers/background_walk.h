#pragma once
// The walk shared by the background animals: an animal comes in along a curve to the food a tap put
// down, eats there, and leaves along another curve; each walk owns its pair of objects.

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/math/vec.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace tapland {

struct BackgroundWalk {
    engine::Ref<engine::SceneObject> animal;
    engine::Ref<engine::SceneObject> food;
    engine::Vec3 start;
    engine::Vec3 control;
    engine::Vec3 end;
    float speed = 2.5f;
    // From this progress on the animal plays its eating state every frame (1: only at the food).
    float eatFrom = 1;
    // Seconds spent eating at the food; the food goes when they are over.
    float eatSeconds = 2;
    std::string_view eatState = "eat";
    std::string_view leaveState = "move";
    // The exit curve, drawn once the animal has eaten: start, control and end.
    std::function<void(engine::Vec3 from, engine::Vec3& control, engine::Vec3& to)> exit;
};

// Steps the walk frame by frame; finishes when the animal has left and is destroyed (or is gone).
engine::Task<> RunBackgroundWalk(BackgroundWalk walk);

// The camera ray through a screen point: every collider there, less those of objects named
// "BubblesOnSwipe" or "moon" and those of the `companions` (invisible walls that share the ground);
// true when some remain and all belong to objects named `name`. `hits` is the caller's scratch list,
// reused so that a tap allocates nothing.
bool OnlyBackgroundHit(std::string_view name, engine::Vec3 screenPoint, std::vector<engine::Collider*>& hits,
                       std::span<const engine::Ref<engine::SceneObject>> companions = {});

}  // namespace tapland
