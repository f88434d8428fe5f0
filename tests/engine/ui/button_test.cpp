/*
 * Drives a button with simulated touches and mouse events and checks when a press becomes a click.
 * The fixture puts a 200 x 100 image button on the test canvas and holds a subscription that
 * counts clicks; the tests send a gesture, then read that count, the pressed state or the colour
 * the image is drawn with. A table covers where a press starts and ends, and the other tests cover
 * interrupted presses, a second finger, images lying on top, and listeners that change the list or
 * destroy the button.
 */
#include "engine/ui/button.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

#include "ui_fixture.h"

namespace {

using engine::Color;
using engine::Vec2;

// The button covers (540,310)-(740,410) on the 1280x720 screen.
constexpr Vec2 inside{640, 360};
// 5 px in from the button's right and top sides (740 and 410), so a release here must still count
// as inside.
constexpr Vec2 inside_edge{735, 405};
constexpr Vec2 outside{100, 100};

class ButtonTest : public ui_test::UiTest {
protected:
    ButtonTest() : object_(element("Ok", {.size = {200, 100}})) {
        image_ = &object_.add_component<engine::UiImage>();
        image_->set_color(base_);
        button_ = &object_.add_component<engine::Button>();
        counting_ = button_->add_click_listener([this] { ++clicks_; });
        sim_.advance_frames(1);
    }

    engine::SceneObject& object_;
    engine::UiImage* image_ = nullptr;
    engine::Button* button_ = nullptr;
    Color base_{0.5f, 1, 0.25f, 0.75f};
    int clicks_ = 0;
    engine::Subscription counting_;
};

struct Gesture {
    const char* name;
    std::vector<Vec2> path;  // down at the first point, moves through the middle, up at the last
    int clicks;
};
// GoogleTest finds this by argument type and prints the gesture's name for the parameter.
void PrintTo(const Gesture& g, std::ostream* os) { *os << g.name; }

class ButtonGestures : public ButtonTest, public testing::WithParamInterface<Gesture> {};

TEST_P(ButtonGestures, ClickOnlyOnAReleaseInsideAfterAPressInside) {
    const Gesture& g = GetParam();
    sim_.touch_down(0, g.path.front());
    // Only the points between first and last are moves: the two-point tap sends none, a
    // three-point path sends one. The path must not be empty.
    for (std::size_t i = 1; i + 1 < g.path.size(); ++i) sim_.touch_move(0, g.path[i]);
    sim_.touch_up(0, g.path.back());
    sim_.advance_frames(1);
    EXPECT_EQ(clicks_, g.clicks) << g.name;
    EXPECT_FALSE(button_->pressed()) << g.name;
}

INSTANTIATE_TEST_SUITE_P(
    Touches, ButtonGestures,
    testing::Values(Gesture{"tap inside", {inside, inside}, 1},
                    Gesture{"press inside, release at the edge", {inside, inside_edge, inside_edge}, 1},
                    Gesture{"press inside, release outside", {inside, outside, outside}, 0},
                    Gesture{"press inside, leave and come back", {inside, outside, inside, inside}, 1},
                    Gesture{"press outside, release inside", {outside, inside, inside}, 0}));

TEST_F(ButtonTest, TheMouseClicksByTheSameRule) {
    sim_.mouse_down(inside);
    sim_.mouse_up(inside);
    EXPECT_EQ(clicks_, 1);
    sim_.mouse_down(outside);
    sim_.mouse_move(inside);
    sim_.mouse_up(inside);
    EXPECT_EQ(clicks_, 1);
    sim_.mouse_down(inside);
    sim_.mouse_up(outside);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, APressDarkensTheImageWhileHeldOverIt) {
    // Pressing scales red, green and blue by 0.8 and leaves alpha alone: (0.5, 1, 0.25, 0.75) is
    // drawn as (0.4, 0.8, 0.2, 0.75).
    const Color pressed{base_.r * 0.8f, base_.g * 0.8f, base_.b * 0.8f, base_.a};
    sim_.touch_down(0, inside);
    EXPECT_TRUE(button_->pressed());
    EXPECT_EQ(image_->drawn_color(), pressed);
    EXPECT_EQ(image_->color(), base_);
    sim_.touch_move(0, outside);
    EXPECT_EQ(image_->drawn_color(), base_);
    sim_.touch_move(0, inside);
    EXPECT_EQ(image_->drawn_color(), pressed);
    sim_.touch_up(0, inside);
    EXPECT_EQ(image_->drawn_color(), base_);
}

TEST_F(ButtonTest, CancelDisableAndNonInteractableDropThePressWithoutAClick) {
    sim_.touch_down(0, inside);
    sim_.touch_cancel(0);
    EXPECT_EQ(image_->drawn_color(), base_);

    sim_.touch_down(0, inside);
    button_->set_enabled(false);
    EXPECT_EQ(image_->drawn_color(), base_);
    // Enabled again before the finger lifts: the dropped press must not revive and turn this
    // release into a click.
    button_->set_enabled(true);
    sim_.touch_up(0, inside);

    sim_.touch_down(0, inside);
    button_->set_interactable(false);
    EXPECT_EQ(image_->drawn_color(), base_);
    sim_.touch_up(0, inside);
    sim_.tap(inside);
    EXPECT_EQ(clicks_, 0);

    button_->set_interactable(true);
    sim_.tap(inside);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, OtherFingersNeitherStealNorEndThePress) {
    sim_.touch_down(0, inside);
    sim_.touch_down(1, inside);
    // Finger 1 went down and up inside the button, but the press belongs to finger 0 until that
    // one lifts.
    sim_.touch_up(1, inside);
    EXPECT_EQ(clicks_, 0);
    EXPECT_TRUE(button_->pressed());
    sim_.touch_up(0, inside);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, OnlyWhatIsDrawnOnTopTakesThePress) {
    // The button's own picture does not hide it.
    element("Picture", {.size = {50, 50}}, &object_).add_component<engine::UiImage>();
    sim_.tap(inside);
    EXPECT_EQ(clicks_, 1);

    // A screen opened over it (a later image, here on another canvas) takes the taps.
    engine::SceneObject& other = sim_.make_object("Dialog");
    other.add_component<engine::Canvas>();
    engine::SceneObject& cover =
        element("Cover", {.anchor_min = {0, 0}, .anchor_max = {1, 1}, .size = {0, 0}}, &other);
    cover.add_component<engine::UiImage>();
    sim_.advance_frames(1);
    sim_.tap(inside);
    EXPECT_EQ(clicks_, 1);
    // A cover with a hole: outside it the button is reachable again.
    cover.get_component<engine::UiRect>()->set_anchor_max({0.4f, 1});
    // The cover now ends at 0.4 x 1280 = 512, left of the button's side at 540, so a tap at x =
    // 640 misses it.
    sim_.tap(inside);
    EXPECT_EQ(clicks_, 2);
    other.set_active(false);
    sim_.tap(inside);
    EXPECT_EQ(clicks_, 3);
}

TEST_F(ButtonTest, ListenersMayRemoveOthersOrDestroyTheButton) {
    std::vector<int> heard;
    engine::Subscription second;
    engine::Subscription first = button_->add_click_listener([&] {
        heard.push_back(1);
        second.reset();
    });
    second = button_->add_click_listener([&] { heard.push_back(2); });
    engine::Subscription third = button_->add_click_listener([&] {
        heard.push_back(3);
        engine().destroy_now(object_);
    });
    engine::Subscription fourth = button_->add_click_listener([&] { heard.push_back(4); });
    sim_.tap(inside);
    // Listeners run in the order they were added. The first drops the second before its turn, and
    // the third destroys the button, so the fourth is not reached. The fixture's counter was added
    // before them all, hence one click. From here on object_, image_ and button_ must not be used.
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(engine().find("Canvas/Ok"), nullptr);
}

}  // namespace
