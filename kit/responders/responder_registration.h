#pragma once
// The reusable touch responders under their content names.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_responder_components(engine::ComponentRegistry& registry);

}  // namespace tapland
