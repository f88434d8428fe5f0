#include "app/object_listing.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"

namespace tapland {

void list_objects(engine::Engine& engine, std::ostream& out) {
    engine.for_each_object([&](engine::SceneObject& o) {
        nlohmann::ordered_json line;
        line["path"] = o.path();
        line["active"] = o.active_in_hierarchy();
        line["tag"] = o.tag();
        auto components = nlohmann::ordered_json::array();
        for (auto& c : o.components()) components.push_back(c->type_name());
        line["components"] = components;
        out << line.dump() << '\n';
    });
}

}  // namespace tapland
