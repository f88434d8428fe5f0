/*
 * Drives a toggle both by setter calls and by simulated touches and mouse clicks, then checks its
 * value, its checkmark object and the notifications sent. The fixture builds one toggle at the
 * centre of the canvas and records each notified value in heard_, so a test can compare the whole
 * history at its end. The value starts off, and the expectations below count from there.
 */
#include "engine/ui/toggle.h"

#include <vector>

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

using engine::Vec2;

// An 80x80 element centred on 1280x720 covers x 600 to 680 and y 320 to 400, so this is its
// middle.
constexpr Vec2 inside{640, 360};
constexpr Vec2 outside{100, 100};

class ToggleTest : public ui_test::UiTest {
protected:
    ToggleTest() : object_(element("Sound", {.size = {80, 80}})) {
        // The checkmark sits two levels down here, while a later test makes it a direct child; the
        // toggle has to find it at either depth.
        checkmark_ = &object_.create_child("Background").create_child("Checkmark");
        toggle_ = &object_.add_component<engine::Toggle>();
        hearing_ = toggle_->add_value_changed_listener([this](bool on) { heard_.push_back(on); });
        sim_.advance_frames(1);
    }

    engine::SceneObject& object_;
    engine::SceneObject* checkmark_ = nullptr;
    engine::Toggle* toggle_ = nullptr;
    std::vector<bool> heard_;
    engine::Subscription hearing_;
};

TEST_F(ToggleTest, ListenersHearOnlyRealChanges) {
    toggle_->set_is_on(false);
    toggle_->set_is_on(true);
    toggle_->set_is_on(true);
    // The silent change still counts as the current value: the next false is no change, and the
    // true after it is, which gives the second entry in heard_.
    toggle_->set_is_on_without_notify(false);
    EXPECT_FALSE(toggle_->is_on());
    toggle_->set_is_on(false);
    toggle_->set_is_on(true);
    EXPECT_EQ(heard_, (std::vector<bool>{true, true}));
}

TEST_F(ToggleTest, TheCheckmarkShowsTheValueWithOrWithoutNotifying) {
    EXPECT_FALSE(checkmark_->active_self());
    toggle_->set_is_on(true);
    EXPECT_TRUE(checkmark_->active_self());
    toggle_->set_is_on_without_notify(false);
    EXPECT_FALSE(checkmark_->active_self());
}

TEST_F(ToggleTest, AValueSetBeforeCreationShowsOnceTheToggleIsActive) {
    auto& hidden = element("Music", {.size = {80, 80}});
    // Deactivated before the component is added, so the value is set and the checkmark made while
    // the toggle has yet to become active.
    hidden.set_active(false);
    auto& toggle = hidden.add_component<engine::Toggle>();
    toggle.set_is_on_without_notify(true);
    auto& mark = hidden.create_child("Checkmark");
    mark.set_active(false);
    hidden.set_active(true);
    EXPECT_TRUE(mark.active_self());
}

TEST_F(ToggleTest, ClicksFlipItAndNotify) {
    sim_.tap(inside);
    EXPECT_TRUE(toggle_->is_on());
    EXPECT_TRUE(checkmark_->active_self());
    // A click needs both its press and its release on the toggle; neither of these two crossing
    // touches flips it or adds to heard_.
    sim_.touch_down(0, outside);
    sim_.touch_up(0, inside);
    sim_.touch_down(0, inside);
    sim_.touch_up(0, outside);
    EXPECT_TRUE(toggle_->is_on());
    sim_.mouse_down(inside);
    sim_.mouse_up(inside);
    EXPECT_FALSE(toggle_->is_on());
    EXPECT_EQ(heard_, (std::vector<bool>{true, false}));
}

}  // namespace
