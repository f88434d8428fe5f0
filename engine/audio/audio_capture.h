#pragma once
// A microphone: sound taken in while started, handed to the game in pieces on the main thread.

#include <string>
#include <vector>

#include "engine/audio/wav_codec.h"
#include "engine/base/clock.h"

namespace engine {

// Main thread only; the platform may gather sound on its own thread between take() calls.
class AudioCapture {
public:
    enum class State {
        Off,          // not started, or stopped
        Asking,       // waiting for the person to allow the microphone
        Live,         // taking sound in
        Refused,      // the person or the platform said no
        Unavailable,  // there is no microphone to use
    };

    virtual ~AudioCapture();
    // Starts taking sound in; where the platform must, the person is asked first (state Asking). A
    // start after a refusal or failure asks or tries again.
    virtual void start() = 0;
    // Stops and drops whatever was not taken yet.
    virtual void stop() = 0;
    virtual State state() const = 0;
    // What went wrong, for the log, when the state is Refused or Unavailable.
    virtual std::string problem() const = 0;
    // Samples per second of what take() hands out; 0 until Live.
    virtual int sample_rate() const = 0;
    // Appends the mono samples (-1..1) taken in since the last call.
    virtual void take(std::vector<float>& out) = 0;
};

// A WAV file as the microphone, on the engine's clock: after a start, each take() hands out the part
// of the file that the time since the start covers, then silence. Headless runs and tests record
// from it exactly.
class FileCapture final : public AudioCapture {
public:
    // `clock` must outlive the capture. The file is read at the first start.
    FileCapture(std::string file, const Clock& clock);

    void start() override;
    void stop() override;
    State state() const override { return state_; }
    std::string problem() const override { return problem_; }
    int sample_rate() const override { return state_ == State::Live ? sound_.sample_rate : 0; }
    void take(std::vector<float>& out) override;

    const std::string& file() const { return file_; }

private:
    std::string file_;
    const Clock* clock_;
    MonoSound sound_;
    bool loaded_ = false;
    State state_ = State::Off;
    std::string problem_;
    Micros started_ = 0;
    std::size_t handed_ = 0;  // samples handed out since the start
};

// Never has a microphone: platforms without capture.
class NoCapture final : public AudioCapture {
public:
    void start() override { state_ = State::Unavailable; }
    void stop() override { state_ = State::Off; }
    State state() const override { return state_; }
    std::string problem() const override { return "this build has no microphone input"; }
    int sample_rate() const override { return 0; }
    void take(std::vector<float>&) override {}

private:
    State state_ = State::Off;
};

}  // namespace engine
