/*
 * Walks a label one code point at a time and lets the first one in a Devanagari or Arabic range
 * decide, ignoring whatever follows.
 */
#include "engine/backend/sdl/text_script.h"

#include <cstdint>

#include "engine/backend/sdl/utf8.h"

namespace engine {

TextScript detect_script(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const std::uint32_t cp = next_code_point(utf8, i);
        if (cp >= 0x0900 && cp <= 0x097F) return TextScript::Devanagari;
        if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) ||
            (cp >= 0xFB50 && cp <= 0xFEFF))
            return TextScript::Arabic;
    }
    return TextScript::Latin;
}

}  // namespace engine
