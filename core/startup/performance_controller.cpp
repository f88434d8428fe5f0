#include "core/startup/performance_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/runtime/engine.h"

namespace tapland {

namespace {

// Far above any display's rate; keeps a near-zero frame time from overflowing the int.
constexpr float MaxShownFps = 1'000'000.0f;

}  // namespace

void PerformanceController::on_frame() {
    _deltaTime += (engine().clock().delta_seconds() - _deltaTime) * 0.1f;
    if (!(_deltaTime > 0)) return;
    int fps = static_cast<int>(std::min(std::ceil(1.0f / _deltaTime), MaxShownFps));
    if (fps == _shownFps) return;
    _shownFps = fps;
    if (engine::UiText* text = FpsText.get()) text->set_text(std::to_string(fps));
}

}  // namespace tapland
