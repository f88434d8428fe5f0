// Switching scenes from the selector: the spinner shows in the frame of the tap, and the next scene
// starts without it.

#include <string>

#include <gtest/gtest.h>

#include "engine/graphics/draw_stage.h"
#include "engine/graphics/recording_painter.h"
#include "engine/runtime/engine.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;

// Draws the engine's present state into a painter that only records, without advancing a frame, so
// the answer describes the frame that ran last.
bool draws_spinner(engine::Engine& e) {
    engine::RecordingPainter painter;
    e.drawing().draw(painter);
    for (const engine::PaintCall* call : painter.drawn())
        if (call->sprite == "spinner") return true;
    return false;
}

TEST(SceneSwitch, TheTapThatStartsASwitchShowsTheSpinnerInItsOwnFrame) {
    SimulationOptions options;
    options.load_content = true;
    Simulation sim(options);
    sim.load_scene("SceneSelector");
    sim.advance_frames(5);
    EXPECT_FALSE(draws_spinner(sim.engine())) << "hidden on the scene's first frame";

    sim.tap_object("PlayGameScene6");
    EXPECT_EQ(sim.engine().active_scene().name(), "SceneSelector");
    EXPECT_TRUE(draws_spinner(sim.engine())) << "drawn by the frame that took the tap";

    // The tile answers (a bounce and the cow's voice) for a moment before the farm is asked for.
    for (int i = 0; i < 40 && sim.engine().active_scene().name() != "GameScene6"; ++i) sim.advance_frames(1);
    ASSERT_EQ(sim.engine().active_scene().name(), "GameScene6");
    EXPECT_FALSE(draws_spinner(sim.engine())) << "the farm starts without it";
}

}  // namespace
