/*
 * Asks the current host's registry for a component's name, and falls back to the plain type name
 * when there is no content host or the registry's answer is empty.
 */
#include "engine/content/type_names.h"

#include "engine/content/component_registry.h"
#include "engine/content/content_host.h"
#include "engine/scene/scene_host.h"

namespace engine {

std::string component_label(std::type_index type) {
    if (ContentHost* e = current_host_as<ContentHost>())
        if (auto name = e->registry().name_of(type); !name.empty()) return std::string(name);
    return plain_type_name(type);
}

}  // namespace engine
