#pragma once
// Makes the advertising components known to the content loader.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_ads_components(engine::ComponentRegistry& registry);

}  // namespace tapland
