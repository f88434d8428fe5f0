#pragma once
// Frame-rate display for diagnostics: a smoothed frames-per-second count in a UI text, and with
// ShowFrameStages while the engine's frame stats run (--stats) each stage's recent median and p99.

#include <cstdint>

#include "engine/base/clock.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_text.h"

namespace tapland {

// Moves a tenth of the way to each frame's duration, so it settles over a few dozen frames.
class PerformanceController : public engine::Component {
public:
    engine::Ref<engine::UiText> FpsText;
    // Also show the frame stages (set in the window's stats display; off in scenes).
    bool ShowFrameStages = false;

    // Smoothed frame time in seconds.
    float DeltaTime() const { return _deltaTime; }
    // The whole number of frames per second on show; 0 before the first frame with time.
    int ShownFps() const { return _shownFps; }

    // Engine time between two refreshes of the stage figures, which rebuild the whole text.
    static constexpr engine::Micros StagesRefresh = 500'000;

protected:
    void on_frame() override;

private:
    void ShowStages(engine::UiText& text);

    float _deltaTime = 0;
    int _shownFps = 0;  // the text is rebuilt only when this changes
    engine::Micros _stagesShownAt = -StagesRefresh;
};

}  // namespace tapland
