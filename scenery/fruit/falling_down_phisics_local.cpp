/*
 * Replaces a falling fruit by a hidden copy on the tree, lets the original drop, shows the copy
 * after a wait and later destroys the original. All copies in a line share one snapshot.
 */
#include "scenery/fruit/falling_down_phisics_local.h"

#include "engine/async/waits.h"
#include "engine/content/builder.h"
#include "engine/content/content_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "core/transform_helpers.h"

namespace tapland {

// Hides the base's non-virtual FallDown: a call through the base type would release the fruit
// without growing a new one.
engine::Task<> FallingDownPhisicsLocal::FallDown() {
    // The copy is made before the release, so it carries the intact joint.
    engine::Task<> copying = CopyObject();
    Release();
    co_await copying;
    // Counted from when the copy shows, so the fruit goes 2 + 10 = 12 s after its fall.
    co_await engine::delay(kFallenLifeMs);
    host().destroy(object());
}

engine::Task<> FallingDownPhisicsLocal::CopyObject() {
    engine::Transform& original = transform();
    if (!_prototype)
        _prototype = std::make_shared<const engine::ObjectData>(engine::snapshot_object(object()));
    engine::SceneObject& copy = engine::content_host(*this).instantiate(
        *_prototype, original.position(), original.rotation(), original.parent());
    if (auto* grown = copy.get_component<FallingDownPhisicsLocal>()) grown->_prototype = _prototype;
    copy.transform().set_local_scale(original.local_scale());
    copy.transform().set_local_rotation(original.local_rotation());
    // The copy may be destroyed during the wait, so it is looked up again afterwards.
    const engine::Ref<engine::SceneObject> held(copy);
    TransformHelpers::SetEnabled(copy.transform(), false, true);
    co_await engine::delay(kCopyHiddenMs);
    if (engine::SceneObject* shown = held.get()) TransformHelpers::SetEnabled(shown->transform(), true, true);
}

}  // namespace tapland
