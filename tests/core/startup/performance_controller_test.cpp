#include "core/startup/performance_controller.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"

#include "support/simulation.h"

namespace {

using tapland::PerformanceController;

class PerformanceControllerTest : public ::testing::Test {
protected:
    // 50 frames a second: every frame lasts exactly 20 ms.
    PerformanceControllerTest() : sim_({.fps = 50}) {
        engine::SceneObject& display = sim_.make_object("Fps");
        text_ = &display.add_component<engine::UiText>();
        text_->set_text("fps");
        controller_ = &display.add_component<PerformanceController>();
        controller_->FpsText = engine::Ref<engine::UiText>(*text_);
    }

    tapland::testing::Simulation sim_;
    engine::UiText* text_ = nullptr;
    PerformanceController* controller_ = nullptr;
};

TEST_F(PerformanceControllerTest, StartsHighAndSettlesAtTheFrameRateOverDozensOfFrames) {
    // Smoothed frame time 0.002, 0.0038, 0.00542 s: 500, 263.2, 184.5 frames a second, rounded up.
    for (const char* shown : {"500", "264", "185"}) {
        sim_.advance_frames(1);
        EXPECT_EQ(text_->text(), shown);
    }
    sim_.advance_frames(17);  // 20 frames of 20 ms: 87.8 % of the way
    EXPECT_EQ(text_->text(), "57");
    sim_.advance_frames(200);
    EXPECT_NEAR(controller_->DeltaTime(), 0.02f, 1e-6f);
    EXPECT_GE(controller_->ShownFps(), 50);
    EXPECT_LE(controller_->ShownFps(), 51);
    EXPECT_EQ(text_->text(), std::to_string(controller_->ShownFps()));
}

TEST_F(PerformanceControllerTest, LeavesAnUnchangedNumberAlone) {
    sim_.advance_frames(300);
    // Text put there by someone else stays while the number on show does not change.
    text_->set_text("kept");
    int shown = controller_->ShownFps();
    sim_.advance_frames(5);
    ASSERT_EQ(controller_->ShownFps(), shown);
    EXPECT_EQ(text_->text(), "kept");
}

TEST_F(PerformanceControllerTest, WorksWithoutAText) {
    controller_->FpsText = nullptr;
    sim_.advance_frames(2);
    EXPECT_EQ(controller_->ShownFps(), 264);
    EXPECT_EQ(text_->text(), "fps");
}

}  // namespace
