#pragma once
// Scenes, templates and the project file as data, and their strict parsers.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/vec.h"

namespace engine {

// One component as content gives it: the registered type name and its scene-set fields.
struct ComponentData {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();  // every key but "type" and "id"
    std::string id = {};         // optional label, so an instance of the template can pick it among its kind
    std::string json_path = {};  // where it sits in its file
};

// A template instance's change to one component of the template: the component of `type` on the
// object (the `index`-th of that type, or the one labelled `id`, when there are several) and the
// fields it sets, each replacing the template's value whole.
struct ComponentOverride {
    std::string type;
    std::optional<std::size_t> index;
    std::string id;
    nlohmann::json fields = nlohmann::json::object();  // "enabled" included
    std::string json_path;
};

struct PartOverride;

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
    // When set, the object is built from this template with `overrides` (and the name) applied, its
    // components changed by `component_overrides`, objects below it by `parts`, and `children`
    // added after the template's own.
    std::string template_name;
    ObjectOverrides overrides;
    std::vector<ComponentOverride> component_overrides;
    std::vector<PartOverride> parts;
    // Where the object was written, for error messages.
    std::string source_file;
    std::string json_path;
};

// Changes a template instance makes to an object below its root, found by a path of names. The
// changes take the instance's shape: overrides of position, rotation, scale and active,
// `component_overrides`, nested `parts` and added `children`; their name is the path's last name.
struct PartOverride {
    std::string path;  // as written: "Body/Eye"
    std::vector<std::string> names;
    ObjectData changes;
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
    // Layers whose colliders meet only the listed layers (both ways); unlisted layers meet every one.
    std::vector<std::pair<std::string, std::vector<std::string>>> layer_collisions;
};

// The parsers reject unknown keys, wrong types and missing names with a ContentError naming the
// file, the JSON path and the problem. `json_path` is where `json` sits inside its file.
ObjectData parse_object(const nlohmann::json& json, std::string file, std::string json_path = {});
SceneData parse_scene(const nlohmann::json& json, std::string file);
ProjectData parse_project(const nlohmann::json& json, std::string file);

}  // namespace engine
