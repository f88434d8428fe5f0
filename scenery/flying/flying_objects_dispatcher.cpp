/*
 * Filters a finished tap down to the area itself, steps the ring index, then launches the template
 * the index has reached. Stepping comes before launching, so currentIndex names the template
 * launched last. References to the copies are kept in launch order and pruned of destroyed ones at
 * each launch.
 */
#include "scenery/flying/flying_objects_dispatcher.h"

#include <algorithm>
#include <string>

#include "engine/content/content_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"

#include "kit/numbered_name.h"

namespace tapland {

void FlyingObjectsDispatcher::on_enabled() {
    TouchInspector::OnTouch.Add<&FlyingObjectsDispatcher::TouchInspector_OnTouch>(this);
}

void FlyingObjectsDispatcher::on_disabled() {
    TouchInspector::OnTouch.Remove<&FlyingObjectsDispatcher::TouchInspector_OnTouch>(this);
}

void FlyingObjectsDispatcher::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.IsSwipe || touchInfo.Phase != engine::TouchPhase::Ended) return;
    // Works on a copy, since the companion areas are struck out of it and the touch data is shared
    // with other handlers.
    _hits.assign(touchInfo.StartInstancesIds.begin(), touchInfo.StartInstancesIds.end());
    for (const engine::Ref<engine::SceneObject>& area : IncludedClickAreas) {
        if (const engine::SceneObject* included = area.get())
            std::erase(_hits, included->transform().instance_id());
    }
    // Exactly one hit must be left, and it must be this area: sky and area launch when the sky is
    // listed, while a tap that also met a cloud does not.
    if (_hits.size() != 1 || _hits.front() != transform().instance_id()) return;
    InstaniateNext(touchInfo.StartPositionWorldPoint());
}

void FlyingObjectsDispatcher::InstaniateNext(engine::Vec3 position) {
    // With three templates and the index at 0, the launches go 1, 2, 0.
    ++currentIndex;
    if (currentIndex >= static_cast<int>(FlyingObjects.size())) currentIndex = 0;
    InstaniateCurrent(position).detach();
}

void FlyingObjectsDispatcher::InstaniatePrev(engine::Vec3 position) {
    --currentIndex;
    // Wraps to the last template; for an empty ring the size less one is -1, which is raised to 0.
    if (currentIndex < 0) currentIndex = std::max(0, static_cast<int>(FlyingObjects.size()) - 1);
    InstaniateCurrent(position).detach();
}

engine::Task<> FlyingObjectsDispatcher::InstaniateCurrent(engine::Vec3 position) {
    engine::Task<> sound = _soundManager.PlayOnce(SoundOnTouch, 1.0f);
    CleanupDestroyedObjects();
    // An empty ring or an unset template launches nothing; the sound still plays.
    if (currentIndex >= 0 && currentIndex < static_cast<int>(FlyingObjects.size())) {
        const engine::TemplateRef& original = FlyingObjects[static_cast<std::size_t>(currentIndex)];
        if (!original.empty()) {
            engine::SceneObject& copy = engine::content_host(*this).instantiate(original.name, position);
            // The number goes up only when a copy is made, so skipped launches leave no gap in the
            // names.
            NumberName(copy, instantiatedNo);
            ++instantiatedNo;
            _instantiated.emplace_back(copy);
        }
    }
    co_await sound;
}

void FlyingObjectsDispatcher::CleanupDestroyedObjects() {
    std::erase_if(_instantiated, [](const auto& copy) { return !copy; });
}

}  // namespace tapland
