#pragma once
// Brings copies of a ring of templates into the scene, names them "{template}{number}" and keeps their
// number under a limit by retiring the oldest destroyable copy. Subclasses decide when to dispatch.

#include <vector>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class SceneObject;
}

namespace tapland {

class ObjectsDispatcher : public engine::Component {
public:
    engine::ClipRef SoundOnDispatch;
    std::vector<engine::TemplateRef> Objects;
    // Appended to copy names; shared by all templates, never reset.
    int instantiatedNo = 0;
    int currentIndex = 0;
    int MaxObjectsCount = 5;

    // Copies that still exist.
    int InstantiatedCount() const;
    // The newest copy made (it may have been destroyed since), or null.
    engine::SceneObject* IntantiatedLast() const;

    // The next (previous) template of the ring, then InstaniateCurrent.
    engine::Task<engine::Ref<engine::SceneObject>> InstaniateNext(engine::Vec3 position,
                                                                  engine::SceneObject* parent = nullptr,
                                                                  bool rootParent = false);
    engine::Task<engine::Ref<engine::SceneObject>> InstaniatePrev(engine::Vec3 position,
                                                                  engine::SceneObject* parent = nullptr,
                                                                  bool rootParent = false);
    // A copy of the current template at the world `position`, under `parent` or else this object, or at
    // the top level with `rootParent`. Completes with the copy once the limit has been kept (an empty
    // handle when there is no template to copy).
    engine::Task<engine::Ref<engine::SceneObject>> InstaniateCurrent(engine::Vec3 position,
                                                                     engine::SceneObject* parent = nullptr,
                                                                     bool rootParent = false);
    // Starts the destruction of every existing copy, newest first, and forgets them.
    void DestroyAllInstantiated();
    // Forgets the copies that no longer exist.
    void CleanupDestroyedObjects();

private:
    std::vector<engine::Ref<engine::SceneObject>> _instantiated;
    SoundManager _soundManager;
};

}  // namespace tapland
