/*
 * Each tap makes its own flower and keeps it in its own coroutine, from creation through the wait
 * to removal. Overlapping reactions share just the picture index, which is read and moved on
 * before the first wait, so two quick taps get successive pictures.
 */
#include "creatures/animals/flowers_container.h"

#include "engine/async/waits.h"
#include "engine/base/ref.h"
#include "engine/content/content_host.h"
#include "engine/content/content_library.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_host.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> FlowersContainer::MainAnimationAsync(engine::Vec3 touchPoint) {
    engine::ContentHost& engine = engine::content_host(*this);
    const engine::Camera* camera = engine::graphics_host(*this).main_camera();
    const engine::ObjectData* entity = engine.content().find_template(OnClickEntity.name);
    // Leaves before anything is made, so a tap without camera or template uses up no picture.
    if (camera == nullptr || entity == nullptr) co_return;
    const engine::Vec3 world = camera->screen_to_world({touchPoint.x, touchPoint.y, 0});
    engine::SceneObject& made = engine.instantiate(*entity, world);
    const engine::Ref<engine::SceneObject> flower(made);

    if (!Sprite.empty()) {
        // The list may have been shortened since the last flower.
        if (_spriteNo >= static_cast<int>(Sprite.size())) _spriteNo = 0;
        if (auto* renderer = made.get_component<engine::SpriteRenderer>())
            renderer->set_sprite(Sprite[static_cast<std::size_t>(_spriteNo)]);
        // With three pictures the index runs 0, 1, 2, 0, and it advances even if the flower has no
        // renderer.
        _spriteNo = (_spriteNo + 1) % static_cast<int>(Sprite.size());
    }
    made.transform().set_local_scale({0.3f, 0.3f, 0});
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 0.3f);
    PlayAnimatorState(made.get_component<engine::Animator>(), "On");

    co_await engine::delay(6000);
    co_await sound;
    // The flower may have been removed during the wait, so the Ref is asked instead of using the
    // reference from before.
    if (engine::SceneObject* alive = flower.get()) host().destroy(*alive);
}

}  // namespace tapland
