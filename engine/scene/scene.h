#pragma once
// A loaded scene: a named list of root objects in creation order.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

class Engine;
class SceneHost;
class SceneObserver;

class Scene {
public:
    Scene(SceneHost& host, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    SceneHost& host() const { return *host_; }
    // The whole engine, for code above the runtime floor (defined there).
    Engine& engine() const;
    std::span<const std::unique_ptr<SceneObject>> roots() const { return roots_; }
    // Null unless a trace listens (see scene_observer.h).
    SceneObserver* observer() const { return observer_; }
    void set_observer(SceneObserver* observer) { observer_ = observer; }

    // A new active root object; its components' hooks run as they are added.
    SceneObject& create_object(std::string_view name);
    // Active object by name, or by a path from a root ("Canvas/Options"). Null when none.
    SceneObject* find(std::string_view name_or_path) const;

    // Pre-order walk of every object, inactive ones included, in the engine's stable order.
    template <class F>
    void walk(F&& visit) const {
        for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->walk(visit);
    }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Engine;

    std::unique_ptr<SceneObject> take_root(SceneObject& object);
    void adopt_root(std::unique_ptr<SceneObject> object);

    SceneHost* host_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    SceneObserver* observer_ = nullptr;
};

}  // namespace engine
