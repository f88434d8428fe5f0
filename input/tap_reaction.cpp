/*
 * Plays an animator state and a sound when a touch ends as a plain tap on this object, listening
 * to TouchInspector::OnTouch only while enabled.
 */
#include "input/tap_reaction.h"

#include "engine/audio/audio_source.h"
#include "engine/graphics/animator.h"
#include "engine/scene/scene_object.h"

#include "input/touch_inspector.h"

namespace tapland {

void TapReaction::on_enabled() { TouchInspector::OnTouch.Add<&TapReaction::TouchInspector_OnTouch>(this); }

void TapReaction::on_disabled() {
    TouchInspector::OnTouch.Remove<&TapReaction::TouchInspector_OnTouch>(this);
}

void TapReaction::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    // OnTouch also announces touches that are just beginning and touches on other objects; those
    // stop here.
    if (!touchInfo.WasOnlyClicked(transform())) return;
    ++reactions_;
    if (auto* animator = object().get_component_in_children<engine::Animator>()) animator->play(State);
    if (auto* source = object().get_component<engine::AudioSource>()) {
        if (Sound.empty())
            source->play();
        else
            source->play_one_shot(Sound.name, Volume);
    }
}

}  // namespace tapland
