#pragma once
// A renderer the draw stage draws: it registers while enabled and draws itself through a painter.

#include <cstddef>

#include "engine/base/clock.h"
#include "engine/graphics/renderer.h"

namespace engine {

class Painter;
class DrawStage;
struct ScreenMap;

class StageRenderer : public Renderer {
public:
    // Draws in screen pixels through `map`; called only when the bounds meet the view.
    virtual void draw(Painter& painter, const ScreenMap& map) = 0;
    // Moves what lives between frames (particles, trail points); `now` is the stage's time after it.
    virtual void advance(Micros /*delta*/, Micros /*now*/) {}

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    friend class DrawStage;
    // Its place in the stage's list while registered, so joining and leaving cost the same at any size.
    std::size_t stage_slot_ = static_cast<std::size_t>(-1);
};

}  // namespace engine
