#pragma once
// A paint bucket: each tap steps to the next paint colour; the first tap also throws the brush out.

#include <vector>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/base/subscription.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

namespace engine {
class SpriteRenderer;
}

namespace tapland {

class PaintBrushController;

class PaintBucketController : public engine::Component {
public:
    std::vector<engine::Color> Colors;
    // The scene's brush, inactive until thrown.
    engine::Ref<PaintBrushController> Brush;
    // Raised after each change with the bucket and the new colour.
    engine::ListenerList<PaintBucketController&, engine::Color> ColorChanged;

    // Colors[index], or white when there are none.
    engine::Color CurrentColor() const;
    engine::Color ChangeColor();
    engine::Task<> ThrowBrush();
    int ColorIndex() const { return _colorIndex; }
    PaintBrushController* BrushInstantiated() const { return _brushInstantiated.get(); }

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;

private:
    void Tint();

    engine::Ref<engine::SpriteRenderer> _bucketColorsSpriteRenderer;
    int _colorIndex = 0;
    engine::Ref<PaintBrushController> _brushInstantiated;
};

}  // namespace tapland
