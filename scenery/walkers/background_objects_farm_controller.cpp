/*
 * Works out where a farm or jungle animal ends its entry curve, to the left of the food and above
 * it, by a share of the animal's measured size.
 */
#include "scenery/walkers/background_objects_farm_controller.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace tapland {

namespace {

// The size of the first component of type T on the animal or below it; zero when there is none.
template <class T>
engine::Vec2 SizeOf(engine::SceneObject& animal) {
    engine::Vec2 size{};
    // The walk goes on through the remaining parts after a match, so this flag keeps a later
    // component from replacing the first size.
    bool found = false;
    animal.walk([&](engine::SceneObject& part) {
        if (found) return;
        if (const T* c = part.get_component<T>()) {
            const engine::Bounds2 b = c->world_bounds();
            size = b.max - b.min;
            found = true;
        }
    });
    return size;
}

}  // namespace

engine::Vec3 BackgroundObjectsFarmController::EndNear(engine::Vec3 food, engine::SceneObject& animal) const {
    const engine::Vec2 size = SizeOf<engine::Collider>(animal);
    // For food at (5, 1) and a collider 2 wide and 1 high, the end is (4.2, 1.4). With no collider
    // the size is zero and the end is the food itself.
    return {food.x - size.x * 0.4f, food.y + size.y * 0.4f, food.z};
}

engine::Vec3 BackgroundObjectsJungleController::EndNear(engine::Vec3 food,
                                                        engine::SceneObject& animal) const {
    const engine::Vec2 size = SizeOf<engine::SpriteRenderer>(animal);
    return {food.x - size.x * 0.5f, food.y + size.y * 0.5f, 0};
}

}  // namespace tapland
