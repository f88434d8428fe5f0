// The shipped worlds as a child plays them for a while: roads keep carrying vehicles, fruit hangs
// where it is placed, walkers have room to walk, and the things that overlap answer one at a time.

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/headless/scripted_input.h"
#include "engine/content/content_host.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "creatures/crawlers/snail_controller.h"
#include "creatures/crawlers/worm_controller.h"
#include "input/touch_inspector.h"
#include "input/touch_inspector_helper.h"
#include "minigames/hunt/shape_small_controller.h"
#include "minigames/hunt/shape_ui_controller.h"
#include "scenery/flying/flying_objects_dispatcher.h"
#include "scenery/fruit/falling_fruit_controller_local.h"
#include "scenery/vehicles/vehicle_controller.h"
#include "scenery/vehicles/vehicles_dispatcher.h"

#include "support/simulation.h"

#include "kit/entity_base.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;

constexpr engine::Vec2 kPhone{2400, 1080};
constexpr engine::Vec2 kTablet{2048, 1536};

struct World {
    const char* scene;
    engine::Vec2 screen;
};

void PrintTo(const World& w, std::ostream* out) { *out << w.scene << " " << w.screen.x << "x" << w.screen.y; }

std::string Name(const World& w) {
    return std::string(w.scene) + (w.screen.x == kPhone.x ? "Phone" : "Tablet");
}

std::unique_ptr<Simulation> Open(const World& w) {
    auto sim = std::make_unique<Simulation>(SimulationOptions{.screen = w.screen, .load_content = true});
    sim->load_scene(w.scene);
    sim->advance_frames(2);
    return sim;
}

engine::Vec2 ScreenOf(Simulation& sim, engine::Vec2 world) {
    const engine::Vec3 s = sim.engine().main_camera()->world_to_screen({world.x, world.y, 0});
    return {s.x, s.y};
}

// Acts (states other than rest) and particle bursts of the object or its parts since `from`.
int ActsFrom(const Simulation& sim, std::size_t from, const std::string& path) {
    int n = 0;
    for (std::size_t i = from; i < sim.trace().size(); ++i) {
        const auto& line = sim.trace()[i];
        const std::string kind = line.value("kind", "");
        const bool act = (kind == "anim" && line.value("state", "") != "Empty") ||
                         (kind == "particles" && line.value("op", "") == "play");
        if (!act) continue;
        const std::string at = line.value("path", "");
        if (at == path || at.starts_with(path + "/")) ++n;
    }
    return n;
}

bool Below(const engine::SceneObject& o, const engine::SceneObject& root) {
    for (const engine::SceneObject* at = &o; at; at = at->parent())
        if (at == &root) return true;
    return false;
}

// --- Roads ---

class Roads : public ::testing::TestWithParam<World> {};

// The band the wheels roll through, from the first vehicle's wheels.
TEST_P(Roads, NothingSolidStandsOnTheRoad) {
    auto owned = Open(GetParam());
    Simulation& sim = *owned;
    engine::SceneObject* road = sim.engine().find("Road");
    ASSERT_NE(road, nullptr);
    auto* dispatcher = road->get_component<tapland::VehiclesDispatcher>();
    ASSERT_NE(dispatcher, nullptr);
    engine::SceneObject* vehicle = dispatcher->Instantiated.get();
    ASSERT_NE(vehicle, nullptr);
    float low = 1e9f, high = -1e9f;
    vehicle->walk([&](engine::SceneObject& part) {
        for (const auto& c : part.components())
            if (auto* collider = dynamic_cast<engine::Collider*>(c.get());
                collider && !collider->is_trigger()) {
                low = std::min(low, collider->world_bounds().min.y);
                high = std::max(high, collider->world_bounds().max.y);
            }
    });
    ASSERT_LT(low, high);
    // What the wheels stand on lies below the band.
    low += 0.1f;
    std::vector<std::string> blocking;
    sim.engine().for_each_object([&](engine::SceneObject& o) {
        if (!o.active_in_hierarchy() || Below(o, *road)) return;
        for (const auto& c : o.components()) {
            auto* collider = dynamic_cast<engine::Collider*>(c.get());
            if (!collider || collider->is_trigger() || !collider->enabled()) continue;
            const engine::Bounds2 b = collider->world_bounds();
            if (b.min.y < high && b.max.y > low && b.max.x > -14.5f && b.min.x < 14.5f)
                blocking.push_back(o.path());
        }
    });
    EXPECT_EQ(blocking, std::vector<std::string>{});
}

// Whichever vehicle the shuffle sends first (the seed decides), the road carries them all.
TEST_P(Roads, VehiclesCrossOneAfterAnother) {
    for (std::uint64_t seed : {1, 2, 51}) {
        Simulation sim(SimulationOptions{.screen = GetParam().screen, .seed = seed, .load_content = true});
        sim.load_scene(GetParam().scene);
        sim.advance_ms(150000);
        int made = 0;
        for (const auto& line : sim.trace_of("object"))
            if (line["op"] == "create" && line["path"].get<std::string>().starts_with("Road/")) ++made;
        EXPECT_GE(made, 4) << "vehicles made in 150 s, seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(BushAndForest, Roads,
                         ::testing::Values(World{"GameScene4", kPhone}, World{"GameScene4", kTablet},
                                           World{"GameScene5", kPhone}, World{"GameScene5", kTablet}),
                         [](const auto& info) { return Name(info.param); });

// --- Nothing shoved at the start ---

class StartingPlaces : public ::testing::TestWithParam<World> {};

// No solid thing that stands still is placed into a body that moves (a ball, a wheel, a walker): the
// physics would shove it off its place in the first step.
TEST_P(StartingPlaces, NoMovingBodyStartsInsideSomethingSolid) {
    // As loaded, before a physics step has pushed anything apart.
    Simulation sim(SimulationOptions{.screen = GetParam().screen, .load_content = true});
    sim.load_scene(GetParam().scene);
    struct Shape {
        std::string path;
        engine::Bounds2 box;
    };
    std::vector<Shape> moving, still;
    sim.engine().for_each_object([&](engine::SceneObject& o) {
        if (!o.active_in_hierarchy()) return;
        for (const auto& c : o.components()) {
            auto* collider = dynamic_cast<engine::Collider*>(c.get());
            if (!collider || collider->is_trigger() || !collider->enabled()) continue;
            engine::Bounds2 b = collider->world_bounds();
            // Resting on or against something is fine.
            b = {{b.min.x + 0.1f, b.min.y + 0.1f}, {b.max.x - 0.1f, b.max.y - 0.1f}};
            const engine::Body2D* body = collider->attached_body();
            const bool moves = body && body->type() == engine::BodyType::Dynamic;
            (moves ? moving : still).push_back({o.path(), b});
        }
    });
    std::vector<std::string> shoved;
    for (const Shape& m : moving)
        for (const Shape& s : still)
            if (m.box.min.x < s.box.max.x && s.box.min.x < m.box.max.x && m.box.min.y < s.box.max.y &&
                s.box.min.y < m.box.max.y)
                shoved.push_back(m.path + " in " + s.path);
    EXPECT_EQ(shoved, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, StartingPlaces,
                         ::testing::Values(World{"GameScene1", kPhone}, World{"GameScene2", kPhone},
                                           World{"GameScene3", kPhone}, World{"GameScene4", kPhone},
                                           World{"GameScene5", kPhone}, World{"GameScene6", kPhone}),
                         [](const auto& info) { return Name(info.param); });

// --- Fruit ---

class HangingFruit : public ::testing::TestWithParam<World> {};

TEST_P(HangingFruit, StaysWhereItIsPlaced) {
    auto owned = Open(GetParam());
    Simulation& sim = *owned;
    struct Placed {
        std::string path;
        engine::Vec3 at;
    };
    std::vector<Placed> fruit;
    sim.engine().for_each_object([&](engine::SceneObject& o) {
        for (const auto& c : o.components())
            if (c->type_name() == "FallingFruitControllerLocal")
                fruit.push_back({o.path(), o.transform().position()});
    });
    ASSERT_FALSE(fruit.empty());
    sim.advance_ms(6000);
    for (const Placed& f : fruit) {
        engine::SceneObject* o = sim.engine().find(f.path);
        ASSERT_NE(o, nullptr) << f.path;
        const engine::Vec3 p = o->transform().position();
        EXPECT_LT(std::hypot(p.x - f.at.x, p.y - f.at.y), 0.05f)
            << f.path << " now at " << p.x << ", " << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTree, HangingFruit,
                         ::testing::Values(World{"GameScene2", kPhone}, World{"GameScene4", kPhone},
                                           World{"GameScene5", kPhone}, World{"GameScene6", kPhone},
                                           World{"GameScene6", kTablet}),
                         [](const auto& info) { return Name(info.param); });

// --- Walkers ---

struct Walker {
    const char* scene;
    const char* animal;
    const char* left;
    const char* right;
};

class WalkerRoom : public ::testing::TestWithParam<Walker> {};

// At least three of its own lengths between its markers, and both markers on screen at either shape.
TEST_P(WalkerRoom, HasRoomBetweenItsMarkers) {
    const Walker& w = GetParam();
    for (engine::Vec2 screen : {kPhone, kTablet}) {
        auto owned = Open({w.scene, screen});
        Simulation& sim = *owned;
        auto box = [&](const char* name) {
            engine::SceneObject* o = sim.engine().find(name);
            EXPECT_NE(o, nullptr) << name;
            return o ? o->get_component<engine::Collider>()->world_bounds() : engine::Bounds2{};
        };
        const engine::Bounds2 animal = box(w.animal);
        const engine::Bounds2 left = box(w.left);
        const engine::Bounds2 right = box(w.right);
        const float length = animal.max.x - animal.min.x;
        EXPECT_GE(right.min.x - left.max.x, 3 * length) << w.animal;
        const engine::Bounds2 view = sim.engine().main_camera()->world_view();
        // The animal turns with its middle inside the markers: that middle stays in view.
        EXPECT_GT(left.max.x + length / 2, view.min.x) << w.animal << " at " << screen.x;
        EXPECT_LT(right.min.x - length / 2, view.max.x) << w.animal << " at " << screen.x;
        EXPECT_TRUE(animal.min.x > left.max.x && animal.max.x < right.min.x) << w.animal << " starts between";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWalker, WalkerRoom,
    ::testing::Values(Walker{"GameScene1", "SeaCrab", "seaCrabBoxColiderLeft", "seaCrabBoxColiderRight"},
                      Walker{"GameScene3", "pinguin", "pinguinBoxColiderLeft", "pinguinBoxColiderRight"},
                      Walker{"GameScene4", "turtle", "turtleBoxColiderLeft", "turtleBoxColiderRight"},
                      Walker{"GameScene5", "hedgehog", "hedgehogColiderLeft", "hedgehogColiderRight"}),
    [](const auto& info) { return std::string(info.param.animal); });

// --- The photo frame ---

class PhotoFrame : public ::testing::TestWithParam<World> {};

// Enlarged over the middle of the scene it covers the ball and the apples, and moves none of them.
TEST_P(PhotoFrame, EnlargingMovesNothingElse) {
    auto owned = Open(GetParam());
    Simulation& sim = *owned;
    sim.advance_ms(3000);
    const char* const props[] = {"Ball", "FarmFruit/Apple1", "FarmFruit/Apple2"};
    std::vector<engine::Vec3> before;
    for (const char* path : props) {
        ASSERT_NE(sim.engine().find(path), nullptr) << path;
        before.push_back(sim.engine().find(path)->transform().position());
    }
    sim.tap_object("PhotoFrame");
    sim.advance_ms(500);
    // Woken as a kick or a bump would wake it: a solid frame over it would now push it out.
    sim.engine().find("Ball")->get_component<engine::Body2D>()->set_velocity({0, 0.01f});
    sim.advance_ms(2500);
    for (std::size_t i = 0; i < std::size(props); ++i) {
        const engine::Vec3 now = sim.engine().find(props[i])->transform().position();
        EXPECT_LT(std::hypot(now.x - before[i].x, now.y - before[i].y), 0.05f) << props[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Farm, PhotoFrame,
                         ::testing::Values(World{"GameScene6", kPhone}, World{"GameScene6", kTablet}),
                         [](const auto& info) { return Name(info.param); });

// --- Worms ---

class Worms : public ::testing::TestWithParam<World> {};

// Each worm comes in from beyond an edge and is gone only once out of view again.
TEST_P(Worms, ComeInFromBeyondAnEdgeAndLeaveByOne) {
    auto owned = Open(GetParam());
    Simulation& sim = *owned;
    struct Seen {
        engine::Ref<engine::SceneObject> worm;
        engine::Bounds2 last;
    };
    std::vector<Seen> seen;
    int came = 0;
    int left = 0;
    const engine::Bounds2 view = sim.engine().main_camera()->world_view();
    // A frame's crawl of slack: the last pose seen is the one before it went out.
    auto in_view = [&](const engine::Bounds2& b) {
        const float slack = 0.02f;
        return b.max.x > view.min.x + slack && b.min.x < view.max.x - slack && b.max.y > view.min.y &&
               b.min.y < view.max.y;
    };
    for (int frame = 0; frame < 150 * 60; ++frame) {
        sim.advance_frames(1);
        sim.engine().for_each_object([&](engine::SceneObject& o) {
            // Snails stay until their dispatcher retires them; worms cross and go.
            if (!o.active_in_hierarchy() || !o.get_component<tapland::WormController>() ||
                o.get_component<tapland::SnailController>())
                return;
            if (std::ranges::any_of(seen, [&](const Seen& s) { return s.worm.get() == &o; })) return;
            const engine::Bounds2 b = o.get_component<engine::Renderer>()->world_bounds();
            EXPECT_FALSE(in_view(b)) << o.path() << " made in view at " << b.center().x;
            seen.push_back({engine::Ref<engine::SceneObject>(&o), b});
            ++came;
        });
        std::erase_if(seen, [&](Seen& s) {
            engine::SceneObject* o = s.worm.get();
            if (o && !o->destroy_pending()) {
                s.last = o->get_component<engine::Renderer>()->world_bounds();
                return false;
            }
            EXPECT_FALSE(in_view(s.last)) << "a worm gone in view at " << s.last.min.x << ".." << s.last.max.x
                                          << " of " << view.min.x << ".." << view.max.x;
            ++left;
            return true;
        });
    }
    EXPECT_GE(came, 5);
    EXPECT_GE(left, 2);
}

INSTANTIATE_TEST_SUITE_P(Farm, Worms,
                         ::testing::Values(World{"GameScene6", kPhone}, World{"GameScene6", kTablet}),
                         [](const auto& info) { return Name(info.param); });

// --- Talk bubbles ---

// The crab walks at its speed every frame of its walk, its bubble shown above it.
TEST(SeaCrab, WalksSteadilyWithItsBubbleShowing) {
    auto owned = Open({"GameScene1", kPhone});
    Simulation& sim = *owned;
    engine::SceneObject* crab = sim.engine().find("SeaCrab");
    ASSERT_NE(crab, nullptr);
    auto* body = crab->get_component<engine::Body2D>();
    const float y = crab->transform().position().y;
    sim.tap_object("SeaCrab");
    int steady = 0;
    for (int frame = 0; frame < 60; ++frame) {
        sim.advance_frames(1);
        if (std::abs(std::abs(body->velocity().x) - 1) < 1e-3f) ++steady;
        EXPECT_NEAR(crab->transform().position().y, y, 1e-3f) << "frame " << frame;
    }
    EXPECT_GE(steady, 58);
}

class Bubbles : public ::testing::TestWithParam<const char*> {};

// A bubble is touched, never pushed: its collider joins its creature's body as a trigger.
TEST_P(Bubbles, NeverChangeHowTheirCreatureMoves) {
    auto owned = Open({GetParam(), kPhone});
    Simulation& sim = *owned;
    int bubbles = 0;
    sim.engine().for_each_object([&](engine::SceneObject& o) {
        if (o.tag() != "talkBubble") return;
        ++bubbles;
        for (const auto& c : o.components()) {
            if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) {
                EXPECT_TRUE(collider->is_trigger()) << o.path();
            }
        }
    });
    EXPECT_GT(bubbles, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, Bubbles,
                         ::testing::Values("GameScene1", "GameScene2", "GameScene3", "GameScene4",
                                           "GameScene5", "GameScene6"));

// --- The beach ball ---

// The sea's creatures bob, wiggle, dip and rock with the sea with no body of their own; one solid under
// the ball moved it with nothing a physics contact could tell. The ball rests on the sand bar only.
struct OverCreature {
    const char* path;
    // Where the ball is dropped: over the creature, clear of the sea ball and the walls.
    float x;
};

class SeaBeachBall : public ::testing::TestWithParam<OverCreature> {};

TEST_P(SeaBeachBall, RestsWhereItFellBesideACreatureThatMoves) {
    auto owned = Open({"GameScene1", kPhone});
    Simulation& sim = *owned;
    engine::SceneObject* ball = sim.engine().find("BeachBall");
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(sim.engine().find(GetParam().path), nullptr);
    auto* body = ball->get_component<engine::Body2D>();
    ball->transform().set_position({GetParam().x, 3.2f, 0});
    body->set_velocity({0, 0});
    sim.advance_ms(4000);
    const engine::Vec3 rest = ball->transform().position();
    ASSERT_LT(std::hypot(body->velocity().x, body->velocity().y), 0.02f) << "come to rest";
    float furthest = 0;
    auto watch = [&](std::int64_t ms) {
        for (std::int64_t t = 0; t < ms; t += 50) {
            // Awake, as the rest of play keeps it (a resting body asleep ignores what moves under it).
            if (!body->awake()) body->set_velocity({0, -1e-3f});
            sim.advance_ms(50);
            const engine::Vec3 p = ball->transform().position();
            furthest = std::max(furthest, std::hypot(p.x - rest.x, p.y - rest.y));
        }
    };
    for (int i = 0; i < 3; ++i) {
        sim.tap_object(GetParam().path);
        watch(2500);
    }
    // Open water: the sea rocks its pieces.
    sim.tap(ScreenOf(sim, {-3.0f, -1.2f}));
    watch(3000);
    EXPECT_LT(furthest, 0.05f) << "moved from where it rested at (" << rest.x << ", " << rest.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Sea, SeaBeachBall,
                         ::testing::Values(OverCreature{"SeaDuckSmall", 1.2f},
                                           OverCreature{"Sea/seaBuoy", -0.6f},
                                           OverCreature{"SeaTurtle", 4.9f}, OverCreature{"SeaBear", 5.5f}),
                         [](const auto& info) {
                             std::string name = info.param.path;
                             std::erase(name, '/');
                             return name;
                         });

// --- The sea's wanderers ---

// The passing gull and the rising bubbles keep to the empty strips beyond the sea's creatures, and are
// there only where the screen has those strips: nothing they pass over is a thing to tap.
class SeaWanderers : public ::testing::TestWithParam<World> {};

bool Below(const engine::SceneObject& o, std::string_view top) {
    const engine::SceneObject* at = &o;
    while (at->parent()) at = at->parent();
    return at->name() == top;
}

TEST_P(SeaWanderers, CrossNothingToTap) {
    auto owned = Open(GetParam());
    Simulation& sim = *owned;
    const bool wide = GetParam().screen.x / GetParam().screen.y > 2.1f;
    int seen = 0;
    for (int step = 0; step < 120; ++step) {
        sim.advance_ms(500);
        std::vector<std::pair<std::string, engine::Bounds2>> wanderers, others;
        sim.engine().for_each_object([&](engine::SceneObject& o) {
            if (!o.active_in_hierarchy()) return;
            auto* c = o.get_component<engine::Collider>();
            if (!c || !c->enabled()) return;
            const engine::Bounds2 b = c->world_bounds();
            const bool copy =
                o.parent() && (o.parent()->name() == "BirdDispatcher" || o.parent()->name() == "BubbleVent");
            // Scene-wide areas, walls and floors are no things; the balloons rise where they rise.
            if (!copy && (b.size().x > 6 || b.size().y > 6 || Below(o, "BalloonRelease"))) return;
            (copy ? wanderers : others).emplace_back(o.path(), b);
        });
        seen += static_cast<int>(wanderers.size());
        for (const auto& [path, b] : wanderers)
            for (const auto& [other, ob] : others)
                EXPECT_FALSE(b.min.x < ob.max.x && ob.min.x < b.max.x && b.min.y < ob.max.y &&
                             ob.min.y < b.max.y)
                    << path << " over " << other << " at " << sim.now_ms() << " ms";
    }
    if (wide)
        EXPECT_GT(seen, 40) << "a gull and bubbles on the wide phone";
    else
        EXPECT_EQ(seen, 0) << "no strips to keep to: none come";
}

INSTANTIATE_TEST_SUITE_P(Sea, SeaWanderers,
                         ::testing::Values(World{"GameScene1", kPhone}, World{"GameScene1", {2520, 1080}},
                                           World{"GameScene1", {1920, 1080}}, World{"GameScene1", kTablet}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.screen.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.screen.y));
                         });

// The owl hoots turning its head, not its whole self: turning all of it swung its talk bubble over the
// cloud beside it, so a tap on the cloud made the owl talk instead.
TEST(IceOwl, ACloudTappedWhileItHootsFlies) {
    auto owned = Open({"GameScene3", kPhone});
    Simulation& sim = *owned;
    sim.tap_object("iceOwl");
    sim.advance_ms(750);  // its head turned right round to the cloud's side
    const engine::Bounds2 cloud =
        sim.engine().find("Cloud1")->get_component<engine::Collider>()->world_bounds();
    const std::size_t from = sim.trace().size();
    sim.tap(ScreenOf(sim, {cloud.min.x + 0.9f, cloud.center().y}));
    sim.advance_ms(300);
    EXPECT_GT(ActsFrom(sim, from, "Cloud1"), 0);
    EXPECT_EQ(ActsFrom(sim, from, "iceOwl/talkBubble"), 0);
}

// --- The mill ---

int Clips(const Simulation& sim, std::size_t from, const std::string& clip) {
    int n = 0;
    for (std::size_t i = from; i < sim.trace().size(); ++i)
        if (sim.trace()[i].value("kind", "") == "sound" && sim.trace()[i].value("clip", "") == clip) ++n;
    return n;
}

// Taps fall at every phase of frames against physics steps; each spin clicks as it runs down.
class FarmMill : public ::testing::TestWithParam<int> {};

TEST_P(FarmMill, EverySpinClicksWhateverTheFramePhase) {
    Simulation sim(SimulationOptions{.fps = GetParam(), .screen = kPhone, .load_content = true});
    sim.load_scene("GameScene6");
    sim.advance_frames(2);
    for (int phase = 0; phase < 12; ++phase) {
        sim.advance_ms(8000);
        sim.advance_frames(phase);
        const std::size_t from = sim.trace().size();
        sim.tap_object("Mill/Wheel");
        sim.advance_ms(3000);
        EXPECT_GE(Clips(sim, from, "Sounds/mill_tick"), 5) << "phase " << phase;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FarmMill, ::testing::Values(30, 50, 60, 120));

// --- The shape hunt's taps ---

// A small shape hidden over the mill takes the tap alone; then, with the presentation up after a
// wrong guess, taps on it make stamps and nothing of the meadow under it.
TEST(HuntTaps, GoToTheHuntAlone) {
    auto owned = Open({"GameScene6", kPhone});
    Simulation& sim = *owned;
    sim.advance_frames(2);
    auto* ui = sim.engine().find("ShapeUI")->get_component<tapland::ShapeUiController>();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->lookingForShape.has_value());
    engine::SceneObject* wrong = nullptr;
    sim.engine().for_each_object([&](engine::SceneObject& o) {
        if (!wrong && o.active_in_hierarchy() && o.get_component<tapland::ShapeSmallController>() &&
            ui->lookingForShape->name.str().find(o.name()) == std::string::npos)
            wrong = &o;
    });
    ASSERT_NE(wrong, nullptr);
    engine::SceneObject* wheel = sim.engine().find("Mill/Wheel");
    ASSERT_NE(wheel, nullptr);
    wrong->transform().set_position(wheel->transform().position());
    sim.advance_frames(2);
    sim.tap_object(wrong->path());
    sim.advance_ms(100);
    EXPECT_TRUE(ui->TaskStarted()) << "the presentation shows";
    EXPECT_EQ(wheel->get_component<engine::Body2D>()->angular_velocity(), 0)
        << "the mill under it keeps still";

    sim.advance_ms(1000);
    auto butterflies = [&] {
        int n = 0;
        sim.engine().for_each_object([&](engine::SceneObject& o) {
            if (o.path().starts_with("MeadowButterflies/")) ++n;
        });
        return n;
    };
    const int before = butterflies();
    const engine::Vec2 band = ScreenOf(sim, {2.5f, sim.engine().main_camera()->world_view().min.y + 1.0f});
    const std::size_t from = sim.trace().size();
    for (int i = 0; i < 4; ++i) {
        sim.tap({band.x + 60.0f * static_cast<float>(i), band.y});
        sim.advance_ms(150);
    }
    int stamps = 0;
    for (std::size_t i = from; i < sim.trace().size(); ++i)
        if (sim.trace()[i].value("kind", "") == "object" && sim.trace()[i].value("op", "") == "create" &&
            sim.trace()[i].value("path", "").starts_with("ShapeStamp"))
            ++stamps;
    EXPECT_GT(stamps, 0) << "the taps reach the presentation";
    EXPECT_EQ(butterflies(), before) << "and nothing under it";
}

// --- One tap, one answer where things overlap ---

TEST(OverlappingAnswers, TheEggYieldsToThePenguinStandingOverIt) {
    auto owned = Open({"GameScene3", kPhone});
    Simulation& sim = *owned;
    engine::SceneObject* penguin = sim.engine().find("pinguin");
    ASSERT_NE(penguin, nullptr) << "the penguin goes by the name the egg looks for";
    const engine::Bounds2 egg = sim.engine().find("egg")->get_component<engine::Collider>()->world_bounds();
    const engine::Bounds2 bird = penguin->get_component<engine::Collider>()->world_bounds();
    const engine::Vec2 both{(std::max(egg.min.x, bird.min.x) + std::min(egg.max.x, bird.max.x)) / 2,
                            (std::max(egg.min.y, bird.min.y) + std::min(egg.max.y, bird.max.y)) / 2};
    const std::size_t from = sim.trace().size();
    sim.tap(ScreenOf(sim, both));
    sim.advance_ms(1000);
    EXPECT_EQ(ActsFrom(sim, from, "egg"), 0);
    EXPECT_GT(ActsFrom(sim, from, "pinguin"), 0);
}

TEST(OverlappingAnswers, TheOwlTreeAnswersAloneAndNotWithAnAppleOverIt) {
    auto owned = Open({"GameScene6", kPhone});
    Simulation& sim = *owned;
    engine::SceneObject* tree = sim.engine().find("OwlTree");
    engine::SceneObject* apple = sim.engine().find("FarmFruit/Apple1");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(apple, nullptr);
    auto* fruit = apple->get_component<tapland::FallingFruitControllerLocal>();
    ASSERT_NE(fruit, nullptr);
    // Where the apple hangs over the crown: the apple falls, the tree keeps still.
    const engine::Bounds2 crown = tree->get_component<engine::Collider>()->world_bounds();
    const engine::Vec3 a = apple->transform().position();
    const engine::Vec2 both{a.x + 0.3f, std::min(a.y - 0.3f, crown.max.y - 0.2f)};
    std::size_t from = sim.trace().size();
    sim.tap(ScreenOf(sim, both));
    sim.advance_ms(600);
    EXPECT_EQ(ActsFrom(sim, from, "OwlTree"), 0) << "touched together with the apple";
    EXPECT_TRUE(fruit->Fallen()) << "the apple falls";
    // The crown alone rustles.
    sim.advance_ms(3000);
    from = sim.trace().size();
    const engine::Vec2 alone{crown.center().x + 0.35f, crown.min.y + 0.5f};
    sim.tap(ScreenOf(sim, alone));
    sim.advance_ms(600);
    EXPECT_GT(ActsFrom(sim, from, "OwlTree"), 0) << "touched alone";
}

// A creature's talk bubble opens over its neighbours' heads in a crowded world; a tap on a neighbour
// under it is the neighbour's, or the child taps the squirrel and the hedgehog's bubble speaks.
class BubblesOverNeighbours : public ::testing::TestWithParam<World> {};

TEST_P(BubblesOverNeighbours, NeverTakeTheirTaps) {
    auto owned = Open(GetParam());
    Simulation& sim = *owned;
    std::vector<engine::SceneObject*> bubbles;
    sim.engine().for_each_object([&](engine::SceneObject& o) {
        if (o.tag() == "talkBubble") bubbles.push_back(&o);
    });
    ASSERT_FALSE(bubbles.empty());
    // Shown once to wake them (a bubble hides itself when first made), then left open.
    for (int twice = 0; twice < 2; ++twice) {
        for (engine::SceneObject* b : bubbles) b->set_active(true);
        sim.advance_frames(1);
    }
    int covered = 0;
    for (engine::SceneObject* b : bubbles) {
        const engine::Bounds2 box = b->get_component<engine::Collider>()->world_bounds();
        const int bubble = b->transform().instance_id();
        const engine::SceneObject* owner = b->parent();
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j) {
                const engine::Vec2 at{box.min.x + box.size().x * (i + 0.5f) / 7,
                                      box.min.y + box.size().y * (j + 0.5f) / 7};
                const engine::Vec2 screen = ScreenOf(sim, at);
                const engine::Vec3 point{screen.x, screen.y, 0};
                bool neighbour = false;
                for (int id : tapland::TouchInspector::GetHitsNamesSceneTags(point)) {
                    const engine::SceneObject* hit =
                        engine::host_as<engine::ContentHost>(sim.engine()).find_by_instance_id(id);
                    if (hit && hit != owner && hit->get_component<tapland::EntityBase>() &&
                        hit->tag() != "talkBubble")
                        neighbour = true;
                }
                if (!neighbour) continue;
                ++covered;
                EXPECT_FALSE(tapland::TouchInspectorHelper::IsTouchTarget(
                    tapland::TouchInspector::GetHitsNamesTaggable(point, true), bubble))
                    << b->path() << " takes the tap at (" << at.x << ", " << at.y << ")";
            }
    }
    EXPECT_GT(covered, 0) << "no bubble opens over a neighbour: the case is not tried";
}

INSTANTIATE_TEST_SUITE_P(Forest, BubblesOverNeighbours,
                         ::testing::Values(World{"GameScene5", kPhone}, World{"GameScene5", kTablet}),
                         [](const auto& info) { return Name(info.param); });

// --- Launched copies ---

// A finger that comes down on the launch area in the frame another lifts there (a burst of fingers)
// touches the copy the lift launches before its first frame; the copy still goes when its life is over.
TEST(LaunchedCopies, GoEvenWhenAFingerLandsOnThemAsTheyAreMade) {
    auto owned = Open({"GameScene6", kTablet});
    Simulation& sim = *owned;
    engine::SceneObject* area = sim.engine().find("LaunchArea");
    ASSERT_NE(area, nullptr);
    auto* launcher = area->get_component<tapland::FlyingObjectsDispatcher>();
    ASSERT_NE(launcher, nullptr);
    // A point of the sky where the launch area alone is under the finger.
    std::vector<engine::Collider*> hits;
    engine::Vec2 sky{};
    bool found = false;
    for (float x = -6; x <= 4 && !found; x += 0.5f)
        for (float y = 5.5f; y >= 2 && !found; y -= 0.5f) {
            sky = ScreenOf(sim, {x, y});
            sim.engine().physics().hits_at_screen_point({sky.x, sky.y, 0}, hits);
            found = hits.size() == 1 && &hits.front()->object() == area;
        }
    ASSERT_TRUE(found);
    // The next launch is the ring's first, a balloon that lives 12 s.
    launcher->currentIndex = static_cast<int>(launcher->FlyingObjects.size()) - 1;
    sim.touch_down(0, sky);
    engine::ScriptAction up;
    up.verb = engine::ScriptVerb::Up;
    up.from = sky;
    engine::ScriptAction down = up;
    down.verb = engine::ScriptVerb::Down;
    down.finger = 1;
    sim.input().add(up);
    sim.input().add(down);
    sim.advance_frames(1);
    sim.touch_up(1, sky);
    ASSERT_EQ(launcher->Instantiated().size(), 1U);
    const engine::Ref<engine::SceneObject> balloon = launcher->Instantiated().front();
    ASSERT_TRUE(balloon);
    sim.advance_ms(20000);
    EXPECT_FALSE(balloon) << balloon->name() << " still there 20 s after its launch";
}

// The scenery that answers taps stands clear of the road (the gum trees' crowns above the vehicles'
// roofs, on trunks just behind the road): at no moment of a crossing does the vehicle's body or a wheel
// lie on that scenery. A crown's collider reaches a little below its leaves for a finger, over the
// vehicles' roofs: a tap on the roof there stops the vehicle and leaves the crown still, and a tap on the
// crown's own place, once the vehicles have gone by, rustles it. The jeep and the camper both come past.
class VehicleBelowScenery : public ::testing::TestWithParam<const char*> {};

TEST_P(VehicleBelowScenery, NeverCoversItAndTakesItsOwnTap) {
    const char* path = GetParam();
    auto owned = Open({"GameScene4", kPhone});
    Simulation& sim = *owned;
    engine::SceneObject* scenery = sim.engine().find(path);
    ASSERT_NE(scenery, nullptr);
    const int id = scenery->transform().instance_id();
    const engine::Bounds2 own = scenery->get_component<engine::Collider>()->world_bounds();
    auto* dispatcher = sim.engine().find("Road")->get_component<tapland::VehiclesDispatcher>();
    ASSERT_NE(dispatcher, nullptr);
    std::vector<std::string> tapped;
    for (int frame = 0; frame < 60 * 60 && tapped.size() < 2; ++frame) {
        sim.advance_frames(1);
        engine::SceneObject* v = dispatcher->Instantiated.get();
        if (!v || std::ranges::find(tapped, v->path()) != tapped.end()) continue;
        const engine::Bounds2 b = v->get_component<engine::Collider>()->world_bounds();
        std::vector<engine::Vec2> places{b.center()};
        for (const char* wheel : {"RearWheel", "FrontWheel"}) {
            const engine::SceneObject* part = sim.engine().find(v->path() + "/" + wheel);
            ASSERT_NE(part, nullptr) << wheel;
            places.push_back(part->transform().position().xy());
        }
        for (const engine::Vec2 at : places) {
            const engine::Vec2 s = ScreenOf(sim, at);
            const std::vector<int> hits = tapland::TouchInspector::GetHitsNamesSceneTags({s.x, s.y, 0});
            ASSERT_EQ(std::ranges::find(hits, id), hits.end())
                << v->path() << " at (" << at.x << ", " << at.y << ") lies on " << path;
        }
        if (b.center().x < own.min.x || b.center().x > own.max.x) continue;
        const std::size_t from = sim.trace().size();
        sim.tap(ScreenOf(sim, {b.center().x, b.max.y - 0.05f}));
        sim.advance_ms(600);
        EXPECT_TRUE(v->get_component<tapland::VehicleController>()->Stopped()) << v->path() << " stops";
        EXPECT_EQ(ActsFrom(sim, from, path), 0) << path << " keeps still";
        tapped.push_back(v->path());
    }
    EXPECT_EQ(tapped.size(), 2u) << "a jeep and a camper come past " << path;
    // Its own place: a crown's lower corner, beside the koala in the big gum; the koala's middle.
    const bool crown = std::string_view(path).ends_with("Crown");
    const engine::Vec2 at = crown ? engine::Vec2{own.min.x + 0.25f, own.min.y + 0.5f} : own.center();
    for (int frame = 0; frame < 60 * 30; ++frame) {
        sim.advance_frames(1);
        const engine::SceneObject* v = dispatcher->Instantiated.get();
        if (!v) break;
        const engine::Bounds2 b = v->get_component<engine::Collider>()->world_bounds();
        if (b.max.x < own.min.x - 1.0f || b.min.x > own.max.x + 1.0f) break;
    }
    const std::size_t from = sim.trace().size();
    sim.tap(ScreenOf(sim, at));
    sim.advance_ms(600);
    EXPECT_GT(ActsFrom(sim, from, path), 0) << path << " answers a tap of its own";
}

INSTANTIATE_TEST_SUITE_P(Bush, VehicleBelowScenery,
                         ::testing::Values("GumTree/Crown", "GumTree/Crown/koala", "SideLeft/SideGum/Crown",
                                           "SideRight/SideGum/Crown"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '/');
                             return name;
                         });

}  // namespace
