/*
 * Carries the names of the scene being loaded and the one being left, with a flag worked out once
 * from the new name's prefix.
 */
#pragma once
// A scene load has just been started.

#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace Events {

class GameSceneBeingChanged {
public:
    static constexpr std::string_view TypeName = "GameSceneBeingChanged";

    GameSceneBeingChanged(std::string newSceneName, std::string prevSceneName)
        : IsGameScene(newSceneName.starts_with("Game")),
          NewSceneName(std::move(newSceneName)),
          PrevSceneName(std::move(prevSceneName)) {}

    // Must stay declared before NewSceneName: members initialize in declaration order, and the
    // prefix has to be read before the argument is moved from.
    const bool IsGameScene;
    const std::string NewSceneName;
    const std::string PrevSceneName;

    nlohmann::ordered_json Fields() const {
        return {
            {"IsGameScene", IsGameScene}, {"NewSceneName", NewSceneName}, {"PrevSceneName", PrevSceneName}};
    }
};

}  // namespace Events
