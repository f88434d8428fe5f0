/*
 * Answers a tap on the background by placing food there and sending an animal to it along a curve.
 * The touch handler draws the random choices, creates both objects and fills a walk description
 * with start, control point, end and exit; the detached walk then runs from that description
 * alone.
 */
#include "scenery/walkers/background_objects_controller.h"

#include <algorithm>
#include <random>

#include "engine/base/random.h"
#include "engine/content/content_host.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"
#include "scenery/walkers/background_walk.h"

namespace tapland {

namespace {

// The distribution includes both its ends, hence the - 1: Draw(generator, -4, 1) yields -4 to 0.
// The upper bound must exceed the lower.
int Draw(std::mt19937& generator, int minInclusive, int maxExclusive) {
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator);
}

}  // namespace

void BackgroundObjectsController::on_enabled() {
    TouchInspector::OnTouch.Add<&BackgroundObjectsController::TouchInspector_OnTouch>(this);
}

void BackgroundObjectsController::on_disabled() {
    TouchInspector::OnTouch.Remove<&BackgroundObjectsController::TouchInspector_OnTouch>(this);
}

void BackgroundObjectsController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.IsSwipe || touchInfo.Phase != engine::TouchPhase::Ended) return;
    // Its own collider and the walker's: a tap on the food ground alone.
    if (touchInfo.EndInstancesIds.size() != 2 || !touchInfo.EndsOn(transform())) return;
    const engine::Camera* camera = engine::graphics_host(*this).main_camera();
    // Checked before anything is created; a non-empty Entities also keeps count below at least 1,
    // so the modulo never divides by zero.
    if (!camera || Entities.empty() || OnClickEntity.empty()) return;
    const engine::Vec3 p = touchInfo.EndPositionWorldPoint();

    std::mt19937 generator = host().random().make_generator();
    const float left = camera->viewport_to_world({0, 0, 0}).x;
    const float a = static_cast<float>(Draw(generator, -4, 1));
    engine::SceneObject& food = engine::content_host(*this).instantiate(OnClickEntity.name, p);
    const int c = Draw(generator, 0, 100);
    const int count = std::min<int>(3, static_cast<int>(Entities.size()));
    // With two entries, c = 57 picks index 1; entries after the third are never drawn.
    const engine::TemplateRef& kind = Entities[static_cast<std::size_t>(c % count)];
    if (kind.empty()) return;
    const engine::Vec3 s{left - 1, a, 0};
    engine::SceneObject& animal = engine::content_host(*this).instantiate(kind.name, s);

    BackgroundWalk walk;
    walk.animal = engine::Ref<engine::SceneObject>(animal);
    walk.food = engine::Ref<engine::SceneObject>(food);
    walk.start = s;
    // The x is halfway, while the y is half the height difference, not added to the start's: from
    // (-10, -4) to (2, 0) the control is (-4, 2).
    walk.control = {s.x + (p.x - s.x) * 0.5f, (p.y - s.y) * 0.5f, 0};
    walk.end = p;
    walk.speed = 1.5f;
    walk.eatFrom = 0.9f;
    walk.eatSeconds = 0;
    walk.leaveState = "swim";
    const float right = camera->viewport_to_world({1, 0, 0}).x;
    // Holds its own copies of the edge and the generator, so it needs nothing from this component
    // later; mutable because drawing advances the generator. The exit height is -4 to -1.
    walk.exit = [right, generator](engine::Vec3 from, engine::Vec3& control, engine::Vec3& to) mutable {
        to = {right + 1, static_cast<float>(Draw(generator, -4, 0)), 0};
        control = {(from.x + to.x) * 0.5f, (to.y - from.y) * 0.5f, 0};
    };
    RunBackgroundWalk(std::move(walk)).detach();
}

}  // namespace tapland
