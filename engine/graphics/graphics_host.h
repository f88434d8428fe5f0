#pragma once
// What the drawing floor needs from the host beyond SceneHost: its three systems.

namespace engine {

class Component;
class AnimatorSystem;
class Camera;
class DrawStage;
class SpriteCatalog;

class GraphicsHost {
public:
    // Pictures by name; drawing (renderers, particles, trails, overlays, cameras); animator controllers.
    virtual SpriteCatalog& sprites() = 0;
    virtual DrawStage& drawing() = 0;
    virtual AnimatorSystem& animations() = 0;
    // The enabled camera marked main in the active or persistent scene; null when none.
    virtual Camera* main_camera() const = 0;

protected:
    ~GraphicsHost() = default;
};

// The host of the component's scene as a GraphicsHost (the runtime's Engine is one).
GraphicsHost& graphics_host(const Component& component);

}  // namespace engine
