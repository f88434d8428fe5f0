/*
 * Turns a component's clip, volume and mute settings into voices of the audio system. Both ways of
 * playing go through start(), which returns the voice id kept here, in voice_ or in one_shots_.
 * Later volume and mute changes reach those voices through apply_volume(), and stop() ends them
 * and forgets their ids.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_host.h"
#include "engine/audio/audio_system.h"
#include "engine/base/trace.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

namespace engine {

void AudioSource::set_clip(std::string_view name) { clip_.name = std::string(name); }

void AudioSource::set_volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    apply_volume();
}

void AudioSource::set_mute(bool mute) {
    if (mute != mute_ && host().trace().enabled())
        host().trace().record("audio", {{"source", object().path()}, {"muted", mute}});
    mute_ = mute;
    apply_volume();
}

void AudioSource::play() {
    // A voice started now would outlive the disable that should have stopped it.
    if (!is_active_and_enabled()) return;
    // The lookup comes before the stop, so an unknown clip name leaves the main voice that is
    // sounding alone.
    const AudioClip* clip = audio().find(clip_.name);
    if (clip == nullptr) return;
    audio().stop(voice_);
    voice_ = start(*clip, 1, loop_);
}

void AudioSource::play_one_shot(const AudioClip& clip, float volume_scale) {
    if (!is_active_and_enabled()) return;
    AudioSystem& system = audio();
    // Finished one-shots are dropped only here and in stop(); without this the list would grow
    // with each sound.
    std::erase_if(one_shots_, [&system](const OneShot& s) { return !system.is_playing(s.voice); });
    // Has no upper limit here: AudioSystem clamps the product. At volume 0.5 a scale of 3 asks for
    // 1.5 and plays at 1; keeping the scale lets a later volume of 0.2 give 0.6.
    volume_scale = std::max(volume_scale, 0.0f);
    int voice = start(clip, volume_scale, false);
    if (voice >= 0) one_shots_.push_back({voice, volume_scale});
}

void AudioSource::play_one_shot(std::string_view clip_name, float volume_scale) {
    if (const AudioClip* clip = audio().find(clip_name)) play_one_shot(*clip, volume_scale);
}

void AudioSource::stop() {
    AudioSystem& system = audio();
    // Passing -1 does nothing, so stopping twice, on disable and again on destruction, is
    // harmless.
    system.stop(voice_);
    voice_ = -1;
    for (const OneShot& s : one_shots_) system.stop(s.voice);
    one_shots_.clear();
}

bool AudioSource::is_playing() const { return audio().is_playing(voice_); }

double AudioSource::clip_length_seconds() const {
    const AudioClip* clip = audio().find(clip_.name);
    return clip == nullptr ? 0.0 : clip->length_seconds;
}

// Runs at each enabling, not just the first, so a source switched off and on starts its clip from
// the beginning.
void AudioSource::on_enabled() {
    if (play_on_awake_ && !clip_.empty()) play();
}

void AudioSource::on_disabled() { stop(); }

void AudioSource::on_destroyed() { stop(); }

AudioSystem& AudioSource::audio() const { return audio_host(*this).audio(); }

int AudioSource::start(const AudioClip& clip, float scale, bool loop) {
    float volume = effective_volume(scale);
    AudioSystem& system = audio();
    int voice = system.play(clip, volume, loop, group_);
    Trace& trace = host().trace();
    if (trace.enabled()) {
        // As its group plays it; rounded so a volume of 0.3 reads 0.3, not its float neighbour.
        const double heard = static_cast<double>(volume) * static_cast<double>(system.group_volume(group_));
        double shown = std::round(heard * 1e6) / 1e6;
        trace.record("sound", {{"clip", clip.name}, {"volume", shown}, {"source", object().path()}});
    }
    return voice;
}

void AudioSource::apply_volume() {
    // Nothing sounds yet while content fills in the fields.
    if (voice_ < 0 && one_shots_.empty()) return;
    AudioSystem& system = audio();
    if (voice_ >= 0) system.set_volume(voice_, effective_volume(1));
    // Each one-shot keeps its own scale, so unmuting brings back the balance between them.
    for (const OneShot& s : one_shots_) system.set_volume(s.voice, effective_volume(s.scale));
}

}  // namespace engine
