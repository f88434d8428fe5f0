/*
 * Checks two components that swap the picture of a sprite renderer: one steps through a list and
 * wraps round, the other picks by index or by text and can go back to the picture it began with.
 * The tests call them directly and run no frames in between, so a change must show at once.
 */
#include <string>
#include <vector>

#include "engine/graphics/sprite_renderer.h"

#include "creatures/animals/animal_fixture.h"

#include "kit/responders/changable_sprite.h"
#include "kit/responders/sprite_changer.h"

namespace animals_test {
namespace {

class PicturesTest : public AnimalTest {
protected:
    engine::SpriteRenderer& Picture(const std::string& name) {
        auto& renderer = Body(name).add_component<engine::SpriteRenderer>();
        renderer.set_sprite({"apple"});
        return renderer;
    }
};

TEST_F(PicturesTest, CyclingShowsTheNextPictureAndWraps) {
    engine::SpriteRenderer& renderer = Picture("Fruit");
    auto& changable = renderer.object().add_component<tapland::ChangableSprite>();
    changable.Sprites = {{"apple"}, {"pear"}, {"plum"}};
    std::vector<std::string> shown;
    // Four steps through three pictures, so the last one goes past the wrap.
    for (int i = 0; i < 4; ++i) {
        changable.ChangeSpriteToNext();
        shown.push_back(renderer.sprite().name);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"pear", "plum", "apple", "pear"}));
    changable.ChangeSprite({"cherry"});
    EXPECT_EQ(renderer.sprite().name, "cherry");
}

TEST_F(PicturesTest, CyclingAnEmptyListChangesNothing) {
    engine::SpriteRenderer& renderer = Picture("Fruit");
    renderer.object().add_component<tapland::ChangableSprite>().ChangeSpriteToNext();
    EXPECT_EQ(renderer.sprite().name, "apple");
}

TEST_F(PicturesTest, ByIndexAndBackToThePictureTakenAtFirstUse) {
    engine::SpriteRenderer& renderer = Picture("Sign");
    auto& changer = renderer.object().add_component<tapland::SpriteChanger>();
    changer.Sprites = {{"red"}, {"green"}};
    changer.ChangeSprite(1);
    EXPECT_EQ(renderer.sprite().name, "green");
    // With two pictures the valid indices are 0 and 1; -1 and 2 lie just outside and leave the
    // picture alone.
    for (int outside : {-1, 2}) {
        changer.ChangeSprite(outside);
        EXPECT_EQ(renderer.sprite().name, "green") << outside;
    }
    changer.ChangeSpriteByText("0");
    EXPECT_EQ(renderer.sprite().name, "red");
    changer.ChangeSpriteByText("one");
    EXPECT_EQ(renderer.sprite().name, "red");
    // The picture of the first use, before the first frame came.
    changer.ChangeToInitialSprite();
    // The list holds no apple, so it can only come from the renderer as it was before the first
    // change.
    EXPECT_EQ(renderer.sprite().name, "apple");
}

}  // namespace
}  // namespace animals_test
