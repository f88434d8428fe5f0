/*
 * Checks that tapping a meadow grows a flower from a content template, at the touched point, for a
 * limited time. The fixture registers the template, then points the meadow at it by name and gives
 * it three pictures. TapFlower sends the tap and finds the new object by comparing the scene with
 * the flowers already seen, so the tests must make their taps through it.
 */
#include "creatures/animals/flowers_container.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/content/content_library.h"
#include "engine/content/object_data.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/box_collider.h"

#include "animal_fixture.h"

namespace animals_test {
namespace {

// A wide meadow patch and a flower template with a picture and the "Animal" animator.
class FlowersTest : public AnimalTest {
protected:
    FlowersTest() {
        engine().content().add_template(
            "Flower", engine::parse_object(nlohmann::json::parse(R"({"name": "Flower", "components": [
                {"type": "SpriteRenderer", "sprite": "bud"},
                {"type": "Animator", "controller": "Animal"}]})"),
                                           "flower.json"));
        engine::SceneObject& patch = sim.make_object("Meadow");
        // At 72 pixels a unit this covers 360 pixels to either side of the centre and 144 above
        // and below, so the points tapped below all hit it.
        patch.add_component<engine::BoxCollider>().set_size({10, 4});
        meadow = &patch.add_component<tapland::FlowersContainer>();
        meadow->OnClickEntity = {"Flower"};
        meadow->Sprite = {{"rose"}, {"tulip"}, {"daisy"}};
        sim.advance_frames(1);
    }

    // Taps the meadow at a screen point and returns the flower that appeared.
    engine::SceneObject* TapFlower(engine::Vec2 screen) {
        sim.tap(screen);
        // Time zero is the first tap's lift; later taps keep it, so the timeline covers them all.
        if (tapAt < 0) tapAt = sim.now_ms();
        engine::SceneObject* made = nullptr;
        engine().for_each_object([&](engine::SceneObject& o) {
            // Matches by prefix, so a name with something added after "Flower" counts too. Flowers
            // from earlier taps are still in the scene and are told apart by `seen`.
            if (o.name().starts_with("Flower") && !seen.contains(&o)) made = &o;
        });
        seen.insert(made);
        return made;
    }

    static std::string SpriteOf(const engine::SceneObject& flower) {
        return flower.get_component<engine::SpriteRenderer>()->sprite().name;
    }

    tapland::FlowersContainer* meadow = nullptr;
    std::set<const engine::SceneObject*> seen;
};

TEST_F(FlowersTest, EachTapGrowsTheNextPictureAtItsPointForSixSeconds) {
    meadow->OnClickSound = Clip("chime", 0.3);
    const engine::Vec2 points[] = {{640, 360}, {568, 360}, {712, 432}, {496, 288}, {784, 360}};
    // These references read as null once their object is destroyed, which is how the test sees a
    // flower go.
    std::vector<engine::Ref<engine::SceneObject>> flowers;
    std::vector<std::string> pictures;
    for (const engine::Vec2& p : points) {
        engine::SceneObject* flower = TapFlower(p);
        ASSERT_NE(flower, nullptr);
        flowers.emplace_back(*flower);
        pictures.push_back(SpriteOf(*flower));
        const engine::Vec3 at = flower->transform().position();
        // Pixels become units from the centre (640, 360): 568 gives (568 - 640) / 72 = -1.
        EXPECT_NEAR(at.x, (p.x - 640) / 72, 1e-4);
        EXPECT_NEAR(at.y, (p.y - 360) / 72, 1e-4);
        EXPECT_EQ(flower->transform().local_scale(), (engine::Vec3{0.3f, 0.3f, 0}));
        EXPECT_EQ(flower->get_component<engine::Animator>()->current_state(), "On");
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"rose", "tulip", "daisy", "rose", "tulip"}));

    // Taps lift 40 ms apart; each flower goes 6000 ms after its own tap.
    sim.advance_ms(6000 - 4 * 40 - 20);
    // The fifth tap lifted 160 ms after the first, so 5820 ms more makes the first flower 5980 ms
    // old.
    EXPECT_NE(flowers[0].get(), nullptr);
    sim.advance_ms(20);
    EXPECT_EQ(flowers[0].get(), nullptr);
    EXPECT_NE(flowers[1].get(), nullptr);
    sim.advance_ms(4 * 40);
    for (const auto& flower : flowers) EXPECT_EQ(flower.get(), nullptr);
    EXPECT_FALSE(meadow->IsRunning);
}

TEST_F(FlowersTest, FlowerWaitsForALongSoundAndSoundsSoftly) {
    // Longer than the six seconds, so the sound decides when the flower goes.
    meadow->OnClickSound = Clip("chime", 7.0);
    engine::Ref<engine::SceneObject> flower(*TapFlower({640, 360}));
    sim.advance_ms(6980);
    EXPECT_NE(flower.get(), nullptr);
    sim.advance_ms(20);
    EXPECT_EQ(flower.get(), nullptr);
    const Lines timeline = Timeline();
    EXPECT_NE(std::find(timeline.begin(), timeline.end(), "0 sound chime 0.3"), timeline.end());
}

TEST_F(FlowersTest, MissingTemplateOrPicturesAreSkipped) {
    meadow->Sprite.clear();
    engine::SceneObject* flower = TapFlower({640, 360});
    ASSERT_NE(flower, nullptr);
    EXPECT_EQ(SpriteOf(*flower), "bud") << "without pictures the template's own stays";
    meadow->OnClickEntity = {"NoSuchFlower"};
    // The first flower is still in the scene but already in `seen`, so null means that nothing new
    // grew.
    EXPECT_EQ(TapFlower({640, 360}), nullptr);
}

}  // namespace
}  // namespace animals_test
