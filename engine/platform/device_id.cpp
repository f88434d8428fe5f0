/*
 * Makes installation ids from random words and checks the form of stored ones, so both functions
 * must agree on length and alphabet.
 */
#include "engine/platform/device_id.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace engine {

std::string make_device_id() {
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device source;
    std::string id;
    id.reserve(32);
    for (int word = 0; word < 4; ++word) {
        auto bits = static_cast<std::uint32_t>(source());
        // Takes the highest four bits first and keeps leading zeros: 0x2a becomes 0000002a.
        for (int shift = 28; shift >= 0; shift -= 4) id += digits[(bits >> shift) & 0xf];
    }
    return id;
}

bool valid_device_id(std::string_view id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace engine
