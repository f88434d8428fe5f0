#pragma once
// SDL's process-wide start and stop: video, audio and events, and the picture loaders.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class SdlContext {
public:
    // Throws std::runtime_error with SDL's reason when SDL cannot start.
    explicit SdlContext(std::uint32_t subsystems);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

private:
    std::uint32_t subsystems_;
};

// Why a window opened now would not be seen: SDL's video runs on a stand-in driver (dummy, offscreen)
// with nothing to show on. Nullopt when there is a real display. Needs SDL's video started.
std::optional<std::string> invisible_display_reason();

}  // namespace engine
