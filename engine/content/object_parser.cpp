/*
 * Turns the JSON of scenes, single objects and the project into the plain structs of
 * object_data.h, stopping with a ContentError at the first problem. Objects are read recursively:
 * object() picks a shape, read_object() checks the keys that shape allows and fills the data, and
 * it calls back into object() for children and part_override() for parts. The JSON path is
 * extended at each step down, so an error can name its exact place. Component fields are copied as
 * raw JSON without a check of their values, and template names are not looked up.
 */
#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>

#include "engine/content/content_error.h"
#include "engine/content/json_checks.h"
#include "engine/content/object_data.h"

namespace engine {

namespace {

using nlohmann::json;

// Parsing state for one document: the file name every error carries.
struct Parser {
    // A reference, so the string must outlive the parser. The entry functions below meet this by
    // taking the file name by value and keeping it for the whole call.
    const std::string& file;

    // Never returns, which is why callers can dereference an iterator or convert a value straight
    // after a failed check has been ruled out.
    [[noreturn]] void fail(const std::string& path, std::string problem) const {
        throw ContentError(file, path, std::move(problem));
    }

    // Needed before iterating a value by key: items() on an array would hand out indices as if
    // they were keys.
    void require_object(const json& value, const std::string& path) const {
        if (!value.is_object()) fail(path, expected("an object", value));
    }

    void reject_unknown_keys(const json& value, const std::string& path,
                             std::initializer_list<std::string_view> known, std::string_view what) const {
        // The key is escaped only in the path, not in the message: an unknown key "a/b" in
        // /objects/0 is reported at /objects/0/a~1b.
        for (auto& item : value.items()) {
            const std::string& key = item.key();
            bool found = false;
            for (auto k : known) found = found || k == key;
            if (found) continue;
            std::string problem = "unknown key '";
            problem.append(key).append("' in ").append(what);
            fail(path + "/" + pointer_token(key), std::move(problem));
        }
    }

    std::string string_at(const json& value, const std::string& path) const {
        if (!value.is_string()) fail(path, expected("a string", value));
        return value.get<std::string>();
    }

    // Keeps the order as written, which matters for layers since their position is their index.
    // Duplicates are refused at the second occurrence; an empty array gives an empty list, and
    // callers decide what that means.
    std::vector<std::string> string_list(const json& value, const std::string& path) const {
        if (!value.is_array()) fail(path, expected("an array of strings", value));
        std::vector<std::string> out;
        std::set<std::string, std::less<>> seen;
        for (std::size_t i = 0; i < value.size(); ++i) {
            std::string item = string_at(value[i], path + "/" + std::to_string(i));
            // insert copies the item, so it is still intact for the message and for the move
            // below.
            if (!seen.insert(item).second)
                fail(path + "/" + std::to_string(i), "'" + item + "' is listed twice");
            out.push_back(std::move(item));
        }
        return out;
    }

    std::string object_name(const json& value, const std::string& path) const {
        std::string name = string_at(value, path);
        if (name.empty()) fail(path, "an object name must not be empty");
        // Paths separate names with '/', so a name holding one could never be found.
        if (name.find('/') != std::string::npos) fail(path, "an object name must not contain '/'");
        return name;
    }

    // `missing_z` fills in the third number when only two are given, so each caller chooses the
    // neutral value for its own vector.
    Vec3 vector_at(const json& value, const std::string& path, float missing_z) const {
        Vec3 out;
        if (std::string problem = read_vec3(value, missing_z, out); !problem.empty()) fail(path, problem);
        return out;
    }

    // Also checks that the value is an object, so component() and component_override() can iterate
    // its keys after calling this.
    std::string component_type(const json& value, const std::string& path) const {
        require_object(value, path);
        auto type = value.find("type");
        if (type == value.end()) fail(path, "a component needs a \"type\"");
        std::string name = string_at(*type, path + "/type");
        if (name.empty()) fail(path + "/type", "the component type must not be empty");
        return name;
    }

    // An empty id is refused because the structs use the empty string to mean that no id was
    // given.
    std::string component_id(const json& value, const std::string& path) const {
        std::string id = string_at(value, path);
        if (id.empty()) fail(path, "a component id must not be empty");
        return id;
    }

    ComponentData component(const json& value, const std::string& path) const {
        ComponentData data;
        data.type = component_type(value, path);
        data.json_path = path;
        // Everything but "type" and "id" is taken as a field, so a misspelt field name is not
        // noticed here. "index" is refused by name, as it would otherwise be stored as a field.
        for (auto& [key, field] : value.items()) {
            if (key == "type") continue;
            if (key == "id")
                data.id = component_id(field, path + "/id");
            else if (key == "index")
                fail(path + "/index", "'index' picks a component in \"overrides\" only");
            else
                data.fields[key] = field;
        }
        return data;
    }

    // Reads like component(), but the component may also be picked by "index". Neither key is
    // required, and "enabled" is stored with the other fields.
    ComponentOverride component_override(const json& value, const std::string& path) const {
        ComponentOverride data;
        data.type = component_type(value, path);
        data.json_path = path;
        for (auto& [key, field] : value.items()) {
            if (key == "type") continue;
            if (key == "id") {
                data.id = component_id(field, path + "/id");
            } else if (key == "index") {
                // The sign is tested before the conversion to size_t, where -1 would turn into a
                // huge index.
                if (!field.is_number_integer() || field.get<std::int64_t>() < 0)
                    fail(path + "/index", expected("an integer of 0 or more", field));
                data.index = field.get<std::size_t>();
            } else {
                data.fields[key] = field;
            }
        }
        // Checked after the loop because the two keys can come in either order.
        if (data.index && !data.id.empty()) fail(path + "/index", "give 'index' or 'id', not both");
        return data;
    }

    // What an object may state: a plain one, an instance of a template, or a part of an instance.
    enum class Shape { Plain, Instance, Part };

    ObjectData object(const json& value, const std::string& path) const {
        require_object(value, path);
        ObjectData data;
        // The presence of the key decides, not its value: "template": null still makes this an
        // instance and then fails as not being a string.
        read_object(value, path, value.contains("template") ? Shape::Instance : Shape::Plain, data);
        return data;
    }

    // Fills `data` in place because a part already has its name set by part_override(). Keys that
    // are absent leave the defaults of ObjectData, and `overrides` records which of the transform
    // and active keys were present.
    void read_object(const json& value, const std::string& path, Shape shape, ObjectData& data) const {
        switch (shape) {
            case Shape::Plain:
                reject_unknown_keys(value, path,
                                    {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                     "components", "children", "overrides", "parts"},
                                    "an object");
                // These keys are in the known list above only so that they reach this more helpful
                // message instead of being called unknown.
                for (const char* key : {"overrides", "parts"})
                    if (value.contains(key))
                        fail(path + "/" + key, std::string("'") + key + "' needs 'template'");
                break;
            case Shape::Instance:
                reject_unknown_keys(value, path,
                                    {"name", "template", "tag", "layer", "components", "active", "position",
                                     "rotation", "scale", "overrides", "parts", "children"},
                                    "a template instance");
                break;
            case Shape::Part:
                // No "name" here: a part is identified by its path, and its name is taken from
                // there.
                reject_unknown_keys(
                    value, path,
                    {"active", "position", "rotation", "scale", "overrides", "parts", "children"},
                    "a part of a template instance");
                break;
        }
        if (shape != Shape::Part) {
            auto name = value.find("name");
            if (name == value.end()) fail(path, "an object needs a \"name\"");
            data.name = object_name(*name, path + "/name");
        }
        if (shape == Shape::Instance) {
            // Instance is chosen only when the key exists, so find() cannot return end() here.
            data.template_name = string_at(*value.find("template"), path + "/template");
            if (data.template_name.empty()) fail(path + "/template", "the template name must not be empty");
            // Known to the instance's key list but refused here, so the message explains the
            // conflict with the template.
            for (const char* key : {"tag", "layer", "components"})
                if (value.contains(key))
                    fail(path + "/" + key, std::string("'") + key + "' cannot be combined with 'template'");
        }
        data.source_file = file;
        data.json_path = path;
        if (auto it = value.find("tag"); it != value.end()) data.tag = string_at(*it, path + "/tag");
        if (auto it = value.find("layer"); it != value.end()) data.layer = string_at(*it, path + "/layer");
        if (auto it = value.find("active"); it != value.end()) {
            if (!it->is_boolean()) fail(path + "/active", expected("a boolean", *it));
            data.active = it->get<bool>();
            // The flag is needed because the value alone cannot tell a stated "active": true from
            // the default, and only a stated one overrides the template.
            data.overrides.active = true;
        }
        if (auto it = value.find("position"); it != value.end()) {
            // Position and rotation take z = 0 when two numbers are given, so [3, 4] becomes (3,
            // 4, 0).
            data.position = vector_at(*it, path + "/position", 0);
            data.overrides.position = true;
        }
        if (auto it = value.find("rotation"); it != value.end()) {
            data.rotation = vector_at(*it, path + "/rotation", 0);
            data.overrides.rotation = true;
        }
        if (auto it = value.find("scale"); it != value.end()) {
            // Scale takes z = 1 instead, so [2, 2] becomes (2, 2, 1) and does not flatten the
            // object along z.
            data.scale = vector_at(*it, path + "/scale", 1);
            data.overrides.scale = true;
        }
        if (auto it = value.find("components"); it != value.end()) {
            if (!it->is_array()) fail(path + "/components", expected("an array of components", *it));
            for (std::size_t i = 0; i < it->size(); ++i) {
                std::string where = path + "/components/" + std::to_string(i);
                data.components.push_back(component((*it)[i], where));
                const std::string& id = data.components.back().id;
                // Compares the new id with those of the earlier components; j + 1 < size leaves
                // out the new one itself. With "a" at 0 and 2, the third pass finds j = 0 and
                // fails at /components/2/id. Components without an id are skipped, so several may
                // lack one.
                for (std::size_t j = 0; !id.empty() && j + 1 < data.components.size(); ++j)
                    if (data.components[j].id == id)
                        fail(where + "/id",
                             "id '" + id + "' is already used by component " + std::to_string(j));
            }
        }
        if (auto it = value.find("overrides"); it != value.end()) {
            // An array, not an object keyed by type, so one type can be listed several times with
            // different ids or indices.
            if (!it->is_array()) fail(path + "/overrides", expected("an array of component changes", *it));
            for (std::size_t i = 0; i < it->size(); ++i)
                data.component_overrides.push_back(
                    component_override((*it)[i], path + "/overrides/" + std::to_string(i)));
        }
        if (auto it = value.find("parts"); it != value.end()) {
            if (!it->is_object()) fail(path + "/parts", expected("an object of changes by child path", *it));
            for (auto& [key, part] : it->items())
                data.parts.push_back(part_override(key, part, path + "/parts"));
        }
        // Children are read through object() for every shape, so an instance or a part may add
        // plain objects as well as further instances.
        if (auto it = value.find("children"); it != value.end()) {
            if (!it->is_array()) fail(path + "/children", expected("an array of objects", *it));
            for (std::size_t i = 0; i < it->size(); ++i)
                data.children.push_back(object((*it)[i], path + "/children/" + std::to_string(i)));
        }
    }

    // Splits the key at each '/' into child names and reads the value as a part. The changes may
    // hold "parts" of their own, whose paths are stored as written and not joined to this one.
    PartOverride part_override(const std::string& key, const json& value,
                               const std::string& parts_path) const {
        // The whole key is one token of the JSON path, so "Body/Eye" appears as Body~1Eye and is
        // not mistaken for two levels.
        std::string path = parts_path + "/" + pointer_token(key);
        PartOverride part;
        part.path = key;
        // For "Body/Eye" the first pass takes "Body" and moves start to 5; the second finds no
        // slash, takes "Eye" and stops. The last piece is always examined, so "", "/Eye", "Body/"
        // and "Body//Eye" all fail on an empty name, and `names` holds at least one entry
        // afterwards.
        for (std::size_t start = 0;;) {
            std::size_t slash = key.find('/', start);
            std::string name =
                key.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (name.empty()) fail(path, "a part is named by a path of child names like \"Body/Eye\"");
            part.names.push_back(std::move(name));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        require_object(value, path);
        // Set before reading, since read_object() does not touch the name of a part.
        part.changes.name = part.names.back();
        read_object(value, path, Shape::Part, part.changes);
        return part;
    }
};

}  // namespace

// `json_path` becomes the prefix of every path below, so an object embedded in a larger file
// reports its place in that file. Empty means that it is the root.
ObjectData parse_object(const nlohmann::json& json, std::string file, std::string json_path) {
    return Parser{file}.object(json, json_path);
}

SceneData parse_scene(const nlohmann::json& json, std::string file) {
    Parser p{file};
    p.require_object(json, "");
    p.reject_unknown_keys(json, "", {"name", "objects"}, "a scene");
    SceneData scene;
    // Copied, not moved: the parser refers to `file`, and moving it away would leave later errors
    // without a file name.
    scene.source_file = file;
    auto name = json.find("name");
    if (name == json.end()) p.fail("", "a scene needs a \"name\"");
    scene.name = p.string_at(*name, "/name");
    if (scene.name.empty()) p.fail("/name", "the scene name must not be empty");
    // "objects" may be left out, which gives an empty scene; "name" may not.
    if (auto objects = json.find("objects"); objects != json.end()) {
        if (!objects->is_array()) p.fail("/objects", expected("an array of objects", *objects));
        for (std::size_t i = 0; i < objects->size(); ++i)
            scene.objects.push_back(p.object((*objects)[i], "/objects/" + std::to_string(i)));
    }
    return scene;
}

// Every key is optional. Layers have to be read before "layerCollisions", whose names are checked
// against the final layer list.
ProjectData parse_project(const nlohmann::json& json, std::string file) {
    Parser p{file};
    p.require_object(json, "");
    p.reject_unknown_keys(json, "", {"tags", "layers", "sortingLayers", "layerCollisions"}, "the project");
    ProjectData project;
    if (auto it = json.find("tags"); it != json.end()) project.tags = p.string_list(*it, "/tags");
    if (auto it = json.find("layers"); it != json.end()) {
        project.layers = p.string_list(*it, "/layers");
        // There is always at least one layer: an empty list falls back to "Default", the same as
        // when the key is missing. A list that has entries is used as it is, without "Default"
        // being added.
        if (project.layers.empty()) project.layers.emplace_back("Default");
    }
    if (auto it = json.find("sortingLayers"); it != json.end()) {
        project.sorting_layers = p.string_list(*it, "/sortingLayers");
        if (project.sorting_layers.empty()) project.sorting_layers.emplace_back("Default");
    }
    if (auto it = json.find("layerCollisions"); it != json.end()) {
        p.require_object(*it, "/layerCollisions");
        // Captures the project by reference and so sees the layers read above, including the
        // fallback.
        auto known = [&](const std::string& layer, const std::string& path) {
            if (std::find(project.layers.begin(), project.layers.end(), layer) == project.layers.end())
                p.fail(path, "unknown layer '" + layer + "'");
        };
        for (const auto& [layer, meets] : it->items()) {
            const std::string path = "/layerCollisions/" + layer;
            known(layer, path);
            std::vector<std::string> list = p.string_list(meets, path);
            for (const std::string& other : list) known(other, path);
            // An empty array still adds an entry, which keeps a layer that meets nothing distinct
            // from an unlisted layer that meets every one.
            project.layer_collisions.emplace_back(layer, std::move(list));
        }
    }
    return project;
}

}  // namespace engine
