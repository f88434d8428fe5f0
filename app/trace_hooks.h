#pragma once
// Connects what the game does to the engine's trace: log lines, hub events, preference writes, URLs, quit.

namespace engine {
class Engine;
}

namespace tapland {

// Call after the engine's preference store and system calls are in place.
void connect_trace(engine::Engine& engine);

}  // namespace tapland
