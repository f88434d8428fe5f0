#pragma once
// The grown-ups' voice recordings of a run: read from the data folder, and the microphone they are
// recorded from. Both are let go when the returned guard ends, before the engine they use.

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
class AudioCapture;
class Engine;
}  // namespace engine

namespace tapland {

class VoiceRecordings;

class VoicesInstalled {
public:
    VoicesInstalled() = default;
    ~VoicesInstalled();
    VoicesInstalled(VoicesInstalled&& other) noexcept : active_(other.active_) { other.active_ = false; }
    VoicesInstalled& operator=(VoicesInstalled&&) = delete;

private:
    friend VoicesInstalled install_voices(engine::Engine&, const std::filesystem::path&,
                                          std::shared_ptr<engine::AudioCapture>, std::function<void()>);
    bool active_ = false;
};

// Reads the recordings in <data_dir>/voices (none without a data folder: nothing is kept then) and
// installs `microphone` (null: there is none). `after_write` runs after every change on disk.
[[nodiscard]] VoicesInstalled install_voices(engine::Engine& engine, const std::filesystem::path& data_dir,
                                             std::shared_ptr<engine::AudioCapture> microphone,
                                             std::function<void()> after_write = {});

}  // namespace tapland
