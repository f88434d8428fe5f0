#include "engine/audio/mixer.h"

namespace engine {

Mixer::~Mixer() = default;

}  // namespace engine
