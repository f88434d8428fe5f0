/*
 * Checks how anchors, pivot, position and size become screen rectangles, and how hit tests use
 * them. Elements are built through the fixture's element helper, and the expected corners are
 * written out in screen pixels with y growing upward. Layout units are scaled by screen height
 * over the canvas reference height, so the tests change either one and expect the same elements to
 * follow.
 */
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_hit.h"

#include "ui_fixture.h"

namespace {

using engine::Bounds2;
using engine::Vec2;
using ui_test::Layout;

struct Screen {
    const char* name;
    Vec2 size;
};
// The reference 1280x720, the same at 1.5 times, and a wider window of the same height.
constexpr Screen screens[] = {
    {"1280x720", {1280, 720}}, {"1920x1080", {1920, 1080}}, {"1600x720", {1600, 720}}};

// The expected rectangles are matched to the screens by index, so a new screen needs an entry in
// every row, in the same order.
struct Placement {
    const char* name;
    Layout layout;
    Bounds2 expected[3];  // per screen above
};

// First row on 1280x720: the anchor is (640, 360), the offset moves the centre to (740, 310), and
// half of 200x100 on each side gives 640 to 840 by 260 to 360. With spread anchors the size is
// added to the anchored span: 1280 - 40 leaves 1240, from 20 to 1260.
const Placement placements[] = {
    {"centred with an offset",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}},
     {{{640, 260}, {840, 360}}, {{960, 390}, {1260, 540}}, {{800, 260}, {1000, 360}}}},
    {"pinned to the top-right corner",
     {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
     {{{1170, 660}, {1270, 710}}, {{1755, 990}, {1905, 1065}}, {{1490, 660}, {1590, 710}}}},
    {"stretched with a margin",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
     {{{20, 20}, {1260, 700}}, {{30, 30}, {1890, 1050}}, {{20, 20}, {1580, 700}}}},
    {"a bottom bar across the width",
     {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}},
     {{{0, 0}, {1280, 80}}, {{0, 0}, {1920, 120}}, {{0, 0}, {1600, 80}}}},
};

class UiRectTest : public ui_test::UiTest {};

TEST_F(UiRectTest, RectsFollowTheScreenAcrossResizes) {
    // Placed once, before the loop, so each resize has to move elements that already exist.
    for (const Placement& p : placements) element(p.name, p.layout);
    for (int s = 0; s < 3; ++s) {
        engine().set_screen_size(screens[s].size);
        for (const Placement& p : placements)
            ui_test::expect_rect(rect_of(*engine().find(std::string("Canvas/") + p.name)), p.expected[s],
                                 std::string(p.name) + " at " + screens[s].name);
    }
}

TEST_F(UiRectTest, ChildrenLayOutInsideTheNearestAncestorRect) {
    auto& panel = element("Panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}});
    // An object without a rect passes its parent's rect through.
    auto& group = panel.create_child("Group");
    // The panel's top middle is (300, 300). The offset puts the title's top edge at 290, and its
    // 100x40 size reaches from 250 to 350 across and down to 250.
    auto& title = element("Title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {100, 40}}, &group);

    ui_test::expect_rect(rect_of(panel), {{100, 100}, {500, 300}}, "panel");
    ui_test::expect_rect(rect_of(title), {{250, 250}, {350, 290}}, "title");
    engine().set_screen_size({1920, 1080});
    ui_test::expect_rect(rect_of(title), {{375, 375}, {525, 435}}, "title at 1.5x");
}

TEST_F(UiRectTest, TheCanvasCoversTheScreenAndScalesWithItsReferenceHeight) {
    auto& own_rect = canvas_object_.add_component<engine::UiRect>();
    // A size set on the canvas's own rect has no effect: it still covers the screen.
    own_rect.set_size({10, 10});
    ui_test::expect_rect(own_rect.screen_rect(), {{0, 0}, {1280, 720}}, "canvas");
    EXPECT_FLOAT_EQ(canvas_->scale(), 1);
    // 720 / 1440 halves everything: position 200 lands at 100 and size 100 becomes 50.
    canvas_->set_reference_height(1440);
    EXPECT_FLOAT_EQ(canvas_->scale(), 0.5f);
    auto& box = element("Box", {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {100, 100}});
    ui_test::expect_rect(rect_of(box), {{100, 100}, {150, 150}}, "box at half scale");
}

TEST_F(UiRectTest, HitTestsUseTheScreenRectAndSkipInactiveObjects) {
    auto& box = element("Box", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 50}});
    EXPECT_EQ(engine::ui_center(box), (Vec2{150, 125}));
    EXPECT_TRUE(engine::ui_contains(box, {100, 100}));
    // The far corner of the box still counts as inside, since both edges are inclusive; one pixel
    // beyond is a miss.
    EXPECT_TRUE(engine::ui_contains(box, {200, 150}));
    EXPECT_FALSE(engine::ui_contains(box, {201, 150}));
    EXPECT_FALSE(engine::ui_contains(box, {150, 99}));
    // The box itself stays active, so the miss comes from its inactive ancestor.
    canvas_object_.set_active(false);
    EXPECT_FALSE(engine::ui_contains(box, {150, 125}));
    EXPECT_FALSE(engine::ui_center(canvas_object_.create_child("Plain")).has_value());
}

}  // namespace
