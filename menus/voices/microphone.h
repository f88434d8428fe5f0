#pragma once
// The microphone the Voices panel records from: the window's, the page's, or a file in headless runs.

#include <memory>

#include "engine/audio/audio_capture.h"

namespace tapland {

class Microphone {
public:
    // The program installs its platform's capture; none means there is no microphone.
    static void Use(std::shared_ptr<engine::AudioCapture> capture);
    static engine::AudioCapture* Current();
    // The same, to hold on to while it records: a take keeps only a weak hold, so a microphone the
    // program lets go is never used after.
    static std::shared_ptr<engine::AudioCapture> Shared();
};

}  // namespace tapland
