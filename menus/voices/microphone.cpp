/*
 * Holds the one audio capture that the whole process shares; passing null to Use leaves none.
 */
#include "menus/voices/microphone.h"

namespace tapland {

namespace {

std::shared_ptr<engine::AudioCapture> current;

}  // namespace

void Microphone::Use(std::shared_ptr<engine::AudioCapture> capture) {
    // Setting the same capture again must not stop it.
    if (current && current != capture) current->stop();
    current = std::move(capture);
}

// Null when none is set; unlike Shared, the pointer does not keep the capture alive.
engine::AudioCapture* Microphone::Current() { return current.get(); }

std::shared_ptr<engine::AudioCapture> Microphone::Shared() { return current; }

}  // namespace tapland
