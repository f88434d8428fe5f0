#pragma once
// Small steps the animals' reactions are written in: guarded sounds, side-by-side timers, child look-ups.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class Animator;
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace engine

namespace tapland {

// Plays `clip` once at `volume`; an already finished task while the manager is not made yet.
engine::Task<> PlaySound(std::optional<SoundManager>& manager, const engine::ClipRef& clip, float volume);
// A wait of `ms` that starts now and runs beside whatever starts it; finished at once for ms <= 0.
engine::Task<> StartTimer(std::int64_t ms);
// The particle system on the descendant at `path` ("A/B") below `root`, or null.
engine::ParticleSystem* FindParticles(const engine::Transform& root, std::string_view path);
// Switches `animator` to `state` when there is an animator.
void PlayAnimatorState(engine::Animator* animator, std::string_view state);
// Hides or shows the pictures of `object` and everything below it; the objects stay active.
void ShowPictures(const engine::Ref<engine::SceneObject>& object, bool visible);
// The direct child called `name`, or null.
engine::Ref<engine::SceneObject> DirectChild(const engine::SceneObject& parent, std::string_view name);

}  // namespace tapland
