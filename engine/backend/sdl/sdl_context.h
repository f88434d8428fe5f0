#pragma once
// SDL's process-wide start and stop: video, audio and events, and the picture loaders.

#include <cstdint>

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

}  // namespace engine
