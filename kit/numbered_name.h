#pragma once
// Names a dispatched copy after its template with its number appended ("Balloon" and 3 make
// "Balloon3"), formatted on the stack: names are interned, so a copy made in play allocates no text.

#include <array>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"

namespace tapland {

inline void NumberName(engine::SceneObject& copy, int number) {
    std::array<char, 128> text{};
    const std::string_view name = copy.name();
    // Room for any int after the name; a longer name than content uses takes the heap once.
    constexpr std::size_t digits = 12;
    if (name.size() + digits > text.size()) {
        copy.set_name(std::string(name) + std::to_string(number));
        return;
    }
    std::memcpy(text.data(), name.data(), name.size());
    const auto end = std::to_chars(text.data() + name.size(), text.data() + text.size(), number).ptr;
    copy.set_name(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

}  // namespace tapland
