/*
 * Moves a sprite in and out of the view and compares the exact list of visibility hooks its object
 * received. Watcher appends each hook to one list, so order and repeats both count: a hook sent on
 * every frame, not just on a change, would fail the comparison.
 */
#include <string>
#include <vector>

#include "engine/graphics/sprite_renderer.h"

#include "tests/engine/graphics/drawing_fixture.h"

namespace {

// Notes the visibility hooks its object receives.
class Watcher : public engine::Component {
public:
    std::vector<std::string> seen;

protected:
    void on_became_visible() override { seen.push_back("visible"); }
    void on_became_invisible() override { seen.push_back("invisible"); }
};

using VisibilityTest = graphics_test::DrawingTest;

TEST_F(VisibilityTest, ObjectsHearWhenTheirPictureEntersAndLeavesTheView) {
    picture("cow");
    auto& cow = sim_.make_object("Cow", {0, 0, 0});
    cow.add_component<engine::SpriteRenderer>().set_sprite({"cow"});
    auto& watcher = cow.add_component<Watcher>();
    sim_.advance_frames(1);
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"visible"}));
    cow.transform().set_position({20, 0, 0});  // the view ends at x = 8.89
    // Two frames out of view must add one "invisible", not two.
    sim_.advance_frames(2);
    cow.transform().set_position({8.9f, 0, 0});  // half a unit of picture still shows
    sim_.advance_frames(1);
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"visible", "invisible", "visible"}));
}

TEST_F(VisibilityTest, AnObjectBornOutsideTheViewHearsNothingUntilItArrives) {
    picture("bee");
    auto& bee = sim_.make_object("Bee", {-30, 0, 0});
    bee.add_component<engine::SpriteRenderer>().set_sprite({"bee"});
    auto& watcher = bee.add_component<Watcher>();
    sim_.advance_frames(3);
    // An object that was never visible gets no "invisible" either.
    EXPECT_TRUE(watcher.seen.empty());
}

}  // namespace
