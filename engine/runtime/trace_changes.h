#pragma once
// The trace's scene observer: `active`, `particles` and `render` lines, and the `rename` op of
// `object` lines. Changes made while content is being built are not lines of their own.

#include "engine/scene/scene_observer.h"

namespace engine {

class SceneHost;

class TraceChanges : public SceneObserver {
public:
    explicit TraceChanges(SceneHost& engine) : engine_(&engine) {}

    void active_changed(const SceneObject& object) override;
    void renamed(const SceneObject& object, std::string_view old_name) override;
    void component_changed(const Component& component, std::string_view change) override;

private:
    SceneHost* engine_;
};

}  // namespace engine
