#pragma once
// The window's microphone through SDL's audio capture: opened at a start, closed at a stop, so the
// system shows the microphone in use only while a grown-up records.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_capture.h"

namespace engine {

class Log;

class SdlAudioCapture final : public AudioCapture {
public:
    // `log` must outlive the capture. Needs SDL started; starts SDL's audio part itself when needed.
    explicit SdlAudioCapture(Log& log);
    ~SdlAudioCapture() override;
    SdlAudioCapture(const SdlAudioCapture&) = delete;
    SdlAudioCapture& operator=(const SdlAudioCapture&) = delete;

    void start() override;
    void stop() override;
    State state() const override { return state_; }
    std::string problem() const override { return problem_; }
    int sample_rate() const override { return state_ == State::Live ? rate_ : 0; }
    void take(std::vector<float>& out) override;

private:
    static void on_samples(void* self, std::uint8_t* stream, int bytes);
    void close();

    Log* log_;
    std::uint32_t device_ = 0;
    bool started_audio_ = false;
    State state_ = State::Off;
    std::string problem_;
    int rate_ = 0;
    std::mutex mutex_;
    std::vector<float> pending_;  // filled on SDL's audio thread
};

}  // namespace engine
