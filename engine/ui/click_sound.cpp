/*
 * Gives clicks and toggle flips a sound, by subscribing to whichever of the two elements the
 * object has when this component is enabled. Disabling drops both subscriptions.
 */
#include "engine/ui/click_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace engine {

void ClickSound::on_enabled() {
    // The listeners capture a handle, so a press after destruction plays nothing.
    Ref<ClickSound> self(*this);
    if (auto* button = object().get_component<Button>())
        button_listener_ = button->add_click_listener([self] {
            if (self) self->play();
        });
    // The new value is ignored, so switching on and switching off sound alike.
    if (auto* toggle = object().get_component<Toggle>())
        toggle_listener_ = toggle->add_value_changed_listener([self](bool) {
            if (self) self->play();
        });
}

void ClickSound::on_disabled() {
    button_listener_.reset();
    toggle_listener_.reset();
}

void ClickSound::play() {
    // Without a source or a clip the press is simply silent.
    if (auto* source = object().get_component<AudioSource>(); source && !clip.empty())
        source->play_one_shot(clip.name, volume);
}

}  // namespace engine
