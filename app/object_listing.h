#pragma once
// --list-objects: every object of the loaded scenes as JSON lines: path, active, tag, component
// types, world pose, the bounds of its renderers and of its colliders when it has them, and where a
// scripted tap on it lands.

#include <ostream>

namespace engine {
class Engine;
}

namespace tapland {

void list_objects(engine::Engine& engine, std::ostream& out);

}  // namespace tapland
