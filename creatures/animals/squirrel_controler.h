#pragma once
// The squirrel: rustles leaves for 3000 ms, then calls; rests 2900 ms after the call began.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace engine {
class ParticleSystem;
}

namespace tapland {

class SquirrelControler : public EntityBase {
public:
    engine::Ref<engine::ParticleSystem> LeafsParticle;
    engine::ClipRef TrashSounds;

protected:
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
};

}  // namespace tapland
