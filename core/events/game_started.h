#pragma once
// A game scene started (kept as a record; nothing publishes it).

#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace Events {

class GameStarted {
public:
    static constexpr std::string_view TypeName = "GameStarted";

    explicit GameStarted(std::string sceneName)
        : IsGameScene(sceneName.starts_with("Game")), SceneName(std::move(sceneName)) {}

    const bool IsGameScene;
    const std::string SceneName;

    nlohmann::ordered_json Fields() const { return {{"IsGameScene", IsGameScene}, {"SceneName", SceneName}}; }
};

}  // namespace Events
