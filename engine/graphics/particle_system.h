#pragma once
// Small sprites emitted from the object's position and simulated in world space: a constant rate
// and timed bursts per cycle, constant lifetime, speed, gravity, size and a colour over life.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/block_pool.h"
#include "engine/graphics/painter.h"
#include "engine/graphics/shape_mesh.h"
#include "engine/graphics/stage_renderer.h"

namespace engine {

struct SpriteAsset;
struct WorldFrame;

// `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

struct Particle {
    Vec2 position;
    Vec2 velocity;
    Micros age = 0;
};

// After stop() or the end of a non-looping cycle nothing new is emitted and the living particles
// finish their lives. is_playing() holds while emitting, and after a non-looping cycle's end while
// its particles live; not after stop(). A paused system keeps its particles frozen. Enabling plays
// when play_on_awake; disabling drops the particles. The picture is the catalogue sprite
// "particle_<material>" (a small circle when absent). Particles emitted during an advance start at
// age zero at its end; one lives for the advances that sum to start_lifetime.
class ParticleSystem : public StageRenderer {
public:
    bool play_on_awake = true;
    bool looping = true;
    float duration = 5.0f;         // seconds per cycle
    float start_lifetime = 1.0f;   // seconds
    float rate_over_time = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    float start_speed = 2.0f;       // world units per second
    float spread = 360.0f;          // degrees of directions around the object's up
    float gravity_modifier = 0.0f;  // times 9.81 downwards
    float start_size = 0.3f;        // world units
    Color start_color = Color::white();
    Color end_color = Color::white();
    int max_particles = 1000;  // living at once; emission beyond it is dropped

    void play();
    void stop();
    void pause();
    // Drops the living particles.
    void clear() { particles_.clear(); }
    // Emits `count` particles now, whatever the state (up to max_particles living).
    void emit(int count);
    bool is_playing() const;
    bool is_paused() const { return state_ == State::Paused; }
    bool is_emitting() const { return state_ == State::Emitting; }

    const std::string& material() const { return material_; }
    void set_material(std::string material);
    const std::string& material_sprite() const { return sprite_name_; }

    std::size_t particle_count() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float cycle_time() const { return static_cast<float>(cycle_) / 1e6f; }

    // Bursts as [time, count] pairs, the content form.
    std::vector<Vec2> burst_pairs() const;
    void set_burst_pairs(std::vector<Vec2> pairs);

    Bounds2 world_bounds() const override;
    void draw(Painter& painter, const ScreenMap& map) override;
    void advance(Micros delta, Micros now) override;

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    enum class State { Stopped, Emitting, Finishing, Paused };
    void emit_one(const WorldFrame& frame);
    void emit_during(Micros from, Micros to);
    void draw_quads(Painter& painter, const SpriteAsset& texture, const ScreenMap& map);
    void draw_shapes(Painter& painter, const SpriteAsset* shape_sprite, const ScreenMap& map);

    State state_ = State::Stopped;
    State before_pause_ = State::Stopped;
    Micros cycle_ = 0;      // time into the cycle
    double rate_debt_ = 0;  // fractional particles owed by the rate
    std::string material_ = "bubbles";
    std::string sprite_name_ = "particle_bubbles";
    std::vector<Particle> particles_;
    // Recycled blocks: effects made and dropped under touch reuse each other's storage.
    std::vector<Vertex, detail::RecyclingAllocator<Vertex>> vertices_;
    std::vector<int, detail::RecyclingAllocator<int>> indices_;
    // The picture's shape (or the stand-in circle) in its unit square, shared, kept until it changes.
    const ShapeMesh* shape_mesh_ = nullptr;
    const SpriteAsset* shape_of_ = nullptr;
    std::uint64_t shape_generation_ = 0;
    bool shape_ready_ = false;
};

}  // namespace engine
