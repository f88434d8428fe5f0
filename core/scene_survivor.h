#pragma once
// The scene-surviving services (music, analytics, advertising): the first of each kind lives on across
// scene loads, and every later scene's copy removes itself, never the other components beside it.

#include <span>

namespace engine {
class Component;
}

class SceneSurvivor {
public:
    SceneSurvivor() = delete;

    // Keeps the live service, and `parts` (components of its object that it needs), across scene loads;
    // whatever else its object holds stays with its scene.
    static void Keep(engine::Component& service, std::span<engine::Component* const> parts = {});
    // Removes a later copy and its parts at the end of the frame; their object goes too when nothing
    // else is on it.
    static void StandDown(engine::Component& copy, std::span<engine::Component* const> parts = {});
};
