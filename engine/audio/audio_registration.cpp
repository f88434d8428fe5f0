/*
 * Ties the content names of the sound component and its five properties to the getters and setters
 * of AudioSource, so registered values pass through its setters.
 */
#include "engine/audio/audio_registration.h"

#include "engine/audio/audio_source.h"
#include "engine/content/component_registry.h"

namespace engine {

void register_audio_components(ComponentRegistry& registry) {
    // The clip property is a ClipRef while set_clip() takes a name, hence the lambda.
    registry.add<AudioSource>("AudioSource")
        .property("clip", &AudioSource::clip,
                  [](AudioSource& s, const ClipRef& clip) { s.set_clip(clip.name); })
        .property("volume", &AudioSource::volume, &AudioSource::set_volume)
        .property("mute", &AudioSource::mute, &AudioSource::set_mute)
        .property("loop", &AudioSource::loop, &AudioSource::set_loop)
        .property("playOnAwake", &AudioSource::play_on_awake, &AudioSource::set_play_on_awake);
}

}  // namespace engine
