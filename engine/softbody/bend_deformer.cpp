#include "engine/softbody/bend_deformer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/graphics/graphics_host.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

constexpr float degrees = std::numbers::pi_v<float> / 180;
constexpr int most_bones = 16;
// The spring is stepped at least this often, so a long frame does not blow it up.
constexpr float longest_step = 1.0f / 120;

// Adds the points from `a` toward `b`, `count` of them, `a` included and `b` left for the next edge.
void add_edge(std::vector<Vec2>& ring, Vec2 a, Vec2 b, int count) {
    for (int i = 0; i < count; ++i)
        ring.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(count)));
}

// A spring of `frequency` Hz and `ratio` damping pulling `value` toward `goal` for `dt` seconds.
void spring_step(float& value, float& speed, float goal, float frequency, float ratio, float dt) {
    const float omega = 2 * std::numbers::pi_v<float> * frequency;
    speed += (omega * omega * (goal - value) - 2 * ratio * omega * speed) * dt;
    value += speed * dt;
}

}  // namespace

Vec2 BendDeformer::bent(Vec2 rest) const {
    const float height = rest.y - base_.y;
    if (height <= 0 || length_ <= 0) return rest;
    const int n = std::clamp(bones, 1, most_bones);
    const float u = height / length_;
    const float bone = length_ * stretch_ / static_cast<float>(n);
    // Walk the chain to the bone that holds the point; bone k leans (k + 0.5) / n of the bend.
    Vec2 joint = base_;
    const float along = std::min(u, 1.0f) * static_cast<float>(n);
    const int k = std::min(static_cast<int>(along), n - 1);
    for (int i = 0; i < k; ++i) {
        const float a = bend_ * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        joint += Vec2{std::sin(a), std::cos(a)} * bone;
    }
    const float a = bend_ * (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
    // Beyond the tip the last bone carries on straight.
    const float t =
        u > 1 ? static_cast<float>(n - k) + (u - 1) * static_cast<float>(n) : along - static_cast<float>(k);
    Vec2 centre = joint + Vec2{std::sin(a), std::cos(a)} * (bone * t);
    // Across the chain the picture turns smoothly with the height, so the sides show no creases.
    const float turn = bend_ * std::min(u, 1.0f);
    const float across = rest.x - base_.x;
    return centre + Vec2{std::cos(turn), -std::sin(turn)} * across;
}

void BendDeformer::on_first_frame() {
    if (auto* mesh = object().get_component<MeshRenderer>()) build(*mesh);
    Vec2 at;
    if (target_local(at)) target_rest_ = at;
    riders_.clear();
    for (const Ref<SceneObject>& rider : carry)
        if (SceneObject* o = rider.get()) {
            Vec3 local = transform().inverse_transform_point(o->transform().position());
            riders_.push_back({rider, {local.x, local.y}});
        }
    built_ = true;
    apply();
}

void BendDeformer::build(MeshRenderer& mesh) {
    mesh_ = mesh;
    const SpriteAsset* sprite =
        mesh.sprite().empty() ? nullptr : graphics_host(*this).sprites().find(mesh.sprite().name);
    const Vec2 size = sprite ? sprite->size : Vec2{1, 1};
    const Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
    const Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
    const Vec2 hi{(1 - pivot.x) * size.x, (1 - pivot.y) * size.y};
    const float share = std::clamp(fixed_share, 0.0f, 0.95f);
    base_ = {0, lo.y + share * size.y};
    length_ = hi.y - base_.y;

    const int side = std::max(side_points, 2);
    const int cross = std::max(2, side / 4);
    rest_ring_.clear();
    add_edge(rest_ring_, lo, {hi.x, lo.y}, cross);
    add_edge(rest_ring_, {hi.x, lo.y}, hi, side);
    add_edge(rest_ring_, hi, {lo.x, hi.y}, cross);
    add_edge(rest_ring_, {lo.x, hi.y}, lo, side);
    ring_ = rest_ring_;
    center_rest_ = (lo + hi) * 0.5f;
    mesh.set_rest_shape(center_rest_, rest_ring_);
}

bool BendDeformer::target_local(Vec2& out) const {
    const SceneObject* t = target.get();
    if (!t) return false;
    Vec3 local = transform().inverse_transform_point(t->transform().position());
    out = {local.x, local.y};
    return true;
}

void BendDeformer::on_frame() {
    if (!built_) return;
    follow(host().clock().delta_seconds());
    apply();
}

void BendDeformer::follow(float dt) {
    Vec2 now;
    if (!target_local(now)) {
        if (!warned_) {
            warned_ = true;
            host().log().warning("BendDeformer on '" + object().name() +
                                 "': no target, the picture stays straight");
        }
        goal_bend_ = 0;
        goal_stretch_ = 1;
    } else {
        // The chord from the base to the tip of an even bend leans half the bend, so the bend that
        // points the chain at the target is twice the target's turn about the base.
        const Vec2 from = target_rest_ - base_;
        const Vec2 to = now - base_;
        const float rest_length = from.length();
        if (rest_length > 1e-4f && to.length() > 1e-4f) {
            const float turn = std::atan2(from.y, from.x) - std::atan2(to.y, to.x);
            const float wrapped = std::remainder(turn, 2 * std::numbers::pi_v<float>);
            const float limit = std::max(max_angle, 0.0f) * degrees;
            goal_bend_ = std::clamp(2 * wrapped, -limit, limit);
            const float give = std::clamp(max_stretch, 0.0f, 0.9f);
            goal_stretch_ = std::clamp(to.length() / rest_length, 1 - give, 1 + give);
        }
    }
    if (frequency <= 0 || dt <= 0) {
        if (frequency <= 0) {
            bend_ = goal_bend_;
            stretch_ = goal_stretch_;
            bend_speed_ = stretch_speed_ = 0;
        }
        return;
    }
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / longest_step)));
    const float step = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        spring_step(bend_, bend_speed_, goal_bend_, frequency, damping_ratio, step);
        spring_step(stretch_, stretch_speed_, goal_stretch_, frequency, damping_ratio, step);
    }
}

void BendDeformer::apply() {
    if (MeshRenderer* mesh = mesh_.get()) {
        for (std::size_t i = 0; i < rest_ring_.size(); ++i) ring_[i] = bent(rest_ring_[i]);
        mesh->set_points(ring_);
        mesh->set_center(bent(center_rest_));
    }
    for (const Rider& rider : riders_)
        if (SceneObject* o = rider.object.get()) {
            const Vec2 at = bent(rider.rest);
            const float z = o->transform().position().z;
            Vec3 world = transform().transform_point({at.x, at.y, 0});
            o->transform().set_position({world.x, world.y, z});
        }
}

}  // namespace engine
