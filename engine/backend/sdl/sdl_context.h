#pragma once
// SDL's process-wide start and stop: video, audio and events, and the picture loaders.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SdlContext {
public:
    // Throws std::runtime_error with SDL's reason when SDL cannot start.
    explicit SdlContext(std::uint32_t subsystems);
    // What a program starts, in SDL's terms only here: video and events (the mixer starts sound
    // itself), or those and audio.
    enum class Start { VideoAndEvents, Everything };
    explicit SdlContext(Start what);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    // SDL's per-user folder for the program's data; empty when SDL has none.
    static std::filesystem::path user_folder(std::string_view organisation, std::string_view application);
    // Queues a press and release of the back key, as a device's back button sends them.
    static void post_back_key();
    // SDL's reason for the last failure.
    static std::string_view last_error();

private:
    std::uint32_t subsystems_;
};

// Why a window opened now would not be seen: SDL's video runs on a stand-in driver (dummy, offscreen)
// with nothing to show on. Nullopt when there is a real display. Needs SDL's video started.
std::optional<std::string> invisible_display_reason();

}  // namespace engine
