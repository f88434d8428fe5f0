#pragma once
// A headless mixer that sounds nothing and records nothing, yet keeps each voice playing for its clip's
// length, as a window's mixer would: for runs that measure a frame's own cost (benchmarks, allocation
// checks), where the recorder's log of every play would be in the way.

#include <algorithm>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/base/clock.h"

namespace engine {

class SilentMixer final : public Mixer {
public:
    explicit SilentMixer(const Clock& clock) : clock_(&clock) { voices_.reserve(256); }

    int play(const AudioClip& clip, float, bool loop) override {
        std::erase_if(voices_, [this](const Voice& v) { return !v.loop && clock_->now() >= v.end; });
        voices_.push_back({next_id_, clock_->now() + seconds_to_micros(clip.length_seconds), loop});
        return next_id_++;
    }
    void stop(int voice) override {
        std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
    }
    void set_volume(int, float) override {}
    bool is_playing(int voice) const override {
        return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
            return v.id == voice && (v.loop || clock_->now() < v.end);
        });
    }
    void set_paused(bool) override {}

private:
    struct Voice {
        int id;
        Micros end;
        bool loop;
    };
    const Clock* clock_;
    std::vector<Voice> voices_;
    int next_id_ = 1;
};

}  // namespace engine
