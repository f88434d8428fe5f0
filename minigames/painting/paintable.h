#pragma once
// A surface a finger paints on: every swipe movement over it leaves one dot of BrushColor. With a
// PaintLayer on the same object the dots are stamped into it (one picture however many there are);
// without one each dot is a copy of the Brush template under the surface.

#include <optional>

#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

namespace engine {
class PaintLayer;
}

namespace tapland {

class Paintable : public engine::Component {
public:
    engine::TemplateRef Brush;
    engine::Color BrushColor = engine::Color::white();
    int BrushSortingOrder = 0;
    float BrushSize = 0.1f;

    // Dots left so far.
    long Dots() const { return _dots; }
    void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;

private:
    // The dot's radius in world units: half the Brush picture's larger side at BrushSize.
    float DotRadius();

    engine::Ref<engine::PaintLayer> _layer;
    std::optional<float> _dotRadius;
    long _dots = 0;
};

}  // namespace tapland
