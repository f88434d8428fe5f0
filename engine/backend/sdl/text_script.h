#pragma once
// Which writing system a label is in, so the painter can pick a font that has its letters and shape
// it in the right direction.

#include <string_view>

namespace engine {

enum class TextScript { Latin, Devanagari, Arabic };

// The script of the first letter that belongs to Devanagari or Arabic; Latin (any other) otherwise.
TextScript detect_script(std::string_view utf8);

}  // namespace engine
