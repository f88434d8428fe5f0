#pragma once
// The hunt's reward: a balloon in the found shape's colour with its picture on a badge; rises for ten
// seconds after its show sound and bursts into confetti when tapped.

#include <vector>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"

#include "kit/entity_base.h"
#include "kit/sound/sound_manager.h"

namespace engine {
class ParticleSystem;
}

namespace tapland {

// The hunt's reward balloon, spelled right; the plain rising balloon is the given name BaloonController.
class BalloonController : public EntityBase {
public:
    engine::ClipRef OnShowSound;
    std::vector<engine::SpriteRef> Sprites;
    float Strength = 0.5f;

    bool Hidden() const { return _hidden; }
    // Appear, fly, wait out the show sound and ten seconds, go.
    engine::Task<> Show();

protected:
    void on_first_frame() override;
    // The burst: once, with confetti and the click sound; the invisible balloon rises on until removed.
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Ref<engine::ParticleSystem> _confettiParticle;
    bool _hidden = false;
    SoundManager _showSound;
};

}  // namespace tapland
