#pragma once
// The bear of the presentation: a tap plays its "Main" state and click sound, as any creature's.

#include "kit/entity_base.h"

namespace tapland {

class ShapeUiBearController : public EntityBase {};

}  // namespace tapland
