#pragma once
// Props on the virtual clock: the animal fixture's 20 ms frames, inspector, clips and timeline, plus
// templates written in code and object lookups by name.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content_library.h"
#include "engine/content/object_data.h"
#include "engine/scene/scene_object.h"

#include "creatures/animals/animal_fixture.h"

namespace props_test {

using animals_test::Lines;

class PropsTest : public animals_test::AnimalTest {
protected:
    // A template `name` whose root object carries `components` ({type, fields}) and a unit trigger box, which
    // pushes nothing it flies through.
    void Template(const std::string& name,
                  std::vector<std::pair<std::string, nlohmann::json>> components = {}, bool collider = true) {
        engine::ObjectData data;
        data.name = name;
        if (collider) data.components.push_back({"BoxCollider", {{"isTrigger", true}}});
        for (auto& [type, fields] : components) data.components.push_back({type, std::move(fields)});
        engine().content().add_template(name, std::move(data));
    }

    // Names of the live objects whose names start with `prefix`, in the engine order.
    std::vector<std::string> NamesStartingWith(const std::string& prefix) {
        std::vector<std::string> names;
        engine().for_each_object([&](engine::SceneObject& object) {
            if (object.name().rfind(prefix, 0) == 0 && !object.destroy_pending())
                names.push_back(object.name());
        });
        return names;
    }

    // The timeline from now on.
    void StartTimeline() { tapAt = sim.now_ms(); }
};

}  // namespace props_test
