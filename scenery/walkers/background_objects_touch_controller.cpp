#include "scenery/walkers/background_objects_touch_controller.h"

#include <algorithm>
#include <random>

#include "engine/base/input.h"
#include "engine/base/random.h"
#include "engine/content/content_host.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_host.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

#include "scenery/walkers/background_walk.h"

namespace tapland {

namespace {

int Percent(std::mt19937& generator) { return std::uniform_int_distribution<int>(0, 99)(generator); }

}  // namespace

void BackgroundObjectsTouchController::on_first_frame() {
    _mainSoundManager.emplace();
    _mainSoundManager->MinimumTimeDurationToReplayInMsec = 4000;
    _hits.reserve(16);
    _began.reserve(16);
}

void BackgroundObjectsTouchController::on_destroyed() {
    // The manager is created in on_first_frame, so it is still empty if the object is destroyed
    // before that.
    if (_mainSoundManager) _mainSoundManager->Dispose();
    _mainSoundManager.reset();
}

void BackgroundObjectsTouchController::on_frame() {
    const engine::InputState& input = host().input();
    if (!input.touches().empty()) {
        for (const engine::TouchPoint& touch : input.touches()) {
            const engine::Vec3 at{touch.position.x, touch.position.y, 0};
            const auto mine =
                std::ranges::find_if(_began, [&](const Began& b) { return b.finger == touch.finger_id; });
            if (touch.phase == engine::TouchPhase::Began) {
                if (mine != _began.end()) _began.erase(mine);
                _began.push_back({touch.finger_id, OnBackground(at)});
            } else if (touch.phase == engine::TouchPhase::Ended) {
                // A finger already down when the world started is judged by its lift alone.
                const bool began = mine == _began.end() || mine->onBackground;
                if (mine != _began.end()) _began.erase(mine);
                if (began) Consider(at);
            } else if (touch.phase == engine::TouchPhase::Canceled && mine != _began.end()) {
                _began.erase(mine);
            }
        }
    } else if (input.mouse().pressed) {
        Consider(input.mouse().position);
    }
}

bool BackgroundObjectsTouchController::OnBackground(engine::Vec3 screenPoint) {
    return OnlyBackgroundHit(object().name(), screenPoint, _hits, IncludedClickAreas);
}

void BackgroundObjectsTouchController::Consider(engine::Vec3 screenPoint) {
    if (OnBackground(screenPoint)) Bring(screenPoint);
}

void BackgroundObjectsTouchController::Bring(engine::Vec3 screenPoint) {
    const engine::Camera* camera = engine::graphics_host(*this).main_camera();
    if (!camera || Entities.empty() || OnClickEntity.empty()) return;
    if (_mainSoundManager) _mainSoundManager->PlayOnce(OnClickSound, 1.0f).detach();
    std::mt19937 generator = host().random().make_generator();
    const float left = camera->viewport_to_world({0, 0, 0}).x;
    engine::Vec3 p = camera->screen_to_world(screenPoint);
    p.z = 0;

    const int a = Percent(generator);
    engine::SceneObject& food = engine::content_host(*this).instantiate(OnClickEntity.name, p);
    const int c = Percent(generator);
    const engine::TemplateRef& kind = Entities[static_cast<std::size_t>(c) % Entities.size()];
    if (kind.empty()) return;
    const engine::Vec3 s{left - 1, MinY + (MaxY - MinY) * static_cast<float>(a) / 100, 0};
    engine::SceneObject& animal = engine::content_host(*this).instantiate(kind.name, s);

    BackgroundWalk walk;
    walk.animal = engine::Ref<engine::SceneObject>(animal);
    walk.food = engine::Ref<engine::SceneObject>(food);
    walk.start = s;
    // The control's height is not offset by the start's: the curve dips toward the scene's middle.
    walk.control = {s.x + (p.x - s.x) * static_cast<float>(MaxAmplitudeXEntryInPercent) / 100,
                    (p.y - s.y) * static_cast<float>(MaxAmplitudeYEntryInPercent) / 100, 0};
    walk.end = EndNear(p, animal);
    walk.speed = 2.5f;
    const float right = camera->viewport_to_world({1, 0, 0}).x;
    // Food by the view's edge is still eaten in view: the animal stops with all of its picture shown
    // in its eating pose too (the head tilted down).
    if (const auto* picture = animal.get_component_in_children<engine::SpriteRenderer>()) {
        const engine::Bounds2 b = picture->world_bounds();
        const float half = (b.max.x - b.min.x) * 0.7f;
        if (left + half < right - half) walk.end.x = std::clamp(walk.end.x, left + half, right - half);
    }
    // The walk may outlive this component: it keeps copies of what its exit needs. The exit's end is
    // drawn now, the next number as before, so the curve keeps four numbers and fits in the function
    // itself: a walk started in play takes nothing from the heap for it.
    const int b = Percent(generator);
    const float toX = right + 4;
    const float toY = MinY + (MaxY - MinY) * static_cast<float>(b) / 100;
    const float ampX = static_cast<float>(MaxAmplitudeXExitInPercent) / 100;
    const float ampY = static_cast<float>(MaxAmplitudeYExitInPercent) / 100;
    walk.exit = [toX, toY, ampX, ampY](engine::Vec3 from, engine::Vec3& control, engine::Vec3& to) {
        to = {toX, toY, 0};
        control = {from.x + (to.x - from.x) * ampX, (to.y - from.y) * ampY, 0};
    };
    RunBackgroundWalk(std::move(walk)).detach();
}

}  // namespace tapland
