/*
 * Checks with the real content loaded that the Sandbox scene's two diagnostic texts are connected
 * and receive data.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"

#include "support/simulation.h"

namespace {

// The sandbox shows the frame rate and the log in its corner.
TEST(SandboxDiagnostics, ShowTheFrameRateAndTheLog) {
    tapland::testing::Simulation sim({.fps = 50, .load_content = true});
    sim.load_scene("Sandbox");
    // Six seconds at 50 frames a second let the smoothed rate settle; being rounded up, it may
    // still show 51.
    sim.advance_frames(300);
    auto* fps = sim.engine().find("Canvas/FpsText")->get_component<engine::UiText>();
    EXPECT_TRUE(fps->text() == "50" || fps->text() == "51") << fps->text();
    sim.engine().log().warning("diagnostics check");
    auto* log = sim.engine().find("Canvas/LogText")->get_component<engine::UiText>();
    EXPECT_TRUE(log->text().starts_with("Log:\n")) << log->text();
    // No frame is advanced after the warning: the text must have changed already.
    EXPECT_TRUE(log->text().ends_with("\ndiagnostics check")) << log->text();
}

}  // namespace
