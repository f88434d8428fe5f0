/*
 * Checks how changes to objects, sprite renderers and particle systems become trace lines, and
 * that calls which change nothing write none. Apart from the first test, which looks at when the
 * observer is attached, each test notes the trace's length after its setup, makes its changes, and
 * passes that length to change_lines. What comes back is compared in order, so both a missing and
 * an extra line make a test fail.
 */
#include "engine/runtime/trace_changes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "support/simulation.h"

namespace {

using engine::TraceFields;

// The lines of the kinds this observer writes, without time and frame.
std::vector<TraceFields> change_lines(const tapland::testing::Simulation& sim, std::size_t from) {
    std::vector<TraceFields> out;
    for (std::size_t i = from; i < sim.trace().size(); ++i) {
        // A copy, so that erasing fields below leaves the simulation's own trace as it was.
        TraceFields line = sim.trace()[i];
        std::string kind = line["kind"];
        if (kind != "active" && kind != "object" && kind != "render" && kind != "particles") continue;
        // Time and frame depend on when a test acts; without them whole lines can be compared for
        // equality.
        line.erase("t");
        line.erase("frame");
        out.push_back(line);
    }
    return out;
}

TEST(TraceChanges, TheObserverIsOnOnlyWhileTheTraceHasASink) {
    engine::Engine e;
    EXPECT_EQ(e.active_scene().observer(), nullptr);
    // The sink ignores its lines; its mere presence is what attaches the observer to both scenes.
    int id = e.trace().add_sink([](const TraceFields&) {});
    EXPECT_NE(e.active_scene().observer(), nullptr);
    EXPECT_NE(e.persistent_scene().observer(), nullptr);
    // A scene made later gets it too.
    EXPECT_NE(e.reset_scene("Later").observer(), nullptr);
    // Removing the only sink must detach the observer from the active and the persistent scene
    // again.
    e.trace().remove_sink(id);
    EXPECT_EQ(e.active_scene().observer(), nullptr);
    EXPECT_EQ(e.persistent_scene().observer(), nullptr);
}

TEST(TraceChanges, ActivationRenamingAndRendererChangesAreLinesOnlyWhenSomethingChanges) {
    tapland::testing::Simulation sim;
    engine::SceneObject& cow = sim.make_object("Cow");
    auto& sprite = cow.add_component<engine::SpriteRenderer>();
    // Taken after the object and its renderer are made, so their own lines are not counted.
    std::size_t start = sim.trace().size();

    cow.set_active(false);
    // A repeat of the state already set; it must add no line, like the second set_sprite and the
    // second rename below.
    cow.set_active(false);
    cow.set_active(true);
    sprite.set_sprite({"cow"});
    sprite.set_sprite({"cow"});
    // Appears in the trace as #ff000080: red 1 becomes ff, and alpha 0.5 of 255 is about 128,
    // which is 80 in hexadecimal.
    sprite.set_color({1, 0, 0, 0.5f});
    sprite.set_flip_x(true);
    sprite.set_enabled(false);
    // The clone takes over Cow's sprite, colour, flip and disabled state, yet only its creation is
    // written, with no render lines.
    engine::SceneObject& copy = engine::host_as<engine::ContentHost>(sim.engine()).clone(cow, {1, 2, 0});
    copy.set_name("Cow0");
    copy.set_name("Cow0");

    const std::vector<TraceFields> expected = {
        {{"kind", "active"}, {"path", "Cow"}, {"active", false}, {"in_hierarchy", false}},
        {{"kind", "active"}, {"path", "Cow"}, {"active", true}, {"in_hierarchy", true}},
        {{"kind", "render"},
         {"path", "Cow"},
         {"component", "SpriteRenderer"},
         {"op", "sprite"},
         {"enabled", true},
         {"sprite", "cow"},
         {"color", "#ffffffff"},
         {"flip", {false, false}}},
        {{"kind", "render"},
         {"path", "Cow"},
         {"component", "SpriteRenderer"},
         {"op", "color"},
         {"enabled", true},
         {"sprite", "cow"},
         {"color", "#ff000080"},
         {"flip", {false, false}}},
        {{"kind", "render"},
         {"path", "Cow"},
         {"component", "SpriteRenderer"},
         {"op", "flip"},
         {"enabled", true},
         {"sprite", "cow"},
         {"color", "#ff000080"},
         {"flip", {true, false}}},
        {{"kind", "render"},
         {"path", "Cow"},
         {"component", "SpriteRenderer"},
         {"op", "off"},
         {"enabled", false},
         {"sprite", "cow"},
         {"color", "#ff000080"},
         {"flip", {true, false}}},
        // The copy is built with its fields set quietly, then announced, then renamed.
        {{"kind", "object"}, {"op", "create"}, {"path", "Cow"}},
        {{"kind", "object"}, {"op", "rename"}, {"path", "Cow0"}, {"from", "Cow"}},
    };
    auto lines = change_lines(sim, start);
    // The eleven calls above give eight lines, as three of them repeat a state. Stopping here on a
    // mismatch keeps the loop from indexing past the end.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i;
}

TEST(TraceChanges, ARenamedChildShowsItsOldAndNewPath) {
    tapland::testing::Simulation sim;
    engine::SceneObject& farm = sim.make_object("Farm");
    engine::SceneObject& chick = sim.make_object("Chick1", {}, &farm.transform());
    std::size_t start = sim.trace().size();
    // Only the last part of the path changes, but the line must give both paths in full, parent
    // included.
    chick.set_name("Chick");
    auto lines = change_lines(sim, start);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["path"], "Farm/Chick");
    EXPECT_EQ(lines[0]["from"], "Farm/Chick1");
}

TEST(TraceChanges, AParticleSystemReportsPlayPauseStopMaterialAndTheEndOfAOneShot) {
    tapland::testing::Simulation sim;
    auto& ps = sim.make_object("Confetti").add_component<engine::ParticleSystem>();
    std::size_t start = sim.trace().size();
    // Pausing writes a line, which shows that the system was already playing without a call to
    // play.
    ps.pause();
    ps.play();
    ps.set_material("confetti");
    // The same material again writes nothing, and neither does the second stop.
    ps.set_material("confetti");
    ps.stop();
    ps.stop();
    // A one-shot burst: it plays, and ends by itself once its particles have lived.
    ps.looping = false;
    // No steady emission, so the burst is the only source of particles.
    ps.rate_over_time = 0;
    // With a lifetime of 0.25 s, even a particle born at the very end of the duration is gone
    // after 0.75 s, well within the 1000 ms advanced below.
    ps.duration = 0.5f;
    ps.start_lifetime = 0.25f;
    ps.bursts = {{0, 12}};
    ps.play();
    sim.advance_ms(1000);

    // One expected line: the operation, and the material and playing state as they stand after it.
    struct Expected {
        const char* op;
        const char* material;
        bool playing;
    };
    // Eight calls give five lines, since three repeat a state or a material; the sixth, finish,
    // comes from the system itself while time advances.
    const Expected expected[] = {{"pause", "bubbles", false},    {"play", "bubbles", true},
                                 {"material", "confetti", true}, {"stop", "confetti", false},
                                 {"play", "confetti", true},     {"finish", "confetti", false}};
    auto lines = change_lines(sim, start);
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["kind"], "particles");
        EXPECT_EQ(lines[i]["path"], "Confetti");
        EXPECT_EQ(lines[i]["op"], expected[i].op) << i;
        EXPECT_EQ(lines[i]["material"], expected[i].material) << i;
        EXPECT_EQ(lines[i]["playing"], expected[i].playing) << i;
        // Zero on every line: the first five are written before any time has passed, and finish
        // only once the burst's particles are gone.
        EXPECT_EQ(lines[i]["particles"], 0) << i;
    }
}

}  // namespace
