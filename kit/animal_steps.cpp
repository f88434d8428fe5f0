/*
 * Wraps common steps of a reaction so that callers need no null checks: where the manager,
 * animator, object or child is absent, the step does nothing or gives back an empty result.
 */
#include "kit/animal_steps.h"

#include "engine/async/waits.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "core/transform_helpers.h"

namespace tapland {

engine::Task<> PlaySound(std::optional<SoundManager>& manager, const engine::ClipRef& clip, float volume) {
    // The empty task can be awaited like a real one, so callers need no separate path.
    if (!manager) return engine::Task<>();
    return manager->PlayOnce(clip, volume);
}

engine::Task<> StartTimer(std::int64_t ms) { co_await engine::delay(ms); }

engine::ParticleSystem* FindParticles(const engine::Transform& root, std::string_view path) {
    engine::Transform* found = root.find(path);
    // Null covers both a missing path and an object without particles.
    return found ? found->object().get_component<engine::ParticleSystem>() : nullptr;
}

void PlayAnimatorState(engine::Animator* animator, std::string_view state) {
    if (animator) animator->play(state);
}

void ShowPictures(const engine::Ref<engine::SceneObject>& object, bool visible) {
    if (engine::SceneObject* o = object.get()) TransformHelpers::SetEnabled(o->transform(), visible, true);
}

engine::Ref<engine::SceneObject> DirectChild(const engine::SceneObject& parent, std::string_view name) {
    // Only direct children are compared; with equal names the first one wins.
    for (const auto& child : parent.children())
        if (child->name() == name) return engine::Ref<engine::SceneObject>(*child);
    return {};
}

}  // namespace tapland
