#pragma once
// A ribbon behind a moving object: its world positions over the last `time` seconds, as a strip
// that narrows and fades from the newest point (start) to the oldest (end).

#include <vector>

#include "engine/graphics/painter.h"
#include "engine/graphics/stage_renderer.h"

namespace engine {

struct TrailPoint {
    Vec2 position;
    Micros stamp;  // draw-stage time when recorded
};

class TrailRenderer : public StageRenderer {
public:
    // While emitting, every advance records the position once it has moved min_vertex_distance.
    bool emitting = true;
    float time = 1.0f;  // seconds a point lives
    float min_vertex_distance = 0.1f;
    Color start_color = Color::white();
    Color end_color{1, 1, 1, 0};
    float start_width = 0.2f;
    float end_width = 0.0f;

    // Drops every point.
    void clear() { points_.clear(); }
    const std::vector<TrailPoint>& trail_points() const { return points_; }
    // Drops the `count` oldest points (a painter that keeps them elsewhere, baked).
    void drop_oldest(std::size_t count);

    Bounds2 world_bounds() const override;
    void draw(Painter& painter, const ScreenMap& map) override;
    void advance(Micros delta, Micros now) override;

protected:
    void on_enabled() override;

private:
    std::vector<TrailPoint> points_;  // oldest first
    Micros now_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
