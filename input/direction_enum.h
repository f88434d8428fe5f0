#pragma once
// Direction of a swipe as last decided; screen y grows upward.

#include <string_view>

namespace tapland {

enum class DirectionEnum { Up = 0, Down = 1, Left = 2, Right = 3 };

// "Up", "Down", "Left", "Right".
constexpr std::string_view to_string(DirectionEnum direction) {
    switch (direction) {
        case DirectionEnum::Up:
            return "Up";
        case DirectionEnum::Down:
            return "Down";
        case DirectionEnum::Left:
            return "Left";
        case DirectionEnum::Right:
            return "Right";
    }
    return "?";
}

}  // namespace tapland
