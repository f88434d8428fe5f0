/*
 * Reads the first 24 bytes of a file and takes the size from the PNG header chunk, refusing input
 * that is too short or does not match.
 */
#include "engine/graphics/png_size.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

std::optional<Vec2> png_pixel_size(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head.data(), signature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // PNG stores numbers high byte first, so bytes 0, 0, 1, 0 give 256 whatever the machine's own
    // byte order.
    auto big_endian = [&](std::size_t at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    std::uint32_t w = big_endian(16), h = big_endian(20);
    // Zero is not a legal PNG dimension.
    if (w == 0 || h == 0) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
