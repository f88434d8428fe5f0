#pragma once
// Live objects from content data, and live objects back into data for copying.

#include <cstddef>

#include "engine/content/object_data.h"

namespace engine {

class SceneHost;
class Scene;
class SceneObject;
class Transform;

// Builds `data` and its subtree as a child of `parent` (null: a root of `scene`), without running
// hooks: hold an Engine::BuildPause around the call and call engine.wake(root) afterwards.
// References resolve once the tree exists; one that finds nothing is logged as a warning and stays
// null. An undeclared tag, unknown layer, component type, field or template throws ContentError,
// after the partly built tree has been removed.
SceneObject& build_object(SceneHost& host, const ObjectData& data, Scene& scene, Transform* parent);

// The most objects one build (a scene, or one copy) may make, templates expanded.
inline constexpr std::size_t kMaxBuiltObjects = 100'000;

// Builds every root of the scene under the caller's pause; the caller wakes the roots in order.
// A root that fails is logged as an error and left out; the others build.
void build_scene(SceneHost& host, const SceneData& data, Scene& scene);

// The object tree as data: registered components with their current field values, hidden children
// left out, references inside the tree as relative paths so a copy points to its own parts.
ObjectData snapshot_object(const SceneObject& root);

}  // namespace engine
