#pragma once
// --list-objects: every object of the loaded scenes as JSON lines (path, active, tag, component types).

#include <ostream>

namespace engine {
class Engine;
}

namespace tapland {

void list_objects(engine::Engine& engine, std::ostream& out);

}  // namespace tapland
