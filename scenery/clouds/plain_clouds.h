#pragma once
// Clouds whose tap is the plain creature reaction; a rain cloud's rain is its "Main" animation.

#include "kit/entity_base.h"

namespace tapland {

class CloudRainController : public EntityBase {};

class SnowLightController : public EntityBase {};

}  // namespace tapland
