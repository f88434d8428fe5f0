#pragma once
// Farm and jungle background animals: the same walk, stopping short of the food by part of the animal's
// size (the farm's collider, the jungle's picture).

#include "scenery/walkers/background_objects_touch_controller.h"

namespace tapland {

class BackgroundObjectsFarmController : public BackgroundObjectsTouchController {
protected:
    // 0.4 of the collider's size short of the food, z of the food.
    engine::Vec3 EndNear(engine::Vec3 food, engine::SceneObject& animal) const override;
};

class BackgroundObjectsJungleController : public BackgroundObjectsTouchController {
protected:
    // Half the picture's size short of the food, z 0.
    engine::Vec3 EndNear(engine::Vec3 food, engine::SceneObject& animal) const override;
};

}  // namespace tapland
