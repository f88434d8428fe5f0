/*
 * Plays clips as arithmetic on the engine clock. play() stamps a voice with the audio timeline,
 * and sounding() compares that stamp plus the clip's length with the timeline's present value.
 * Nothing marks a voice as finished, so each query has to ask sounding() and not just look in the
 * list.
 */
#include "engine/audio/recording_mixer.h"

#include <algorithm>

namespace engine {

int RecordingMixer::play(const AudioClip& clip, float volume, bool loop) {
    // Finished voices are dropped here so the list stays as short as what is sounding.
    std::erase_if(voices_, [this](const Voice& v) { return !sounding(v); });
    int id = next_id_++;
    voices_.push_back({id, audio_now(), seconds_to_micros(clip.length_seconds), loop, volume});
    plays_.push_back({clip.name, volume, loop, clock_->now(), id});
    return id;
}

void RecordingMixer::stop(int voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void RecordingMixer::set_volume(int voice, float volume) {
    for (Voice& v : voices_) {
        if (v.id == voice) v.volume = volume;
    }
}

bool RecordingMixer::is_playing(int voice) const {
    const Voice* v = find(voice);
    return v != nullptr && sounding(*v);
}

void RecordingMixer::set_paused(bool paused) {
    // A repeated pause must not move pause_began_, or the silence so far would count as playing
    // time.
    if (paused == paused_) return;
    if (paused) {
        pause_began_ = clock_->now();
    } else {
        paused_total_ += clock_->now() - pause_began_;
    }
    paused_ = paused;
}

float RecordingMixer::volume(int voice) const {
    const Voice* v = find(voice);
    return v != nullptr && sounding(*v) ? v->volume : -1.0f;
}

int RecordingMixer::playing_count() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [this](const Voice& v) { return sounding(v); }));
}

// Paused at 5 s and resumed at 8 s, the timeline reads 5 s throughout the pause and 7 s when the
// clock reaches 10 s.
Micros RecordingMixer::audio_now() const { return (paused_ ? pause_began_ : clock_->now()) - paused_total_; }

bool RecordingMixer::sounding(const Voice& v) const { return v.loop || audio_now() < v.start + v.length; }

const RecordingMixer::Voice* RecordingMixer::find(int voice) const {
    for (const Voice& v : voices_) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

}  // namespace engine
