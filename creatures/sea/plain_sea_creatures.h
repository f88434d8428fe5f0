#pragma once
// Sea creatures whose reaction is the base one: "Main", the click sound and the scene's length, then "Empty".

#include "kit/entity_base.h"

namespace tapland {

class SeaTurtleController : public EntityBase {};
class SeaWhaleController : public EntityBase {};
class SeaDuckSmallController : public EntityBase {};

}  // namespace tapland
