#pragma once
// The dolphin: jumps on every tap, but squeaks at most once in six seconds.

#include "kit/entity_base.h"

namespace tapland {

class SeaDolphinController : public EntityBase {
public:
    SeaDolphinController() { MinimumTimeDurationToReplayInMsec = 6000; }

protected:
    // "Main"; 400 ms later the click sound starts and "Empty" is played.
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
};

}  // namespace tapland
