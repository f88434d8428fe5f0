/*
 * Spells out a value's place for error messages and turns object pointers into paths.
 */
#include "engine/content/field_context.h"

#include <vector>

#include "engine/content/content_error.h"

namespace engine {

std::string ReadScope::json_path() const {
    // Nested arrays recurse outwards: element 2 of element 0 gives ".../key/0/2".
    if (array) return array->json_path() + "/" + std::to_string(index);
    std::string path(fields_path);
    path += '/';
    path += key;
    return path;
}

std::string ReadScope::field() const {
    std::string label(type_name);
    label += '.';
    label += key;
    return label;
}

void ReadScope::fail(const std::string& problem) const {
    throw ContentError(std::string(file), json_path(), field() + ": " + problem);
}

ReadScope ReadScope::element(std::size_t i) const {
    ReadScope scope = *this;
    scope.array = this;
    scope.index = i;
    return scope;
}

nlohmann::json FieldWriter::path_of(const SceneObject* target) const {
    if (!target) return nullptr;
    if (target == root_) return ".";
    // Names are gathered from the target upwards and joined in reverse: Eye, then Body, gives
    // "Body/Eye".
    std::vector<const std::string*> names;
    for (const SceneObject* o = target; o; o = o->parent()) {
        if (o == root_) {
            std::string path;
            for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + **it;
            return path;
        }
        names.push_back(&o->name());
    }
    // Reached when the climb never meets root_, which includes a null root.
    return "/" + target->path();
}

}  // namespace engine
