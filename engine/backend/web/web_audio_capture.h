#pragma once
// The page's microphone (web_microphone.js): the browser asks the person at the first start; a refusal
// or a missing microphone is the state Refused or Unavailable, and the game goes on.

#include <string>
#include <vector>

#include "engine/audio/audio_capture.h"

namespace engine {

class WebAudioCapture final : public AudioCapture {
public:
    void start() override;
    void stop() override;
    State state() const override;
    std::string problem() const override;
    int sample_rate() const override;
    void take(std::vector<float>& out) override;
};

}  // namespace engine
