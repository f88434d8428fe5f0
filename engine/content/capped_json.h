#pragma once
// JSON text parsed under caps on its size and nesting, so a broken or hostile file is refused
// before it can exhaust memory or the stack of the code that walks it.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Caps for content files: far above what the game ships (its deepest file nests 16 levels, its
// largest is 50 kB), far below what would hurt.
inline constexpr std::size_t kContentMaxDepth = 100;
inline constexpr std::size_t kContentMaxBytes = std::size_t{8} << 20;

// The document in `text`. Text over `max_bytes`, arrays and objects nested deeper than `max_depth`
// (the document's own brackets are level 1) and text that is not JSON throw ContentError naming
// `file`, the JSON path where the fault sits and the problem. Never recurses.
nlohmann::json parse_json_capped(std::string_view text, const std::string& file,
                                 std::size_t max_depth = kContentMaxDepth,
                                 std::size_t max_bytes = kContentMaxBytes);

}  // namespace engine
