/*
 * Makes a picture wobble by letting small physics bodies on springs carry its outline. On the
 * first frame build() creates the centre, the rim bodies and their springs, and build_mesh() then
 * works out how strongly each rim body pulls on each drawn point. After that follow_points() moves
 * the object to the centre every frame and blends the rim bodies' displacements into the drawn
 * ring. points_, rest_local_, angles_ and displacement_ share one order, round the ring; slot_of_
 * translates a public point number into it.
 */
#include "engine/softbody/soft_body.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graphics/graphics_host.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/spring_joint.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

constexpr float two_pi = 2 * std::numbers::pi_v<float>;

// fmod keeps the sign of its input, so a negative remainder gets a full turn added: -90 degrees
// comes back as 270.
float wrap_angle(float radians) {
    float a = std::fmod(radians, two_pi);
    return a < 0 ? a + two_pi : a;
}

// How much a rim point `away` radians round the ring moves a drawn point: a bell a little wider
// than the gap between rim points, so the edge bends in curves, not corners.
float influence(float away, float span) {
    // The weight is 1 at the rim point itself, about 0.78 halfway to the next one, 0.31 at the
    // next one and zero from 1.6 gaps on.
    float x = std::abs(away) / (1.6f * span);
    if (x >= 1) return 0;
    float c = std::cos(x * std::numbers::pi_v<float> / 2);
    return c * c;
}

// Where a ray from the origin at `angle` leaves the rectangle [lo, hi] (which holds the origin).
Vec2 rectangle_edge(float angle, Vec2 lo, Vec2 hi) {
    Vec2 dir{std::cos(angle), std::sin(angle)};
    float t = 1e9f;
    // Each side the ray heads for gives a distance, and the nearest wins: at 45 degrees in a
    // rectangle reaching 1.25 right and 0.875 up, the top is met at 1.24, before the right side at
    // 1.77. An axis the ray hardly moves along is left out, which avoids dividing by almost zero.
    if (dir.x > 1e-6f) t = std::min(t, hi.x / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, lo.x / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, hi.y / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, lo.y / dir.y);
    // With the origin outside the rectangle a distance can be negative; the clamp then leaves the
    // point on the origin.
    return dir * std::max(t, 0.0f);
}

Body2D& add_point_body(SceneObject& object, BodyType type) {
    auto& body = object.add_component<Body2D>();
    body.set_type(type);
    body.set_gravity_scale(0);
    body.set_fixed_rotation(true);
    return body;
}

}  // namespace

std::string SoftBody::central_point_name(std::string_view owner) {
    return std::string(owner) + " Central Ref Point";
}

std::string SoftBody::point_name(std::string_view owner, int index) {
    return std::string(owner) + " Ref Point " + std::to_string(index);
}

Body2D* SoftBody::point(int index) const {
    // Before build() the slot table is empty, so every index gives null.
    if (index < 0 || index >= static_cast<int>(slot_of_.size())) return nullptr;
    return points_[static_cast<std::size_t>(slot_of_[static_cast<std::size_t>(index)])].get();
}

Vec2 SoftBody::rest_offset(int index) const {
    if (index < 0 || index >= static_cast<int>(slot_of_.size())) return {};
    Vec2 local = rest_local_[static_cast<std::size_t>(slot_of_[static_cast<std::size_t>(index)])];
    return {local.x * scale_.x, local.y * scale_.y};
}

void SoftBody::on_first_frame() {
    build();
    follow_points();
}

void SoftBody::on_frame() { follow_points(); }

void SoftBody::on_enabled() {
    if (built_) set_points_active(true);
}

void SoftBody::on_disabled() {
    if (built_) set_points_active(false);
}

void SoftBody::on_destroyed() {
    // The points are root objects, not children, so they have to be destroyed here along with
    // their owner. Each handle is tested because a point may already be gone.
    SceneHost& e = host();
    if (Body2D* c = central_.get()) e.destroy(c->object());
    for (const Ref<Body2D>& p : points_)
        if (Body2D* b = p.get()) e.destroy(b->object());
    points_.clear();
    central_ = nullptr;
}

void SoftBody::set_points_active(bool active) {
    if (Body2D* c = central_.get()) c->object().set_active(active);
    for (const Ref<Body2D>& p : points_)
        if (Body2D* b = p.get()) b->object().set_active(active);
}

void SoftBody::build() {
    if (built_) return;
    built_ = true;
    // Fewer than three points would enclose no area, and build_mesh() reads angles_[0].
    const int n = std::max(point_count, 3);
    Vec3 world_scale = transform().world_scale();
    // follow_points() divides by this scale, so a zero axis counts as 1, and a mirrored axis loses
    // its sign.
    scale_ = {std::abs(world_scale.x) > 1e-6f ? std::abs(world_scale.x) : 1.0f,
              std::abs(world_scale.y) > 1e-6f ? std::abs(world_scale.y) : 1.0f};
    Vec3 at = transform().position();
    Scene& scene = object().scene();
    const std::string& name = object().name();

    SceneObject& centre = scene.create_object(central_point_name(name));
    centre.transform().set_position(at);
    central_ = add_point_body(centre, BodyType::Kinematic);

    points_.clear();
    rest_local_.clear();
    angles_.clear();
    slot_of_.assign(static_cast<std::size_t>(n), 0);
    const bool pairs = opposite_pairs && n % 2 == 0;
    // In pairs, even numbers fill the first half of the ring and odd ones the place opposite: with
    // 8 points, numbers 0 to 7 take places 0, 4, 1, 5, 2, 6, 3, 7.
    for (int k = 0; k < n; ++k) {
        if (pairs)
            slot_of_[static_cast<std::size_t>(k)] = k % 2 == 0 ? k / 2 : k / 2 + n / 2;
        else
            slot_of_[static_cast<std::size_t>(k)] = k;
    }
    // The inverse of slot_of_: bodies are made in ring order, but each object's name carries its
    // public number.
    std::vector<int> number_of(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        number_of[static_cast<std::size_t>(slot_of_[static_cast<std::size_t>(k)])] = k;
    for (int i = 0; i < n; ++i) {
        float angle = (first_point_angle + 360.0f * static_cast<float>(i) / static_cast<float>(n)) *
                      std::numbers::pi_v<float> / 180.0f;
        Vec2 local{std::cos(angle) * point_radius.x, std::sin(angle) * point_radius.y};
        rest_local_.push_back(local);
        angles_.push_back(angle);
        Vec2 offset{local.x * scale_.x, local.y * scale_.y};
        SceneObject& rim = scene.create_object(point_name(name, number_of[static_cast<std::size_t>(i)]));
        rim.transform().set_position({at.x + offset.x, at.y + offset.y, at.z});
        Body2D& body = add_point_body(rim, BodyType::Dynamic);
        body.set_mass(point_mass);
        body.set_linear_drag(point_drag);
        points_.push_back(body);

        // A spring of no length to the rest place on the centre keeps the shape and its turn.
        auto& home = rim.add_component<SpringJoint>();
        // Anchor and length are set by hand, so the point is drawn to `offset` beside the centre
        // and not to the centre itself.
        home.set_auto_configure_connected_anchor(false);
        home.set_auto_configure_distance(false);
        home.set_distance(0);
        home.set_frequency(frequency);
        home.set_damping_ratio(damping_ratio);
        home.set_connected_anchor(offset);
        home.set_connected_body(central_.get());
    }
    // This needs a second pass because each spring ties a body to the next one, which must exist
    // by then; the modulo joins the last to the first.
    if (ring_frequency > 0) {
        for (int i = 0; i < n; ++i) {
            SceneObject& rim = points_[static_cast<std::size_t>(i)]->object();
            auto& ring = rim.add_component<SpringJoint>();
            ring.set_auto_configure_connected_anchor(false);
            ring.set_connected_anchor({});
            ring.set_frequency(ring_frequency);
            ring.set_damping_ratio(ring_damping_ratio);
            ring.set_connected_body(points_[static_cast<std::size_t>((i + 1) % n)].get());
        }
    }
    displacement_.assign(static_cast<std::size_t>(n), Vec2{});
    if (auto* mesh = object().get_component<MeshRenderer>()) build_mesh(*mesh);
}

void SoftBody::build_mesh(MeshRenderer& mesh) {
    mesh_ = mesh;
    // The ring runs round the sprite's rectangle, so the whole picture is drawn and its own
    // transparent edge gives the outline.
    const SpriteAsset* sprite =
        mesh.sprite().empty() ? nullptr : graphics_host(*this).sprites().find(mesh.sprite().name);
    // Without a sprite the rectangle reaches a quarter beyond the rim points on each side: a
    // radius of 1 gives -1.25 to 1.25.
    Vec2 size = sprite ? sprite->size : point_radius * 2.5f;
    Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
    Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
    Vec2 hi{(1 - pivot.x) * size.x, (1 - pivot.y) * size.y};

    const int n = static_cast<int>(angles_.size());
    const int m = std::max(mesh_points, n);
    mesh_map_.clear();
    ring_.clear();
    weights_.clear();
    const float span = two_pi / static_cast<float>(n);
    for (int k = 0; k < m; ++k) {
        float angle = angles_[0] + two_pi * static_cast<float>(k) / static_cast<float>(m);
        MeshPoint p;
        p.rest = rectangle_edge(angle, lo, hi);
        const std::size_t first = weights_.size();
        float total = 0;
        for (int j = 0; j < n; ++j) {
            // The shortest signed way round, so points on either side of the wrap still count as
            // neighbours: a difference of 350 degrees becomes -10.
            float away =
                wrap_angle(angle - angles_[static_cast<std::size_t>(j)] + std::numbers::pi_v<float>) -
                std::numbers::pi_v<float>;
            float w = influence(away, span);
            weights_.push_back(w);
            total += w;
        }
        float rim = 0;
        for (int j = 0; j < n; ++j) {
            // Dividing by the total makes the weights sum to 1. With 8 rim points, a drawn point
            // at the angle of one of them takes about 0.62 from it and 0.19 from each neighbour.
            float& w = weights_[first + static_cast<std::size_t>(j)];
            w = total > 0 ? w / total : 0;
            rim += w * rest_local_[static_cast<std::size_t>(j)].length();
        }
        // Drawn points further out than the rim move proportionally more: one resting at 1.25
        // against a weighted rim distance of 1 moves 0.125 when its rim points move 0.1.
        p.reach = rim > 1e-6f ? p.rest.length() / rim : 1.0f;
        mesh_map_.push_back(p);
        ring_.push_back(p.rest);
    }
    mesh.set_rest_shape({0, 0}, ring_);
}

void SoftBody::follow_points() {
    Body2D* centre = central_.get();
    if (!centre) return;
    Vec2 c = centre->position();
    Transform& t = transform();
    Vec3 at = t.position();
    if (at.x != c.x || at.y != c.y) t.set_position({c.x, c.y, at.z});

    MeshRenderer* mesh = mesh_.get();
    if (!mesh || mesh_map_.empty()) return;
    const std::size_t n = points_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Body2D* p = points_[i].get();
        if (!p) {
            // A lost body counts as resting, which keeps its column so the weights still line up.
            displacement_[i] = {};
            continue;
        }
        Vec2 offset = p->position() - c;
        // Back to local units before comparing: at a build scale of 2, a point resting at 1 and
        // now 2.5 world units from the centre is displaced by 1.25 - 1 = 0.25.
        displacement_[i] = Vec2{offset.x / scale_.x, offset.y / scale_.y} - rest_local_[i];
    }
    // The weights lie row after row, one row per drawn point, so this pointer runs on through both
    // loops and is never set back. It relies on build_mesh() having stored them in the same order.
    const float* w = weights_.data();
    for (std::size_t k = 0; k < mesh_map_.size(); ++k) {
        Vec2 moved{};
        for (std::size_t j = 0; j < n; ++j, ++w) moved += displacement_[j] * *w;
        ring_[k] = mesh_map_[k].rest + moved * mesh_map_[k].reach;
    }
    mesh->set_points(ring_);
}

}  // namespace engine
