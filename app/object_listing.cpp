#include "app/object_listing.h"

#include <nlohmann/json.hpp>

#include "engine/backend/headless/scripted_input.h"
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
        // Where a scripted tap on it lands (screen pixels, y up), so outside drivers can tap it too.
        if (auto point = engine::screen_point_of_object(engine, o.path()))
            line["screen"] = {point->x, point->y};
        out << line.dump() << '\n';
    });
}

}  // namespace tapland
