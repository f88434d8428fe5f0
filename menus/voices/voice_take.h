#pragma once
// One hold of the record button: the microphone started, its sound gathered for at most the longest
// take, and its level and time left for the meter and the ring.

#include <cstdint>
#include <memory>

#include "engine/audio/audio_capture.h"
#include "engine/audio/wav_codec.h"
#include "engine/base/clock.h"

namespace tapland {

class VoiceTake {
public:
    enum class Phase {
        Idle,
        Asking,     // the platform asks the grown-up for the microphone
        Recording,  // sound comes in
        Finished,   // the take is over: Sound() holds it
        Failed,     // no microphone, or it was refused
    };

    static constexpr engine::Micros LongestTake = 3'000'000;

    // Starts the microphone (the take's time runs once sound comes in).
    void Begin(const std::shared_ptr<engine::AudioCapture>& capture);
    // Once a frame while not idle: takes in the new sound and ends the take at its longest.
    void Update();
    // The finger lifted: ends a take that is recording; one still asking is dropped (Idle).
    void End();
    // Back to Idle, the microphone stopped.
    void Cancel();

    Phase phase() const { return phase_; }
    engine::AudioCapture::State failure() const { return failure_; }
    const engine::MonoSound& Sound() const { return sound_; }
    // 0..1: the loudness of the last moment of sound, for the meter.
    float Level() const { return level_; }
    // 1 at the start of the take down to 0 at its longest.
    float TimeLeft() const;

private:
    void Stop(Phase phase);

    // Held weakly: the program may let its microphone go (at exit) while a take is on.
    std::weak_ptr<engine::AudioCapture> capture_;
    Phase phase_ = Phase::Idle;
    engine::AudioCapture::State failure_ = engine::AudioCapture::State::Off;
    engine::MonoSound sound_;
    std::size_t limit_ = 0;  // samples in the longest take
    float level_ = 0;
};

}  // namespace tapland
