#pragma once
// Colours written as text by content ("#rrggbb" or "#rrggbbaa"), as animation events pass them.

#include <optional>
#include <string_view>

#include "engine/math/vec.h"

namespace tapland {

// Empty when the text is not '#' followed by six or eight hex digits; a missing alpha is 1.
std::optional<engine::Color> ColorFromText(std::string_view text);

}  // namespace tapland
