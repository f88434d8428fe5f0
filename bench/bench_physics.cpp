// The engine's whole frame (one fixed physics step, syncing, hooks) against a bare Box2D step of the
// same world, for N boxes either all awake (bouncing without gravity in a walled room) or all asleep
// (settled in stacks on the ground). The engine's overhead should stay a small share of the step.

#include <cmath>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/base/log.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "bench/allocation_counter.h"
#include "bench/frame_times.h"

namespace {

constexpr engine::Micros step_us = 20'000;  // one fixed step per frame
constexpr float step_s = 0.02f;

enum class Mode { Awake, Asleep };

// Where the boxes, walls and ground go; both worlds are built from it.
struct Layout {
    struct Box {
        engine::Vec2 at;
        engine::Vec2 size;
        engine::Vec2 velocity;
        bool dynamic;
    };
    std::vector<Box> boxes;
    engine::Vec2 gravity;
    float friction;
    float bounciness;
    float angular_drag;
};

Layout make_layout(Mode mode, int count) {
    Layout l;
    if (mode == Mode::Asleep) {
        // Columns of five, two apart, on one long ground.
        l.gravity = {0, -9.81f};
        l.friction = 0.4f;
        l.bounciness = 0;
        l.angular_drag = 0.05f;
        const int columns = (count + 4) / 5;
        const float width = static_cast<float>(columns) * 2.0f + 4.0f;
        l.boxes.push_back({{width / 2 - 2, -0.5f}, {width, 1}, {}, false});
        for (int i = 0; i < count; ++i)
            l.boxes.push_back(
                {{static_cast<float>(i / 5) * 2.0f, 0.5f + static_cast<float>(i % 5)}, {1, 1}, {}, true});
    } else {
        // A square room, a box every 2.5 units, each flying off at its own speed without loss.
        l.gravity = {0, 0};
        l.friction = 0;
        l.bounciness = 1;
        l.angular_drag = 0;
        int side = 1;
        while (side * side < count) ++side;
        const float room = static_cast<float>(side) * 2.5f + 2.5f;
        l.boxes.push_back({{room / 2, -0.5f}, {room + 2, 1}, {}, false});
        l.boxes.push_back({{room / 2, room + 0.5f}, {room + 2, 1}, {}, false});
        l.boxes.push_back({{-0.5f, room / 2}, {1, room}, {}, false});
        l.boxes.push_back({{room + 0.5f, room / 2}, {1, room}, {}, false});
        for (int i = 0; i < count; ++i) {
            const float a = static_cast<float>(i) * 2.399963f;  // golden angle: every direction once
            const float speed = 3.0f + static_cast<float>(i % 7) * 0.5f;
            l.boxes.push_back(
                {{2.5f + static_cast<float>(i % side) * 2.5f, 2.5f + static_cast<float>(i / side) * 2.5f},
                 {1, 1},
                 {std::cos(a) * speed, std::sin(a) * speed},
                 true});
        }
    }
    return l;
}

void build_engine_world(engine::Engine& e, const Layout& l) {
    e.reset_scene("Bench");
    e.physics().set_gravity(l.gravity);
    for (const Layout::Box& b : l.boxes) {
        auto& o = e.active_scene().create_object(b.dynamic ? "box" : "wall");
        o.transform().set_position({b.at.x, b.at.y, 0});
        if (b.dynamic) {
            auto& body = o.add_component<engine::Body2D>();
            body.set_velocity(b.velocity);
            body.set_angular_drag(l.angular_drag);
        }
        auto& box = o.add_component<engine::BoxCollider>();
        box.set_size(b.size);
        box.set_friction(l.friction);
        box.set_bounciness(l.bounciness);
    }
}

std::unique_ptr<b2World> build_raw_world(const Layout& l) {
    auto world = std::make_unique<b2World>(b2Vec2{l.gravity.x, l.gravity.y});
    for (const Layout::Box& b : l.boxes) {
        b2BodyDef def;
        def.type = b.dynamic ? b2_dynamicBody : b2_staticBody;
        def.position = {b.at.x, b.at.y};
        def.linearVelocity = {b.velocity.x, b.velocity.y};
        def.angularDamping = l.angular_drag;
        b2Body* body = world->CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(b.size.x / 2, b.size.y / 2);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1;  // a unit box: mass 1, as the engine's default
        fixture.friction = l.friction;
        fixture.restitution = l.bounciness;
        body->CreateFixture(&fixture);
    }
    return world;
}

int awake_bodies(b2World& world) {
    int n = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->IsAwake()) ++n;
    return n;
}

void engine_against_raw_step(benchmark::State& state, Mode mode) {
    const int count = static_cast<int>(state.range(0));
    const Layout layout = make_layout(mode, count);
    engine::Engine e;
    e.log().set_echo(std::nullopt);
    build_engine_world(e, layout);
    std::unique_ptr<b2World> raw = build_raw_world(layout);
    // Settle: the stacks come to rest and fall asleep; the room's boxes are well under way.
    for (int i = 0; i < 400; ++i) {
        e.run_frame(step_us);
        raw->Step(step_s, 8, 3);
    }
    const int raw_awake = awake_bodies(*raw);
    if (mode == Mode::Asleep && raw_awake != 0) state.SkipWithError("the stacks did not fall asleep");
    if (mode == Mode::Awake && raw_awake != count) state.SkipWithError("some boxes fell asleep");

    // Medians, so a preempted frame on a busy machine does not tilt the ratio.
    tapland_bench::FrameTimes<> engine_times;
    tapland_bench::FrameTimes<> raw_times;
    const auto before = tapland_bench::allocation_count();
    for (auto _ : state) {
        engine_times.start();
        e.run_frame(step_us);
        engine_times.stop();
        raw_times.start();
        raw->Step(step_s, 8, 3);
        raw_times.stop();
        state.SetIterationTime(engine_times.last_seconds());
    }
    const auto allocations = tapland_bench::allocation_count() - before;
    const double engine_us = engine_times.percentile_us(0.5);
    const double raw_us = raw_times.percentile_us(0.5);
    state.counters["engine_us"] = engine_us;
    state.counters["raw_step_us"] = raw_us;
    state.counters["ratio"] = raw_us > 0 ? engine_us / raw_us : 0;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["awake"] = static_cast<double>(awake_bodies(*raw));
}

void engine_frame_awake(benchmark::State& state) { engine_against_raw_step(state, Mode::Awake); }
void engine_frame_asleep(benchmark::State& state) { engine_against_raw_step(state, Mode::Asleep); }

BENCHMARK(engine_frame_awake)->Arg(100)->Arg(300)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_frame_asleep)->Arg(100)->Arg(300)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
