#include <typeindex>

#include "engine/content/component_registry.h"
#include "engine/content/type_names.h"
#include "engine/content/content_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

std::string Component::type_name() const {
    std::type_index type(typeid(*this));
    // The engine the component lives in, which need not be the thread's current one.
    ContentHost* e = object_ ? dynamic_cast<ContentHost*>(&object_->host()) : current_host_as<ContentHost>();
    if (e)
        if (auto name = e->registry().name_of(type); !name.empty()) return std::string(name);
    return plain_type_name(type);
}

}  // namespace engine
