/*
 * Runs an engine inside a Simulation and checks two areas: finding objects by name, path, tag or
 * id, and replacing one scene with another. Each test builds its own Simulation, adds objects or
 * scene data, and reads the outcome back through the engine, its trace or its log. The tests that
 * hold a load back follow one order: register the scene, start the load, forbid activation,
 * advance frames, then allow it. Keeper's static pointer is the one piece of state that outlasts a
 * Simulation, so the test using it resets it at both ends.
 */
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/content/object_data.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/draw_stage.h"
#include "engine/graphics/recording_painter.h"
#include "engine/graphics/screen_map.h"
#include "engine/graphics/sprite_asset.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/runtime/scene_pictures.h"

#include "core/game_manager.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;

TEST(EngineLookups, FindSeesActiveObjectsByNameOrPath) {
    Simulation sim;
    auto& canvas = sim.make_object("Canvas");
    auto& options = sim.make_object("Options", {}, &canvas.transform());
    auto& first = sim.make_object("Twin");
    sim.make_object("Twin");
    EXPECT_EQ(sim.engine().find("Canvas/Options"), &options);
    EXPECT_EQ(sim.engine().find("Options"), &options);
    // Two active objects share this name; the one made first is returned.
    EXPECT_EQ(sim.engine().find("Twin"), &first);
    // Deactivating the object must hide it from the plain name and from the full path alike.
    options.set_active(false);
    EXPECT_EQ(sim.engine().find("Options"), nullptr);
    EXPECT_EQ(sim.engine().find("Canvas/Options"), nullptr);
}

TEST(EngineLookups, TagSearchNeedsADeclaredTag) {
    Simulation sim;
    auto& a = sim.make_object("A");
    a.set_tag("fish");
    auto& b = sim.make_object("B");
    b.set_tag("fish");
    b.set_active(false);
    // B carries the tag too but is inactive, so A alone is listed.
    EXPECT_EQ(sim.engine().find_all_with_tag("fish"), (std::vector<engine::SceneObject*>{&a}));
    try {
        sim.engine().find_all_with_tag("noSuchTag");
        // Reached only if the call above returned; it ends the test there.
        FAIL() << "an undeclared tag must throw";
    } catch (const engine::TagError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("Tag"), std::string::npos);
        EXPECT_NE(m.find("is not defined"), std::string::npos);
    }
    // Setting a tag is held to the same rule as searching for one, so no object can carry an
    // undeclared tag.
    EXPECT_THROW(a.set_tag("noSuchTag"), engine::TagError);
}

TEST(EngineLookups, TagSearchListsInEngineOrderWhateverOrderTagsWereSet) {
    Simulation sim;
    auto& a = sim.make_object("A");
    auto& a1 = sim.make_object("A1", {}, &a.transform());
    auto& b = sim.make_object("B");
    auto& kept = sim.make_object("Kept");
    // Kept is made before C, yet must be listed after it once it is marked to survive loads.
    sim.engine().keep_across_loads(kept);
    auto& c = sim.make_object("C");
    // Tagged backwards, one re-tagged and one tagged twice.
    for (engine::SceneObject* o : {&kept, &c, &b, &a1, &a}) o->set_tag("fish");
    // Leaving the tag and coming back must neither list B twice nor move it to the end.
    b.set_tag("talkBubble");
    b.set_tag("fish");
    using List = std::vector<engine::SceneObject*>;
    // A parent comes before its child, and the child before the parent's next sibling: A, A1, B,
    // C.
    EXPECT_EQ(sim.engine().find_all_with_tag("fish"), (List{&a, &a1, &b, &c, &kept})) << "persistent last";
    a.set_active(false);
    sim.engine().destroy_now(c);
    List reused;
    reused.reserve(8);
    // This overload fills a vector the caller owns, so its storage can be used again between
    // searches.
    engine::host_as<engine::ContentHost>(sim.engine()).find_all_with_tag("fish", reused);
    EXPECT_EQ(reused, (List{&b, &kept})) << "an inactive parent hides its child too";
    // The tag changes while the parent is inactive; the search after reactivation must already
    // leave A1 out.
    a1.set_tag("Untagged");
    a.set_active(true);
    EXPECT_EQ(sim.engine().find_all_with_tag("fish"), (List{&a, &b, &kept}));
    // Untagged objects can be searched for as well. The simulation's camera exists before the
    // objects made here, so it comes first.
    EXPECT_EQ(sim.engine().find_all_with_tag("Untagged").front(), sim.engine().find("Main Camera"));
}

TEST(EngineLookups, TheAllObjectsWalkIncludesInactiveAndSkipsHidden) {
    Simulation sim;
    auto& a = sim.make_object("A");
    sim.make_object("A1", {}, &a.transform()).set_active(false);
    auto& secret = sim.make_object("Secret");
    // Hiding applies to the whole branch: Below is not hidden itself, yet the walk leaves it out
    // with its parent.
    secret.set_hidden(true);
    sim.make_object("Below", {}, &secret.transform());
    sim.make_object("B");
    std::vector<std::string> names;
    sim.engine().for_each_object([&](engine::SceneObject& o) { names.push_back(o.name()); });
    EXPECT_EQ(names, (std::vector<std::string>{"Main Camera", "A", "A1", "B"}));
    // The id given is that of the transform, and the lookup answers with the object that owns it.
    EXPECT_EQ(
        engine::host_as<engine::ContentHost>(sim.engine()).find_by_instance_id(a.transform().instance_id()),
        &a);
}

class Keeper : public engine::Component {
public:
    // Static, so it carries over from one Simulation to the next unless it is reset.
    static inline Keeper* instance = nullptr;
    int loads_seen = 0;

protected:
    // The singleton pattern: the first copy survives loads, later copies remove themselves.
    void on_created() override {
        // A later copy must return before the assignment below, or it would take the survivor's
        // place and then be destroyed. The destruction waits for the end of the frame, so the copy
        // still exists when this hook returns.
        if (instance && instance != this) {
            engine().destroy(object());
            return;
        }
        instance = this;
        engine().keep_across_loads(object());
    }
    void on_destroyed() override {
        // A copy that removes itself also gets here; the comparison keeps its end from clearing
        // the survivor's pointer.
        if (instance == this) instance = nullptr;
    }
};

// Makes the smallest useful scene: one object without components. A caller can still add
// components through objects[0] before registering it.
engine::SceneData scene_with_one_object(const std::string& scene, const std::string& object) {
    engine::SceneData s;
    s.name = scene;
    engine::ObjectData o;
    o.name = object;
    s.objects.push_back(o);
    return s;
}

TEST(EngineScenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    Simulation sim;
    sim.engine().content().add_scene(scene_with_one_object("Next", "Thing"));
    std::vector<std::string> loaded;
    // Declared after the vector its listener writes to, so it is destroyed before that vector.
    engine::Subscription listening =
        engine::host_as<engine::ContentHost>(sim.engine()).add_scene_loaded_listener([&](engine::Scene& s) {
            loaded.push_back(s.name());
        });
    auto load = sim.engine().load_scene_async("Next");
    load->set_allow_activation(false);
    sim.advance_frames(3);
    // Three frames are more than the load needs; progress stays at 0.9 because activation is
    // forbidden, and the old scene remains the active one.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->done());
    EXPECT_EQ(sim.engine().active_scene().name(), "Test");
    load->set_allow_activation(true);
    sim.advance_frames(1);
    EXPECT_TRUE(load->done());
    EXPECT_EQ(sim.engine().active_scene().name(), "Next");
    EXPECT_NE(sim.engine().find("Thing"), nullptr);
    // The listener ran once, for the activation, and not when the load started.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Next"}));
    auto phases = sim.trace_of("scene");
    ASSERT_EQ(phases.size(), 2u);
    EXPECT_EQ(phases[0]["phase"], "load-start");
    EXPECT_EQ(phases[1]["phase"], "activated");
}

// Records what a window's painter is asked to ready.
class PreparingPainter final : public engine::RecordingPainter {
public:
    std::vector<std::pair<std::string, std::array<engine::Vec2, 4>>> prepared;
    // Keeps the sprite's name and its four corners in call order, so the list can be compared
    // directly with the sprites drawn later.
    void prepare_sprite(const engine::SpriteAsset& sprite,
                        const std::array<engine::Vec2, 4>& corners) override {
        prepared.emplace_back(sprite.name, corners);
    }
};

// Describes an object with one SpriteRenderer as data: the component is given by type name and its
// fields as JSON, the form in which scenes and templates hold it.
engine::ObjectData picture_object(const std::string& name, const std::string& sprite, engine::Vec3 at) {
    engine::ObjectData o;
    o.name = name;
    o.position = at;
    o.components.push_back({"SpriteRenderer", {{"sprite", sprite}}});
    return o;
}

TEST(EngineScenes, AHeldBackSceneIsBuiltAndItsPicturesReadiedBeforeItsFirstFrame) {
    Simulation sim;
    engine::Engine& e = sim.engine();
    for (const char* name : {"apple", "pear", "dot"}) {
        engine::SpriteAsset sprite;
        sprite.name = name;
        // The dot becomes a shape without a file, the others pictures with one; this is what
        // separates sprites that need readying from those that don't.
        sprite.source = std::string(name) == "dot" ? engine::SpriteSource::Shape : engine::SpriteSource::Svg;
        sprite.file = sprite.source == engine::SpriteSource::Svg ? "/pictures/" + sprite.name + ".svg" : "";
        e.sprites().add(sprite);
    }
    engine::SceneData next;
    next.name = "Orchard";
    engine::ObjectData camera;
    camera.name = "Main Camera";
    camera.position = {0, 0, -10};
    camera.components.push_back({"Camera", nlohmann::json::object()});
    // Far uses the same sprite as Pear but stands at x = 90, out of the camera's view, so it must
    // add no third entry.
    next.objects = {camera, picture_object("Apple", "apple", {1, 1, 0}),
                    picture_object("Pear", "pear", {-2, 0, 0}), picture_object("Dot", "dot", {0, 0, 0}),
                    picture_object("Far", "pear", {90, 0, 0})};
    // Index 2 is Pear, after the camera and Apple. Its double size makes the corner comparison
    // cover scale as well as position.
    next.objects[2].scale = {2, 2, 1};
    e.content().add_scene(next);
    PreparingPainter painter;
    e.set_picture_preparer(&painter);

    auto load = e.load_scene_async("Orchard");
    load->set_allow_activation(false);
    // One frame is enough to build the scene and ready its pictures while it is held back.
    sim.advance_frames(1);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_EQ(e.find("Apple"), nullptr) << "built, but not part of the game before its activation";
    ASSERT_EQ(painter.prepared.size(), 2u) << "pictures in view only; shapes need no texture";
    sim.advance_frames(2);
    EXPECT_EQ(painter.prepared.size(), 2u) << "readied once";

    load->set_allow_activation(true);
    sim.advance_frames(1);
    ASSERT_NE(e.find("Apple"), nullptr);
    // Draws into the painter that did the readying, so both lists come from one object.
    e.drawing().draw(painter);
    std::vector<std::pair<std::string, std::array<engine::Vec2, 4>>> drawn;
    for (const engine::PaintCall* call : painter.drawn())
        if (call->kind == engine::PaintCall::Kind::Sprite) drawn.emplace_back(call->sprite, call->corners);
    EXPECT_EQ(drawn, painter.prepared) << "the first frame draws what was readied, where it was readied";
    // The painter is destroyed before the simulation, so the engine must let go of its pointer
    // first.
    e.set_picture_preparer(nullptr);
}

TEST(EngineScenes, PicturesTheSceneCanShowLaterAreReadiedWithIt) {
    Simulation sim;
    engine::Engine& e = sim.engine();
    for (const char* name : {"plum", "leaf", "dot"}) {
        engine::SpriteAsset sprite;
        sprite.name = name;
        sprite.source = std::string(name) == "dot" ? engine::SpriteSource::Shape : engine::SpriteSource::Svg;
        sprite.file = sprite.source == engine::SpriteSource::Svg ? "/pictures/" + sprite.name + ".svg" : "";
        sprite.size = {1, 1};
        e.sprites().add(sprite);
    }
    // A template two levels down: a spawner names it, it names another that shows a list of pictures.
    engine::ObjectData plum = picture_object("Plum", "plum", {});
    // Doubles a sprite of size 1 x 1, which gives the width of 2 units measured at the end.
    plum.scale = {2, 2, 1};
    plum.components.push_back({"Spawner", {{"OnClickEntity", "Fruit/Leaves"}}});
    e.content().add_template("Fruit/Plum", plum);
    engine::ObjectData leaves;
    leaves.name = "Leaves";
    // Holds a repeat and a shape, so that of three names only one leaf should be planned.
    leaves.components.push_back({"Shower", {{"Pictures", {"leaf", "dot", "leaf"}}}});
    e.content().add_template("Fruit/Leaves", leaves);
    e.content().add_template("Fruit/Unused", picture_object("Unused", "dot", {}));

    engine::SceneData data;
    data.name = "Orchard";
    engine::ObjectData tree;
    tree.name = "Tree";
    // Two fields name the same template; its picture must still be planned once.
    tree.components.push_back({"Spawner", {{"OnClickEntity", "Fruit/Plum"}, {"Again", "Fruit/Plum"}}});
    data.objects = {tree};

    std::vector<engine::PlannedPicture> planned;
    // Plans straight from the scene data, without starting a load. The data has no camera of its
    // own, so sizes follow the active scene's.
    engine::plan_reachable_pictures(e.active_scene(), data, e.content(), e.sprites(), planned);
    std::vector<std::string> names;
    for (const engine::PlannedPicture& p : planned) names.push_back(p.sprite->name);
    EXPECT_EQ(names, (std::vector<std::string>{"plum", "leaf"})) << "each once; shapes need no texture";
    // At its size under the main camera, the template's scale included.
    const float pixels = engine::ScreenMap::of(*e.main_camera()).scale.x;
    ASSERT_FALSE(planned.empty());
    // Corners 0 and 1 span the width: 1 unit times scale 2 times the pixels per unit.
    EXPECT_FLOAT_EQ(planned[0].corners[1].x - planned[0].corners[0].x, 2 * pixels);
}

TEST(EngineScenes, AHeldBackSceneDoesNotReferToObjectsOfTheSceneItReplaces) {
    Simulation sim;
    sim.make_object("Wheel");
    engine::SceneData next = scene_with_one_object("Next", "Manager");
    // The field refers to its target by name, and only the scene being replaced has a Wheel.
    next.objects[0].components.push_back({"GameManager", {{"Spinner", "Wheel"}}});
    sim.engine().content().add_scene(next);
    auto load = sim.engine().load_scene_async("Next");
    sim.advance_frames(2);
    ASSERT_TRUE(load->done());
    auto* manager = sim.engine().find("Manager")->get_component<tapland::GameManager>();
    ASSERT_NE(manager, nullptr);
    // The reference stays empty rather than pointing at the old Wheel, which leaves with its
    // scene.
    EXPECT_FALSE(manager->Spinner);
    EXPECT_TRUE(sim.log_contains("no object 'Wheel'")) << "missing, as when the old scene went first";
}

TEST(EngineScenes, UnknownSceneFailsTheLoadWithALogLine) {
    Simulation sim;
    // A load is returned even for an unknown name and has already failed before any frame runs.
    // The immediate load below throws instead.
    auto load = sim.engine().load_scene_async("Nowhere");
    EXPECT_TRUE(load->failed());
    EXPECT_TRUE(sim.log_contains("Nowhere"));
    EXPECT_THROW(sim.engine().load_scene("Nowhere"), std::invalid_argument);
}

TEST(EngineScenes, SurvivorsOutliveLoadsAndLaterCopiesDestroyThemselves) {
    Simulation sim;
    // The pointer must start empty, or the first Keeper would take itself for a copy and be
    // destroyed.
    Keeper::instance = nullptr;
    sim.engine().content().add_scene(scene_with_one_object("Other", "Thing"));
    auto& first = sim.make_object("Music");
    first.add_component<Keeper>();
    sim.engine().load_scene("Other");
    ASSERT_NE(Keeper::instance, nullptr);
    EXPECT_EQ(&Keeper::instance->object(), sim.engine().find("Music"));
    auto& copy = sim.make_object("Music");
    // The plain reference dangles once the copy is destroyed; the Ref turns false and can still be
    // tested.
    engine::Ref<engine::SceneObject> copy_ref(copy);
    copy.add_component<Keeper>();
    // The copy asked for its destruction on creation, which is carried out at the end of this
    // frame.
    sim.advance_frames(1);
    EXPECT_FALSE(copy_ref);
    EXPECT_EQ(&Keeper::instance->object(), sim.engine().find("Music"));
    Keeper::instance = nullptr;
}

}  // namespace
