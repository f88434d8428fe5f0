#pragma once
// Frame-rate display for diagnostics: a smoothed frames-per-second count in a UI text.

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_text.h"

namespace tapland {

// Moves a tenth of the way to each frame's duration, so it settles over a few dozen frames.
class PerformanceController : public engine::Component {
public:
    engine::Ref<engine::UiText> FpsText;

    // Smoothed frame time in seconds.
    float DeltaTime() const { return _deltaTime; }
    // The whole number of frames per second on show; 0 before the first frame with time.
    int ShownFps() const { return _shownFps; }

protected:
    void on_frame() override;

private:
    float _deltaTime = 0;
    int _shownFps = 0;  // the text is rebuilt only when this changes
};

}  // namespace tapland
