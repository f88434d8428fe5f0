#include "app/game_content.h"

#include "app/process_state.h"
#include "app/registration.h"
#include "engine/content/content_library.h"
#include "engine/runtime/engine.h"

namespace tapland {

void load_game_content(engine::Engine& engine) {
    register_all_components(engine.registry());
    engine.content().load(content_directory(), engine.log());
    const auto& project = engine.content().project();
    engine.declare_project(project.tags, project.layers);
}

}  // namespace tapland
