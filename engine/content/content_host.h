#pragma once
// What content code needs from the host beyond SceneHost: the loaded files, the component types,
// the scenes references may point into, and immediate destruction of a half-built tree.

namespace engine {

class ComponentRegistry;
class ContentLibrary;
class Scene;
class SceneObject;

class ContentHost {
public:
    virtual ContentLibrary& content() = 0;
    virtual ComponentRegistry& registry() = 0;
    virtual Scene& active_scene() = 0;
    virtual Scene& persistent_scene() = 0;
    // Runs the disable and destroy hooks of the subtree now and detaches it.
    virtual void destroy_now(SceneObject& object) = 0;

protected:
    ~ContentHost() = default;
};

}  // namespace engine
