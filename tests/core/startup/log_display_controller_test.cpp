/*
 * Checks a component that listens to the engine's log and appends each message to a text below its
 * heading. Messages arrive during the log call itself, so most tests advance no frames. Listening
 * depends on the component being enabled, its object being active and both still existing.
 */
#include "core/startup/log_display_controller.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"

#include "support/simulation.h"

namespace {

using tapland::LogDisplayController;

class LogDisplayControllerTest : public ::testing::Test {
protected:
    LogDisplayControllerTest() {
        engine::SceneObject& display = sim_.make_object("Log");
        text_ = &display.add_component<engine::UiText>();
        // This becomes the heading, which must stay the first line even when old messages are
        // dropped.
        text_->set_text("Log:");
        controller_ = &display.add_component<LogDisplayController>();
        controller_->Text = engine::Ref<engine::UiText>(*text_);
    }
    engine::Log& log() { return sim_.engine().log(); }

    tapland::testing::Simulation sim_;
    engine::UiText* text_ = nullptr;
    LogDisplayController* controller_ = nullptr;
};

TEST_F(LogDisplayControllerTest, AppendsEveryMessageOnANewLineAndKeepsTheLast) {
    log().info("first");
    log().warning("second");
    EXPECT_EQ(text_->text(), "Log:\nfirst\nsecond");
    EXPECT_EQ(controller_->output, "second");
    EXPECT_EQ(controller_->stack, "");
    // The second argument ends up in stack, while only the exception's message goes on screen.
    // Plain messages leave stack empty.
    log().exception(std::runtime_error("broken"), "Cow.on_frame");
    EXPECT_EQ(controller_->output, "broken");
    EXPECT_EQ(controller_->stack, "Cow.on_frame");
    EXPECT_EQ(text_->text(), "Log:\nfirst\nsecond\nbroken");
}

TEST_F(LogDisplayControllerTest, ListensOnlyWhileEnabled) {
    controller_->set_enabled(false);
    log().info("unheard");
    controller_->object().set_active(true);
    controller_->set_enabled(true);
    log().info("heard");
    // Switching off the object silences the component although its own enabled flag is still set.
    controller_->object().set_active(false);
    log().info("unheard too");
    EXPECT_EQ(text_->text(), "Log:\nheard");
    EXPECT_EQ(controller_->output, "heard");
}

TEST_F(LogDisplayControllerTest, KeepsTheHeadingAndTheNewestLines) {
    for (int i = 0; i < 100; ++i) log().info("m" + std::to_string(i));
    const std::string& shown = text_->text();
    // Each message brings one line break and the heading none, so this count means the heading
    // plus MaxLines messages. With a limit of 30, for example, m70 to m99 would remain.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), LogDisplayController::MaxLines);
    EXPECT_TRUE(shown.starts_with("Log:\nm" + std::to_string(100 - LogDisplayController::MaxLines) + "\n"))
        << shown;
    EXPECT_TRUE(shown.ends_with("\nm99")) << shown;
}

TEST_F(LogDisplayControllerTest, StopsListeningWhenItsObjectIsDestroyed) {
    // Destroys the object at once and not at the end of a frame, so the next message already meets
    // a log without this listener.
    sim_.engine().destroy_now(controller_->object());
    log().info("after");  // would reach freed memory if still subscribed
    EXPECT_TRUE(sim_.log_contains("after"));
}

}  // namespace
