#pragma once
// The four balloon colours and how each kind of balloon picks one.

#include <string_view>

#include "engine/math/vec.h"

namespace tapland {

// "#FA120D", "#FAE60D", "#DE0DFA", "#0DFA17", fully opaque.
inline constexpr engine::Color kBalloonRed{250 / 255.0f, 18 / 255.0f, 13 / 255.0f, 1};
inline constexpr engine::Color kBalloonYellow{250 / 255.0f, 230 / 255.0f, 13 / 255.0f, 1};
inline constexpr engine::Color kBalloonMagenta{222 / 255.0f, 13 / 255.0f, 250 / 255.0f, 1};
inline constexpr engine::Color kBalloonGreen{13 / 255.0f, 250 / 255.0f, 23 / 255.0f, 1};

// By the found shape's sprite name, lower-cased and matched exactly; anything else is the square's red.
engine::Color ShapeBalloonColor(std::string_view spriteName);
// 0 yellow, 1 magenta, 2 green, everything else red.
engine::Color PlainBalloonColor(int colorIndex);

}  // namespace tapland
