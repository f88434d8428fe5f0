#pragma once
// Decoding UTF-8 labels one code point at a time.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// The code point at `i`, moving `i` past it; a malformed byte counts as one U+FFFD.
std::uint32_t next_code_point(std::string_view s, std::size_t& i);

}  // namespace engine
