#pragma once
// The headless mixer: mixes nothing, records every play, and keeps each voice playing for exactly
// its clip's length of engine time (time under the global pause does not count).

#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/base/clock.h"

namespace engine {

// One call of play().
struct PlayRecord {
    std::string clip;
    float volume = 0;
    bool loop = false;
    Micros time = 0;  // engine time of the call
    int voice = -1;
};

class RecordingMixer final : public Mixer {
public:
    explicit RecordingMixer(const Clock& clock) : clock_(&clock) {}

    int play(const AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void set_volume(int voice, float volume) override;
    bool is_playing(int voice) const override;
    void set_paused(bool paused) override;

    const std::vector<PlayRecord>& plays() const { return plays_; }
    // Current volume of a playing voice; -1 when it is not playing.
    float volume(int voice) const;
    bool paused() const { return paused_; }
    // Voices playing now.
    int playing_count() const;

private:
    struct Voice {
        int id;
        Micros start;  // on the audio timeline
        Micros length;
        bool loop;
        float volume;
    };
    // Engine time minus the time spent paused; it stands still while paused.
    Micros audio_now() const;
    bool sounding(const Voice& v) const;
    const Voice* find(int voice) const;

    const Clock* clock_;
    std::vector<PlayRecord> plays_;
    std::vector<Voice> voices_;
    int next_id_ = 1;
    bool paused_ = false;
    Micros pause_began_ = 0;
    Micros paused_total_ = 0;
};

}  // namespace engine
