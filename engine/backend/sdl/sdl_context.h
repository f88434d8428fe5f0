#pragma once
// SDL's process-wide start and stop: video, audio and events, and the picture loaders.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

class SdlContext {
public:
    // Throws std::runtime_error with SDL's reason when SDL cannot start.
    explicit SdlContext(std::uint32_t subsystems);
    // What a windowed program needs: video, audio and events.
    static SdlContext for_window();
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

}  // namespace engine
