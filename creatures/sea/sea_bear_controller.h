#pragma once
// The sea bear: looks at the child, shows its text bubble and says its word, at most once in 30 s.

#include <optional>

#include "engine/base/ref.h"

#include "kit/entity_base.h"
#include "kit/sound/sound_manager.h"
#include "kit/talk/localized_sounds.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace tapland {

class SeaBearController : public EntityBase {
public:
    // The bear's spoken word.
    LocalizedSounds Talks;

protected:
    // Its own set-up instead of the base's: no talk bubble, an unguarded click sound, a guarded word.
    void on_created() override;
    void on_destroyed() override;
    // The look, the text bubble for at least 7000 ms and the click sound, the word 500 ms in.
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Task<> LookAsync();

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    std::optional<SoundManager> _talkSoundManager;
    engine::Ref<engine::SceneObject> _textBubble;
    engine::Ref<engine::SceneObject> _shapeSmall;
};

}  // namespace tapland
