/*
 * Animates two birds for as long as the tap sound lasts. on_created finds both animators once, and
 * the act switches them together, with no timer of its own.
 */
#include "creatures/animals/bush_tree_controller.h"

#include "engine/graphics/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "kit/animal_steps.h"

namespace tapland {

namespace {

engine::Ref<engine::Animator> AnimatorAt(const engine::Transform& root, std::string_view path) {
    engine::Transform* found = root.find(path);
    engine::Animator* animator = found ? found->object().get_component<engine::Animator>() : nullptr;
    // A missing object and an object without an Animator end alike, in an empty Ref.
    return animator ? engine::Ref<engine::Animator>(*animator) : engine::Ref<engine::Animator>();
}

}  // namespace

void BushTreeController::on_created() {
    EntityBase::on_created();
    _bird1Animator = AnimatorAt(transform(), "bird/bird1");
    // Both birds are called bird1; the parent tells them apart.
    _bird2Animator = AnimatorAt(transform(), "bird2/bird1");
}

engine::Task<> BushTreeController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayAnimatorState(_bird1Animator.get(), "Main");
    PlayAnimatorState(_bird2Animator.get(), "Main");
    co_await PlaySound(_mainSoundManager, OnClickSound, 1);
    PlayAnimatorState(_bird1Animator.get(), "Empty");
    PlayAnimatorState(_bird2Animator.get(), "Empty");
}

}  // namespace tapland
