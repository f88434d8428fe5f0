#pragma once
// A launch area: a plain tap on it, and on nothing else but the listed companion areas, sends off the
// next flying template of its ring from the tapped point, at the top level of the scene.

#include <vector>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class SceneObject;
}

namespace tapland {

class FlyingObjectsDispatcher : public engine::Component {
public:
    engine::ClipRef SoundOnTouch;
    std::vector<engine::TemplateRef> FlyingObjects;
    int instantiatedNo = 0;
    int currentIndex = 0;
    // Objects that may be hit together with the area without stopping a launch (the sky, say).
    std::vector<engine::Ref<engine::SceneObject>> IncludedClickAreas;

    void InstaniateNext(engine::Vec3 position);
    void InstaniatePrev(engine::Vec3 position);
    // One copy at the world `position`; completes when the launch sound has played out.
    engine::Task<> InstaniateCurrent(engine::Vec3 position);
    void CleanupDestroyedObjects();
    void TouchInspector_OnTouch(TouchInfo& touchInfo);

    // The copies made, oldest first (destroyed ones read null until the next cleanup).
    const std::vector<engine::Ref<engine::SceneObject>>& Instantiated() const { return _instantiated; }

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    std::vector<engine::Ref<engine::SceneObject>> _instantiated;
    SoundManager _soundManager;
    // Reused by the touch handler.
    std::vector<int> _hits;
};

}  // namespace tapland
