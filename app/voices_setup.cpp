/*
 * Installs the process-wide recordings store and microphone, and ties their removal to a move-only
 * guard.
 */
#include "app/voices_setup.h"

#include "engine/audio/audio_capture.h"
#include "engine/runtime/engine.h"

#include "menus/voices/microphone.h"

#include "kit/talk/voice_recordings.h"

namespace tapland {

// A moved-from guard is inactive, so only the last holder clears the two.
VoicesInstalled::~VoicesInstalled() {
    if (!active_) return;
    Microphone::Use(nullptr);
    VoiceRecordings::Use(nullptr);
}

VoicesInstalled install_voices(engine::Engine& engine, const std::filesystem::path& data_dir,
                               std::shared_ptr<engine::AudioCapture> microphone,
                               std::function<void()> after_write) {
    VoicesInstalled installed;
    installed.active_ = true;
    if (!data_dir.empty()) {
        auto store = std::make_shared<VoiceRecordings>(data_dir / "voices", engine.audio(), engine.log());
        store->AfterWrite = std::move(after_write);
        VoiceRecordings::Use(std::move(store));
    } else {
        // Clears whatever store was installed before; the microphone is still installed, so the
        // guard is active in both cases.
        VoiceRecordings::Use(nullptr);
    }
    Microphone::Use(std::move(microphone));
    return installed;
}

}  // namespace tapland
