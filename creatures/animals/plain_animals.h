#pragma once
// Animals whose reaction is the base one: "Main", the click sound and the scene's length, then "Empty".
// Each is its own type so scenes name the animal and later behaviour can grow on it.

#include "kit/entity_base.h"

namespace tapland {

class CowController : public EntityBase {};
class EchidnaController : public EntityBase {};
class HorseController : public EntityBase {};
class IceOwlController : public EntityBase {};
class MonkeyController : public EntityBase {};
class PigSmallController : public EntityBase {};
class PlatypusController : public EntityBase {};
class SheepController : public EntityBase {};
class StorkController : public EntityBase {};
class WalrusController : public EntityBase {};

}  // namespace tapland
