#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/content/object_data.h"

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
    EXPECT_EQ(sim.engine().find("Twin"), &first);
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
    EXPECT_EQ(sim.engine().find_all_with_tag("fish"), (std::vector<engine::SceneObject*>{&a}));
    try {
        sim.engine().find_all_with_tag("noSuchTag");
        FAIL() << "an undeclared tag must throw";
    } catch (const engine::TagError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("Tag"), std::string::npos);
        EXPECT_NE(m.find("is not defined"), std::string::npos);
    }
    EXPECT_THROW(a.set_tag("noSuchTag"), engine::TagError);
}

TEST(EngineLookups, TheAllObjectsWalkIncludesInactiveAndSkipsHidden) {
    Simulation sim;
    auto& a = sim.make_object("A");
    sim.make_object("A1", {}, &a.transform()).set_active(false);
    auto& secret = sim.make_object("Secret");
    secret.set_hidden(true);
    sim.make_object("Below", {}, &secret.transform());
    sim.make_object("B");
    std::vector<std::string> names;
    sim.engine().for_each_object([&](engine::SceneObject& o) { names.push_back(o.name()); });
    EXPECT_EQ(names, (std::vector<std::string>{"Main Camera", "A", "A1", "B"}));
    EXPECT_EQ(sim.engine().find_by_instance_id(a.transform().instance_id()), &a);
}

class Keeper : public engine::Component {
public:
    static inline Keeper* instance = nullptr;
    int loads_seen = 0;

protected:
    // The singleton pattern: the first copy survives loads, later copies remove themselves.
    void on_created() override {
        if (instance && instance != this) {
            engine().destroy(object());
            return;
        }
        instance = this;
        engine().keep_across_loads(object());
    }
    void on_destroyed() override {
        if (instance == this) instance = nullptr;
    }
};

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
    engine::Subscription listening =
        sim.engine().add_scene_loaded_listener([&](engine::Scene& s) { loaded.push_back(s.name()); });
    auto load = sim.engine().load_scene_async("Next");
    load->set_allow_activation(false);
    sim.advance_frames(3);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->done());
    EXPECT_EQ(sim.engine().active_scene().name(), "Test");
    load->set_allow_activation(true);
    sim.advance_frames(1);
    EXPECT_TRUE(load->done());
    EXPECT_EQ(sim.engine().active_scene().name(), "Next");
    EXPECT_NE(sim.engine().find("Thing"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Next"}));
    auto phases = sim.trace_of("scene");
    ASSERT_EQ(phases.size(), 2u);
    EXPECT_EQ(phases[0]["phase"], "load-start");
    EXPECT_EQ(phases[1]["phase"], "activated");
}

TEST(EngineScenes, UnknownSceneFailsTheLoadWithALogLine) {
    Simulation sim;
    auto load = sim.engine().load_scene_async("Nowhere");
    EXPECT_TRUE(load->failed());
    EXPECT_TRUE(sim.log_contains("Nowhere"));
    EXPECT_THROW(sim.engine().load_scene("Nowhere"), std::invalid_argument);
}

TEST(EngineScenes, SurvivorsOutliveLoadsAndLaterCopiesDestroyThemselves) {
    Simulation sim;
    Keeper::instance = nullptr;
    sim.engine().content().add_scene(scene_with_one_object("Other", "Thing"));
    auto& first = sim.make_object("Music");
    first.add_component<Keeper>();
    sim.engine().load_scene("Other");
    ASSERT_NE(Keeper::instance, nullptr);
    EXPECT_EQ(&Keeper::instance->object(), sim.engine().find("Music"));
    auto& copy = sim.make_object("Music");
    engine::Ref<engine::SceneObject> copy_ref(copy);
    copy.add_component<Keeper>();
    sim.advance_frames(1);
    EXPECT_FALSE(copy_ref);
    EXPECT_EQ(&Keeper::instance->object(), sim.engine().find("Music"));
    Keeper::instance = nullptr;
}

}  // namespace
