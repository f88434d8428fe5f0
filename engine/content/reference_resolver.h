#pragma once
// Finds the objects that content references name, once the tree they point into is built.

#include <string_view>

namespace engine {

class SceneHost;
class FieldReader;
class Scene;
class SceneObject;

// "/A/B" is a scene path only; "." is `base` itself. Any other text is tried below `base`, then
// as a scene path, then as an object named by its first part anywhere (`base`'s tree first, then
// `scene`, then the engine's other scenes); inactive objects count. Null when nothing matches.
SceneObject* find_referenced(std::string_view target, SceneObject* base, Scene& scene, SceneHost& host);

// Assigns every reference the reader deferred, logs a warning for each one that finds nothing (it
// stays null), then runs the reader's finishers.
void resolve_references(FieldReader& reader, Scene& scene, SceneHost& host);

}  // namespace engine
