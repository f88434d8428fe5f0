/*
 * Records where an object has been and turns those points into a tapering, colour-blended strip.
 * Advancing sets the clock, expires old points and may append a new one; drawing then derives each
 * point's age from that same clock. Points stay ordered oldest first, which expiry and the strip's
 * construction both rely on.
 */
#include "engine/graphics/trail_renderer.h"

#include <algorithm>

#include "engine/graphics/screen_map.h"
#include "engine/graphics/world_frame.h"
#include "engine/scene/transform.h"

namespace engine {

void TrailRenderer::drop_oldest(std::size_t count) {
    // Capping the count makes a request for more points than exist empty the trail.
    points_.erase(points_.begin(),
                  points_.begin() + static_cast<std::ptrdiff_t>(std::min(count, points_.size())));
}
namespace {

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void TrailRenderer::on_enabled() {
    // A trail switched back on starts where the object is, not where it was when switched off.
    points_.clear();
    // This override replaces the base version, so registration with the draw stage must be
    // requested explicitly.
    StageRenderer::on_enabled();
}

void TrailRenderer::advance(Micros /*delta*/, Micros now) {
    now_ = now;
    Micros life = seconds_to_micros(time);
    // Stamps rise along the list, so the first live point ends the expired run. A point whose age
    // equals the lifetime is already expired.
    auto expired = std::find_if(points_.begin(), points_.end(),
                                [&](const TrailPoint& p) { return now - p.stamp < life; });
    points_.erase(points_.begin(), expired);
    // Expiry comes first, so a trail that stops emitting still runs out.
    if (!emitting) return;
    Vec2 here = transform().position().xy();
    if (points_.empty() || (here - points_.back().position).length() >= min_vertex_distance)
        points_.push_back({here, now});
}

Bounds2 TrailRenderer::world_bounds() const {
    Vec2 here = transform().position().xy();
    Bounds2 box{here, here};
    // The wider end is used as margin because every point's width lies between the two.
    float half = std::max(start_width, end_width) * 0.5f;
    for (const TrailPoint& p : points_) include(box, p.position);
    box.min -= Vec2{half, half};
    box.max += Vec2{half, half};
    return box;
}

void TrailRenderer::draw(Painter& painter, const ScreenMap& map) {
    if (points_.size() < 2) return;
    float life = static_cast<float>(seconds_to_micros(time));
    vertices_.clear();
    indices_.clear();
    int n = static_cast<int>(points_.size());
    for (int i = 0; i < n; ++i) {
        // The side direction at a point: across the segment, averaged with its neighbours'.
        Vec2 ahead = points_[std::min(i + 1, n - 1)].position;
        Vec2 behind = points_[std::max(i - 1, 0)].position;
        Vec2 along = ahead - behind;
        float len = along.length();
        // A quarter turn of the direction: along (2, 0) gives side (0, 1). Coinciding neighbours
        // have no direction, so a fixed one avoids dividing by zero.
        Vec2 side = len > 0 ? Vec2{-along.y / len, along.x / len} : Vec2{0, 1};
        // 0 for the newest point, 1 for one about to expire.
        float age =
            life > 0 ? std::clamp(static_cast<float>(now_ - points_[i].stamp) / life, 0.0f, 1.0f) : 1.0f;
        float half = (start_width + (end_width - start_width) * age) * 0.5f;
        Color c = mix(start_color, end_color, age);
        float v = static_cast<float>(i) / static_cast<float>(n - 1);
        vertices_.push_back({map.to_screen(points_[i].position + side * half), {v, 0}, c});
        vertices_.push_back({map.to_screen(points_[i].position - side * half), {v, 1}, c});
        if (i > 0) {
            // Each point adds two vertices. For i = 1, a is 0 and the quad becomes triangles 0, 1,
            // 2 and 1, 3, 2.
            int a = 2 * (i - 1);
            indices_.insert(indices_.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    painter.draw_triangles(nullptr, vertices_, indices_);
}

}  // namespace engine
