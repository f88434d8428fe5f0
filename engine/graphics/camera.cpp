/*
 * Converts screen pixels to world units and back through a viewport that runs from 0 to 1,
 * starting at the bottom left. The world side comes from world_view(), worked out afresh from the
 * object's position, the screen size and the half height, so nothing needs updating after a
 * resize.
 */
#include "engine/graphics/camera.h"

#include <algorithm>

#include "engine/graphics/draw_stage.h"
#include "engine/graphics/graphics_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Camera::on_enabled() { graphics_host(*this).drawing().add_camera(*this); }

void Camera::on_disabled() { graphics_host(*this).drawing().remove_camera(*this); }

Vec2 Camera::screen_size() const {
    // Sizes of 0 or less become 1, so aspect() and screen_to_viewport() never divide by zero.
    Vec2 s = host().screen_size();
    return {s.x > 0 ? s.x : 1, s.y > 0 ? s.y : 1};
}

float Camera::half_height() const {
    if (!fit_) return half_height_;
    const float a = aspect();
    const float by_aspect = a < fit_->threshold ? fit_->narrow : fit_->wide;
    if (a >= 1 || fit_->portrait_half_width <= 0) return by_aspect;
    // Half width is half height times aspect, so this division gives the height that shows the
    // asked width: narrow 6, portrait half width 4 and aspect 0.5 give max(6, 8) = 8.
    return std::max(by_aspect, fit_->portrait_half_width / a);
}

// In the example of half_height() the lift is 8 - 6 = 2, which puts the bottom edge at 2 - 8 = -6
// from the object, the same as half height 6 without a lift.
float Camera::view_lift() const {
    if (!fit_ || fit_->portrait_half_width <= 0) return 0;
    const float a = aspect();
    // The ground stays at the bottom edge where a sideways screen has it; the extra height is sky.
    return half_height() - (a < fit_->threshold ? fit_->narrow : fit_->wide);
}

void Camera::set_half_height(float h) {
    half_height_ = h;
    fit_.reset();
}

void Camera::fit_to_aspect(float narrow, float wide, float threshold, float portrait_half_width) {
    fit_ = AspectFit{narrow, wide, threshold, portrait_half_width};
}

float Camera::aspect() const {
    Vec2 s = screen_size();
    return s.x / s.y;
}

Bounds2 Camera::world_view() const {
    Vec3 c = transform().position();
    c.y += view_lift();
    const float hh = half_height();
    const float hw = hh * aspect();
    return {{c.x - hw, c.y - hh}, {c.x + hw, c.y + hh}};
}

Vec3 Camera::screen_to_viewport(Vec3 screen) const {
    Vec2 s = screen_size();
    return {screen.x / s.x, screen.y / s.y, screen.z};
}

Vec3 Camera::viewport_to_world(Vec3 viewport) const {
    Bounds2 v = world_view();
    Vec3 c = transform().position();
    return {v.min.x + viewport.x * (v.max.x - v.min.x), v.min.y + viewport.y * (v.max.y - v.min.y),
            c.z + viewport.z};
}

Vec3 Camera::screen_to_world(Vec3 screen) const { return viewport_to_world(screen_to_viewport(screen)); }

// Undoes viewport_to_world(). The view's extent is the divisor, so the half height must not be 0.
Vec3 Camera::world_to_viewport(Vec3 world) const {
    Bounds2 v = world_view();
    Vec3 c = transform().position();
    return {(world.x - v.min.x) / (v.max.x - v.min.x), (world.y - v.min.y) / (v.max.y - v.min.y),
            world.z - c.z};
}

Vec3 Camera::world_to_screen(Vec3 world) const {
    Vec3 vp = world_to_viewport(world);
    Vec2 s = screen_size();
    return {vp.x * s.x, vp.y * s.y, vp.z};
}

}  // namespace engine
