#pragma once
// A scene of the options screen alone, as the menu holds it: the game manager, the preferences and the
// screen under a canvas, closed until a test opens it.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/content_library.h"
#include "engine/content/object_data.h"
#include "engine/runtime/engine.h"

namespace options_test {

inline void AddOptionsWalkScene(engine::Engine& engine, const std::string& name) {
    nlohmann::json scene = nlohmann::json::parse(R"({
      "objects": [
        {"name": "GameManager", "components": [{"type": "GameManager"}]},
        {"name": "Services", "components": [{"type": "UserPreferences"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Main", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1]}]},
          {"name": "Options", "template": "OptionsScreen", "active": false}
        ]}
      ]
    })");
    scene["name"] = name;
    engine.content().add_scene(engine::parse_scene(scene, name + ".json"));
}

}  // namespace options_test
