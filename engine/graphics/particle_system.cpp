/*
 * Simulates short-lived particles in world space and turns them into triangles for a painter.
 * advance() drives it: it ages and moves the living particles first, then walks the elapsed time
 * through the cycle, where emit_during() works out how many are due and emit_one() creates them.
 * play(), stop() and pause() only switch the state that advance() reads. draw() chooses between
 * textured quads and tinted shape meshes, both filling the same reused vertex and index buffers.
 * Colour over life is computed while drawing, from each particle's age.
 */
#include "engine/graphics/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/random.h"
#include "engine/graphics/graphics_host.h"
#include "engine/graphics/screen_map.h"
#include "engine/graphics/shape_mesh.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/graphics/world_frame.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr float gravity = 9.81f;
// Ring segments of the stand-in circle; particles are small.
constexpr int stand_in_segments = 12;

// Linear blend per channel, alpha included: t = 0 gives a and t = 1 gives b. t is not clamped.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

ShapeData stand_in_circle() { return {ShapeKind::Circle, {}, 0.1f, Color::white(), Color::white()}; }

}  // namespace

void ParticleSystem::on_enabled() {
    StageRenderer::on_enabled();
    if (play_on_awake) play();
}

// Sets the state directly instead of through stop(), so no change is noted here.
void ParticleSystem::on_disabled() {
    StageRenderer::on_disabled();
    particles_.clear();
    state_ = State::Stopped;
}

void ParticleSystem::set_material(std::string material) {
    if (material == material_) return;
    // Must come before the next line, which moves the string out of `material`.
    sprite_name_ = "particle_" + material;
    material_ = std::move(material);
    note_change("material");
}

void ParticleSystem::play() {
    // Resuming a pause carries on where it was; a stopped or finished system starts a fresh cycle.
    if (state_ == State::Paused) {
        // A system paused while Finishing goes back to Finishing. One paused while Stopped falls
        // through and starts a fresh cycle.
        state_ = before_pause_;
        if (state_ != State::Stopped) {
            note_change("play");
            return;
        }
    }
    if (state_ == State::Emitting) return;
    state_ = State::Emitting;
    note_change("play");
    cycle_ = 0;
    rate_debt_ = 0;
    // Room for a steady state, so a running system does not grow its pool.
    double steady = rate_over_time * start_lifetime + 1;
    // With rate 10, lifetime 1 s and one burst of 20 this comes to 10 + 1 + 20 = 31, then capped
    // by max_particles.
    for (const ParticleBurst& b : bursts) steady += std::max(b.count, 0);
    particles_.reserve(
        static_cast<std::size_t>(std::clamp(steady, 0.0, static_cast<double>(std::max(max_particles, 0)))));
}

// Living particles stay, and advance() goes on ageing them. Stopping a paused system also ends the
// pause, so the next play() starts from cycle time zero.
void ParticleSystem::stop() {
    if (state_ == State::Stopped) return;
    state_ = State::Stopped;
    note_change("stop");
}

void ParticleSystem::pause() {
    if (state_ == State::Paused) return;
    before_pause_ = state_;
    state_ = State::Paused;
    note_change("pause");
}

bool ParticleSystem::is_playing() const {
    return state_ == State::Emitting || (state_ == State::Finishing && !particles_.empty());
}

void ParticleSystem::emit(int count) {
    WorldFrame frame = WorldFrame::of(transform());
    for (int i = 0; i < count; ++i) emit_one(frame);
}

void ParticleSystem::emit_one(const WorldFrame& frame) {
    if (static_cast<int>(particles_.size()) >= max_particles) return;
    Vec2 up = frame.y_axis;
    float len = up.length();
    // A zero-length axis cannot be normalised, so straight up stands in for it.
    up = len > 0 ? up / len : Vec2{0, 1};
    // The spread is split evenly around up: 90 degrees gives angles from -45 to 45.
    float half = std::clamp(spread, 0.0f, 360.0f) * 0.5f;
    float angle = host().random().range(-half, half) * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(angle), s = std::sin(angle);
    Vec2 dir{up.x * c - up.y * s, up.x * s + up.y * c};
    particles_.push_back({frame.origin, dir * start_speed, 0});
}

// Covers the half-open span from..to in cycle time, so a burst lying on the border of two steps
// fires once, in the later one.
void ParticleSystem::emit_during(Micros from, Micros to) {
    WorldFrame frame = WorldFrame::of(transform());
    int count = 0;
    for (const ParticleBurst& b : bursts) {
        Micros at = seconds_to_micros(b.time);
        if (at >= from && at < to) count += std::max(b.count, 0);
    }
    // The fraction carries over between steps: at 10 per second, a 0.25 s step owes 2.5 and emits
    // 2, and the next owes 3.0 and emits 3.
    rate_debt_ += static_cast<double>(std::max(rate_over_time, 0.0f)) * static_cast<double>(to - from) / 1e6;
    // The small allowance keeps sums like ten 0.1 s steps from falling just short of a whole particle.
    double whole = std::floor(rate_debt_ + 1e-9);
    // The allowance can round up a debt just under a whole number, which would leave a tiny
    // negative rest; it is held at zero.
    rate_debt_ = std::max(rate_debt_ - whole, 0.0);
    count += static_cast<int>(whole);
    for (int i = 0; i < count; ++i) emit_one(frame);
}

void ParticleSystem::advance(Micros delta, Micros /*now*/) {
    if (state_ == State::Paused || delta <= 0) return;
    float dt = static_cast<float>(delta) / 1e6f;
    Micros life = seconds_to_micros(start_lifetime);
    Vec2 fall{0, -gravity * gravity_modifier * dt};
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += delta;
        if (p.age >= life) {
            // The last particle fills the gap and `i` stays put, so the moved one is still updated
            // in this pass. Particle order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so this step's gravity already counts in this step's
        // move.
        p.velocity += fall;
        p.position += p.velocity * dt;
        ++i;
    }
    if (state_ == State::Emitting) {
        // At least one microsecond, since a zero-length looping cycle would never use up `left`.
        Micros length = std::max<Micros>(seconds_to_micros(duration), 1);
        Micros left = delta;
        // A long delta is cut at cycle ends: 12 s from the start of a looping 5 s cycle runs as 5,
        // 5 and 2, so each cycle's bursts fire.
        while (left > 0 && state_ == State::Emitting) {
            Micros step = std::min(left, length - cycle_);
            emit_during(cycle_, cycle_ + step);
            cycle_ += step;
            left -= step;
            if (cycle_ >= length) {
                if (looping) {
                    cycle_ = 0;
                } else {
                    state_ = State::Finishing;
                }
            }
        }
    }
    // Runs after emission, so a cycle that ends with nothing alive finishes within the same
    // advance.
    if (state_ == State::Finishing && particles_.empty()) {
        state_ = State::Stopped;
        note_change("finish");
    }
}

std::vector<Vec2> ParticleSystem::burst_pairs() const {
    std::vector<Vec2> out;
    for (const ParticleBurst& b : bursts) out.push_back({b.time, static_cast<float>(b.count)});
    return out;
}

void ParticleSystem::set_burst_pairs(std::vector<Vec2> pairs) {
    bursts.clear();
    // Counts travel as floats and are rounded to the nearest whole number: 2.6 becomes 3.
    for (Vec2 p : pairs) bursts.push_back({p.x, static_cast<int>(std::lround(p.y))});
}

Bounds2 ParticleSystem::world_bounds() const {
    if (particles_.empty()) {
        Vec2 here = transform().position().xy();
        return {here, here};
    }
    Bounds2 box{particles_[0].position, particles_[0].position};
    for (const Particle& p : particles_) include(box, p.position);
    float half = start_size * 0.5f;
    box.min -= Vec2{half, half};
    // Positions are particle centres, so half a particle's size is added on each side.
    box.max += Vec2{half, half};
    return box;
}

void ParticleSystem::draw(Painter& painter, const ScreenMap& map) {
    if (particles_.empty()) return;
    const SpriteAsset* s = graphics_host(*this).sprites().find(sprite_name_);
    // Both a missing sprite and a vector shape go to draw_shapes(), which accepts null.
    if (s && s->source != SpriteSource::Shape)
        draw_quads(painter, *s, map);
    else
        draw_shapes(painter, s, map);
}

void ParticleSystem::draw_quads(Painter& painter, const SpriteAsset& texture, const ScreenMap& map) {
    // Kept at one or more because ages are divided by it.
    float life = static_cast<float>(std::max<Micros>(seconds_to_micros(start_lifetime), 1));
    float half = start_size * 0.5f;
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        Color c = mix(start_color, end_color, static_cast<float>(p.age) / life);
        int base = static_cast<int>(vertices_.size());
        // v runs down the picture, so the bottom corners take v = 1.
        vertices_.push_back({map.to_screen(p.position + Vec2{-half, -half}), {0, 1}, c});
        vertices_.push_back({map.to_screen(p.position + Vec2{half, -half}), {1, 1}, c});
        vertices_.push_back({map.to_screen(p.position + Vec2{half, half}), {1, 0}, c});
        vertices_.push_back({map.to_screen(p.position + Vec2{-half, half}), {0, 0}, c});
        // Two triangles per quad; the second particle, with base 4, gives 4 5 6 and 4 6 7.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    painter.draw_triangles(&texture, vertices_, indices_);
}

void ParticleSystem::draw_shapes(Painter& painter, const SpriteAsset* shape_sprite, const ScreenMap& map) {
    std::uint64_t generation = graphics_host(*this).sprites().generation();
    // The mesh pointer is fetched again when the sprite or the catalogue's generation changes. The
    // ready flag covers the first draw, when a null sprite would already match the initial null
    // `shape_of_`.
    if (!shape_ready_ || shape_of_ != shape_sprite || shape_generation_ != generation) {
        if (shape_sprite) {
            shape_mesh_ = &graphics_host(*this).sprites().shape_mesh(*shape_sprite, stand_in_segments);
        } else {
            // Made once: every system without a picture draws the same circle.
            static const ShapeMesh circle = [] {
                ShapeMesh mesh;
                tessellate_shape(stand_in_circle(), mesh.vertices, mesh.indices, stand_in_segments);
                return mesh;
            }();
            shape_mesh_ = &circle;
        }
        shape_of_ = shape_sprite;
        shape_generation_ = generation;
        shape_ready_ = true;
    }
    float life = static_cast<float>(std::max<Micros>(seconds_to_micros(start_lifetime), 1));
    const ShapeMesh& shape = *shape_mesh_;
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        Color c = mix(start_color, end_color, static_cast<float>(p.age) / life);
        int base = static_cast<int>(vertices_.size());
        for (const Vertex& v : shape.vertices) {
            // Shifts the unit square to be centred on the particle before scaling: at size 0.3 the
            // corner (1, 1) lands 0.15 right and up.
            Vec2 world = p.position + (v.position - Vec2{0.5f, 0.5f}) * start_size;
            vertices_.push_back({map.to_screen(world), v.uv, multiply(v.color, c)});
        }
        // Mesh indices count from zero, so each copy is offset by the vertices already in the
        // buffer.
        for (int index : shape.indices) indices_.push_back(base + index);
    }
    painter.draw_triangles(nullptr, vertices_, indices_);
}

}  // namespace engine
