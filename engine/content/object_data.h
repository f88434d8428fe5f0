#pragma once
// Scenes, templates and the project file as data, and their strict parsers.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/vec.h"

namespace engine {

// One component as content gives it: the registered type name and its scene-set fields.
struct ComponentData {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();  // every key but "type"
};

// Which keys an object states itself; an object made from a template overrides only these.
struct ObjectOverrides {
    bool position = false;
    bool rotation = false;
    bool scale = false;
    bool active = false;
};

// One object and its subtree. Rotation is Euler degrees.
struct ObjectData {
    std::string name;
    std::string tag = "Untagged";
    std::string layer = "Default";
    bool active = true;
    Vec3 position;
    Vec3 rotation;
    Vec3 scale{1, 1, 1};
    std::vector<ComponentData> components;
    std::vector<ObjectData> children;
    // When set, the object is built from this template with `overrides` (and the name) applied.
    std::string template_name;
    ObjectOverrides overrides;
    // Where the object was written, for error messages.
    std::string source_file;
    std::string json_path;
};

struct SceneData {
    std::string name;
    std::vector<ObjectData> objects;
    std::string source_file;
};

// Declared engine tags, layers by index and sorting layers by order.
struct ProjectData {
    std::vector<std::string> tags;
    std::vector<std::string> layers{"Default"};
    std::vector<std::string> sorting_layers{"Default"};
};

// The parsers reject unknown keys, wrong types and missing names with a ContentError naming the
// file, the JSON path and the problem. `json_path` is where `json` sits inside its file.
ObjectData parse_object(const nlohmann::json& json, std::string file, std::string json_path = {});
SceneData parse_scene(const nlohmann::json& json, std::string file);
ProjectData parse_project(const nlohmann::json& json, std::string file);

}  // namespace engine
