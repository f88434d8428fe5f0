#pragma once
// Hiding or showing an object's pictures without deactivating it, so its components keep running.

namespace engine {
class Transform;
}

class TransformHelpers {
public:
    TransformHelpers() = delete;

    // Switches the object's (first) renderer; with includeChilds every renderer of the object and below
    // it, inactive objects included. Objects without a renderer are skipped.
    static void SetEnabled(engine::Transform& transform, bool enabled, bool includeChilds);
};
