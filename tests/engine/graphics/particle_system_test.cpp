/*
 * Checks emission, ageing, playback control and drawing of a particle system. Most tests configure
 * a system right after creating it, then pass time in chosen steps and count the living particles.
 * Time drives both the emission cycle and the ages, so an expected count follows from which bursts
 * and rate emissions fell due and which particles have outlived their lifetime. A particle emitted
 * during a step starts ageing with the next one, which shifts deaths one step later than the burst
 * times suggest.
 */
#include "engine/graphics/particle_system.h"

#include "engine/scene/scene_object.h"

#include "tests/engine/graphics/drawing_fixture.h"

namespace {

using engine::millis;
using engine::PaintCall;
using engine::ParticleSystem;

class ParticleSystemTest : public graphics_test::DrawingTest {
protected:
    // A system with no steady rate; tests add what they need. It starts playing as it is enabled.
    ParticleSystem& make(engine::Vec3 position = {}) {
        auto& ps = sim_.make_object("Sparkles", position).add_component<ParticleSystem>();
        ps.rate_over_time = 0;
        return ps;
    }
    // Hands the whole span to the stage in one call, so the tests choose the step size:
    // advance(2500) is a single long step, not many frames.
    void advance(std::int64_t ms) { stage().advance(millis(ms)); }
};

TEST_F(ParticleSystemTest, BurstsFireOnceAtTheirTimeAndParticlesLiveTheirLifetime) {
    ParticleSystem& ps = make();
    ps.looping = false;
    ps.duration = 1;
    ps.start_lifetime = 0.75f;
    ps.bursts = {{0, 30}, {0.5f, 10}};
    ASSERT_TRUE(ps.is_playing());

    struct Step {
        std::size_t alive;
        bool playing;
    };
    // Each step is 250 ms: the first burst at 0, the second at 0.5 s, then each lives 0.75 s.
    const Step steps[] = {{30, true}, {30, true}, {40, true}, {10, true}, {10, true}, {0, false}};
    // A burst due exactly at the end of a step waits for the next, so the one at 0.5 s shows up
    // after step 3, giving 30 + 10. The first 30 have age 0 after step 1 and reach 0.75 s in step
    // 4. The cycle ends at 1 s, yet is_playing() stays true until the last 10 die in step 6.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        advance(250);
        EXPECT_EQ(ps.particle_count(), steps[i].alive) << "after step " << i + 1;
        EXPECT_EQ(ps.is_playing(), steps[i].playing) << "after step " << i + 1;
    }
    advance(5000);
    EXPECT_EQ(ps.particle_count(), 0u);
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEveryCycleEvenWithinOneLongStep) {
    ParticleSystem& ps = make();
    ps.duration = 1;
    // Long enough that nothing dies, so the count is the total emitted.
    ps.start_lifetime = 100;
    ps.bursts = {{0, 5}};
    advance(2500);  // cycles starting at 0, 1 and 2 s
    EXPECT_EQ(ps.particle_count(), 15u);
    EXPECT_TRUE(ps.is_playing());
    // 2.5 s less two whole cycles of 1 s leaves 0.5 s.
    EXPECT_FLOAT_EQ(ps.cycle_time(), 0.5f);
}

TEST_F(ParticleSystemTest, RateEmitsWholeParticlesOverExactSteps) {
    ParticleSystem& ps = make();
    ps.rate_over_time = 10;
    ps.start_lifetime = 100;
    for (int i = 0; i < 10; ++i) advance(100);
    EXPECT_EQ(ps.particle_count(), 10u);
    // Ten per second over 50 ms is half a particle; it is carried over, and the next 50 ms
    // completes number 11.
    advance(50);
    EXPECT_EQ(ps.particle_count(), 10u);
    advance(50);
    EXPECT_EQ(ps.particle_count(), 11u);
}

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumesTheSameCycle) {
    ParticleSystem& ps = make();
    ps.bursts = {{0, 3}};
    ps.start_lifetime = 1;
    advance(500);
    ps.pause();
    EXPECT_FALSE(ps.is_playing());
    EXPECT_TRUE(ps.is_paused());
    // A copy, since the ages and positions are compared after more time has passed.
    std::vector<engine::Particle> before = ps.particles();
    advance(5000);
    ASSERT_EQ(ps.particle_count(), 3u);
    EXPECT_EQ(ps.particles()[0].age, before[0].age);
    EXPECT_EQ(ps.particles()[0].position, before[0].position);
    ps.play();
    EXPECT_TRUE(ps.is_playing());
    // A restarted cycle would fire the burst again and give 6 here.
    advance(500);  // the cycle goes on from 0.5 s, so the 0 s burst does not fire again
    EXPECT_EQ(ps.particle_count(), 3u);
    // The particles had age 0 when paused, so these two half seconds bring them to their lifetime
    // of 1 s.
    advance(500);
    EXPECT_EQ(ps.particle_count(), 0u);
}

TEST_F(ParticleSystemTest, PlayAfterAOneShotCycleFiresItAgain) {
    ParticleSystem& ps = make();
    ps.looping = false;
    ps.duration = 0.5f;
    ps.start_lifetime = 2;
    ps.bursts = {{0, 4}};
    advance(500);
    // The one-shot cycle is over at 0.5 s, but its particles live for 2 s and keep the system
    // playing.
    ASSERT_EQ(ps.particle_count(), 4u);
    ps.pause();
    ps.play();  // resumes the finished cycle: nothing new
    advance(100);
    EXPECT_EQ(ps.particle_count(), 4u);
    EXPECT_TRUE(ps.is_playing());
    ps.play();  // the cycle had ended: a fresh one
    advance(100);
    EXPECT_EQ(ps.particle_count(), 8u);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndPlayStartsAFreshCycle) {
    ParticleSystem& ps = make();
    ps.bursts = {{0, 4}};
    ps.rate_over_time = 10;
    ps.start_lifetime = 0.5f;
    advance(100);
    // Four from the burst and one from the rate, 10 per second for 0.1 s.
    EXPECT_EQ(ps.particle_count(), 5u);
    ps.stop();
    EXPECT_FALSE(ps.is_playing());
    // Ages reach 0.4 s here, short of the 0.5 s lifetime; the next 100 ms ends them.
    advance(400);
    EXPECT_EQ(ps.particle_count(), 5u) << "living particles finish their lives";
    advance(100);
    EXPECT_EQ(ps.particle_count(), 0u);
    ps.play();
    advance(100);
    EXPECT_EQ(ps.particle_count(), 5u);
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlay) {
    auto& o = sim_.make_object("Quiet");
    // Adding the component to an active object would start it at once, so the object stays
    // inactive until play_on_awake is off.
    o.set_active(false);
    auto& ps = o.add_component<ParticleSystem>();
    ps.play_on_awake = false;
    ps.rate_over_time = 0;
    ps.bursts = {{0, 2}};
    o.set_active(true);
    advance(100);
    EXPECT_FALSE(ps.is_playing());
    EXPECT_EQ(ps.particle_count(), 0u);
    ps.play();
    advance(100);
    EXPECT_EQ(ps.particle_count(), 2u);
    o.set_active(false);
    EXPECT_EQ(ps.particle_count(), 0u) << "a hidden system drops its particles";
}

TEST_F(ParticleSystemTest, ParticlesMoveAlongTheObjectsUpWithGravity) {
    auto& o = sim_.make_object("Fountain", {1, 2, 0});
    o.transform().set_euler_degrees({0, 0, 90});  // up now points to -x
    auto& ps = o.add_component<ParticleSystem>();
    ps.rate_over_time = 0;
    ps.spread = 0;
    ps.start_speed = 2;
    ps.gravity_modifier = 1;
    ps.start_lifetime = 10;
    ps.emit(1);
    ASSERT_EQ(ps.particle_count(), 1u);
    EXPECT_EQ(ps.particles()[0].position, (engine::Vec2{1, 2}));
    advance(500);
    const engine::Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.velocity.x, -2, 1e-5f);
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-5f);
    EXPECT_NEAR(p.position.x, 1 - 2 * 0.5f, 1e-5f);
    // Gravity changes the velocity before the move, so the whole 0.5 s step uses the final speed:
    // 9.81 x 0.5 x 0.5 = 2.4525 down. Splitting the time into smaller steps would give a different
    // distance.
    EXPECT_NEAR(p.position.y, 2 - 9.81f * 0.25f, 1e-5f);
}

TEST_F(ParticleSystemTest, LivingParticlesAreCapped) {
    ParticleSystem& ps = make();
    ps.max_particles = 20;
    ps.bursts = {{0, 50}};
    advance(100);
    EXPECT_EQ(ps.particle_count(), 20u);
}

TEST_F(ParticleSystemTest, MaterialPicksItsSpriteAndColourFadesOverLife) {
    picture("particle_stars");
    ParticleSystem& ps = make();
    ps.start_lifetime = 1;
    ps.start_color = {1, 1, 1, 1};
    ps.end_color = {1, 1, 1, 0};
    ps.bursts = {{0, 3}};
    ps.set_material("stars");
    // The sprite name is the material name with "particle_" in front, which is why the picture
    // above has that name.
    EXPECT_EQ(ps.material_sprite(), "particle_stars");
    advance(100);
    advance(500);  // each is now half way through its life
    std::vector<const PaintCall*> calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->sprite, "particle_stars");
    // All three particles share one call, with 4 vertices and 6 indices each.
    EXPECT_EQ(calls[0]->vertices.size(), 12u);
    EXPECT_EQ(calls[0]->indices.size(), 18u);
    EXPECT_FLOAT_EQ(calls[0]->vertices[0].color.a, 0.5f);

    ps.set_material("confetti");  // no such sprite: small untextured circles
    calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0]->sprite.empty());
    // Each circle has 13 vertices, a centre and a ring of 12.
    EXPECT_EQ(calls[0]->vertices.size(), 3u * 13u);
}

TEST_F(ParticleSystemTest, BoundsCoverTheParticles) {
    ParticleSystem& ps = make({30, 0, 0});  // the emitter itself is off screen
    ps.spread = 0;
    ps.start_speed = 60;
    ps.start_size = 1;
    ps.start_lifetime = 10;
    ps.transform().set_euler_degrees({0, 0, 90});  // emits towards -x
    ps.emit(1);
    EXPECT_TRUE(draw().empty());
    // At 60 units per second, half a second covers the 30 units back to x 0. The system is drawn
    // again although its emitter is still off screen, so visibility must follow the particles'
    // bounds.
    advance(500);  // flown from x 30 to 0
    engine::Bounds2 b = ps.world_bounds();
    EXPECT_NEAR(b.min.x, -0.5f, 1e-4f);
    EXPECT_NEAR(b.max.x, 0.5f, 1e-4f);
    EXPECT_EQ(draw().size(), 1u);
}

}  // namespace
