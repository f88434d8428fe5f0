#pragma once
// Screen hit tests for UI elements, for buttons and for scripted taps on UI objects.

#include <optional>

#include "engine/math/vec.h"

namespace engine {

class SceneObject;

// True when the object is active, has a UiRect, and `screen` (pixels, y up) lies inside that rect.
bool ui_contains(const SceneObject& object, Vec2 screen);
// The screen centre of the object's UiRect; nullopt when it has none.
std::optional<Vec2> ui_center(const SceneObject& object);
// True when `screen` lies inside the object and nothing drawn over it there (a later image of any
// canvas, other than the object's own children) covers the point: a press belongs to what is on top.
bool ui_receives(const SceneObject& object, Vec2 screen);
// The element whose image is drawn last at `screen` over all active canvases; null when no UI is there.
const SceneObject* ui_top_at(Vec2 screen);

}  // namespace engine
