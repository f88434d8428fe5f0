#pragma once
// A plain balloon in one of the four colours (set, or drawn at random): it rises until tapped, then it
// stops, bursts into confetti and goes once its pop has played out, four seconds at the least.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class Animator;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace tapland {

// "Baloon" is the plain balloon's given name, spelled so on purpose; the hunt's reward is BalloonController.
class BaloonController : public engine::Component {
public:
    engine::ClipRef PopSound;
    engine::ClipRef OnShowSound;
    float Strength = 0.2f;
    int ColorIndex = 0;
    bool RandomColor = false;

    bool Hidden() const { return _hidden; }
    engine::Task<> Pop();
    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;

private:
    engine::Task<> Show();

    SoundManager _soundManager;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ParticleSystem> _confettiParticle;
    bool _hidden = false;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

}  // namespace tapland
