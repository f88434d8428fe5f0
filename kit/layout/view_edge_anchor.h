#pragma once
// Pins an empty holder to an edge of the camera's view and shows its children only where the screen
// leaves room for them: the extra sides of a wide phone, the extra sky and ground of a tablet.

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace tapland {

enum class ViewEdge { Left, Right, Top, Bottom };

// Checked every frame against the main camera's visible rectangle, so a rotated phone or a resized
// window re-places it in the frame the view changes.
class ViewEdgeAnchor : public engine::Component {
public:
    // Content names: "left", "right", "top", "bottom".
    ViewEdge edge = ViewEdge::Left;
    // World units from that edge inward to the holder.
    float inset = 1.0f;
    // The view must reach at least this far from its centre on that side for the children to show.
    float minRoom = 0.0f;

protected:
    void on_frame() override;

private:
    void Follow(const engine::Bounds2& view);

    engine::Bounds2 placed_for_{};
    bool placed_ = false;
};

}  // namespace tapland
