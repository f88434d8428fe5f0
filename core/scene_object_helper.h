#pragma once
// Finding a scene object by name while it may be inactive (menu screens and panels start hidden).

#include <optional>
#include <string_view>

namespace engine {
class SceneObject;
}

class SceneObjectHelper {
public:
    SceneObjectHelper() = delete;

    // The object called `name`, active or not, below the object called `parentName` when that is given;
    // null when none. Walks every object: for look-ups when screens open, not every frame.
    static engine::SceneObject* FindInActiveObjectByName(std::string_view name,
                                                         std::optional<std::string_view> parentName);
};
