// Template instances that change the template's components and parts and add children.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/builder.h"
#include "engine/content/content_error.h"
#include "engine/content/content_library.h"
#include "engine/runtime/engine.h"

#include "builder_fixture.h"
#include "probe_components.h"

namespace {

using content_test::BadBuild;
using content_test::BuilderTest;
using content_test::Marker;
using content_test::Probe;
using engine::SceneObject;
using nlohmann::json;

// Keeps the order of components(), so index 0 and 1 in the tests are the object's first and second
// Probe. The pointers are borrowed and last only as long as the object keeps those components.
std::vector<Probe*> probes(SceneObject& object) {
    std::vector<Probe*> out;
    for (auto& c : object.components())
        if (auto* p = dynamic_cast<Probe*>(c.get())) out.push_back(p);
    return out;
}

// The path may span levels, as in "Body/Eye". A path that leads nowhere throws with both names in
// the message, so the test fails there instead of following a null pointer.
SceneObject& child(SceneObject& object, std::string_view path) {
    engine::Transform* t = object.transform().find(path);
    if (!t) throw std::runtime_error("no child " + std::string(path) + " below " + object.name());
    return t->object();
}

// The fixture folder next to this test: templates Badge, Critter (two probes with ids, a Body with an
// Eye, a Badge as its Collar) and Pair (two changed Critters), and the scene Meadow using them.
class TemplateVariantTest : public BuilderTest {
protected:
    TemplateVariantTest() {
        engine_.content().load(std::filesystem::path(TAPLAND_TEST_DIR) / "engine/content/variant_content",
                               engine_.log());
        // A constructor cannot use the fatal ASSERT form, which returns from the function, so a
        // load error is recorded and the test body still runs. Comparing with an empty list prints
        // the messages themselves on failure.
        EXPECT_EQ(engine_.content().errors(), std::vector<std::string>{});
    }

    void build_meadow() {
        const engine::SceneData* meadow = engine_.content().scene("Meadow");
        // A fatal failure returns from this helper only; the calling test goes on, with no scene
        // built.
        ASSERT_NE(meadow, nullptr);
        build_scene(*meadow);
    }

    // The template's values, as a copy without changes has them.
    void expect_unchanged(SceneObject& critter) {
        // This is the template's own position: the added child Baby gives none and must still end
        // up here. The copy made with instantiate is passed the same numbers so that it meets this
        // check too.
        EXPECT_EQ(critter.transform().local_position(), engine::Vec3(1, 1, 0));
        EXPECT_FALSE(critter.active_self());
        std::vector<Probe*> p = probes(critter);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0]->Label, "voice");
        EXPECT_EQ(p[0]->Numbers, (std::vector<int>{1, 2, 3}));
        // Compares addresses, so the reference has to lead to the Body of this very copy and not
        // to that of another instance.
        EXPECT_EQ(p[0]->Target.get(), &child(critter, "Body"));
        EXPECT_TRUE(p[1]->enabled());
        EXPECT_EQ(critter.get_component<Marker>()->Id, 7);
        EXPECT_EQ(child(critter, "Body").transform().local_scale(), engine::Vec3(1, 1, 1));
        EXPECT_FLOAT_EQ(child(critter, "Body").get_component<Probe>()->Speed, 1.5f);
        EXPECT_TRUE(child(critter, "Body/Eye").active_self());
        EXPECT_EQ(child(critter, "Collar/Ribbon").get_component<Probe>()->Label, "ribbon");
        // The two are Body and Collar. A child added to some other instance, such as the Calf's
        // Hat, would raise the count if it leaked into the template.
        EXPECT_EQ(critter.children().size(), 2u);
    }
};

TEST_F(TemplateVariantTest, AnInstanceChangesComponentsAndPartsAndAddsChildren) {
    build_meadow();
    SceneObject& calf = root("Calf");
    EXPECT_EQ(calf.transform().local_position(), engine::Vec3(4, 0, 0));
    EXPECT_TRUE(calf.active_self());
    EXPECT_EQ(calf.tag(), "talkBubble");

    std::vector<Probe*> p = probes(calf);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0]->Label, "moo");
    EXPECT_EQ(p[0]->Count, 1) << "fields the instance leaves out keep the template's values";
    EXPECT_EQ(p[0]->Numbers, std::vector<int>{9}) << "an array is replaced whole";
    EXPECT_EQ(p[1]->Label, "steps");
    // Unchanged copies have this probe enabled, so false here can only come from the instance. It
    // is the second Probe, which shows that the change reached the one that was picked and not
    // simply the first.
    EXPECT_FALSE(p[1]->enabled());
    EXPECT_EQ(calf.get_component<Marker>()->Id, 8);

    SceneObject& body = child(calf, "Body");
    EXPECT_EQ(body.transform().local_scale(), engine::Vec3(2, 2, 1));
    EXPECT_FLOAT_EQ(body.get_component<Probe>()->Speed, 3);
    EXPECT_EQ(body.get_component<Probe>()->Label, "body");
    SceneObject& eye = child(calf, "Body/Eye");
    EXPECT_FALSE(eye.active_self());
    EXPECT_EQ(eye.get_component<Marker>()->Id, 4);
    // A part inside a template the template uses.
    EXPECT_EQ(child(calf, "Collar/Ribbon").get_component<Probe>()->Label, "blue");
    // Barn is another root of the scene, so a reference set on a part deep inside an instance may
    // lead out of that instance.
    EXPECT_EQ(child(calf, "Collar/Ribbon").get_component<Probe>()->Target.get(), &root("Barn"));

    // Added children come after the template's own; the instance's references start at its root.
    ASSERT_EQ(calf.children().size(), 4u);
    // Indices 0 and 1 belong to the template's Body and Collar, so the added children start at 2.
    EXPECT_EQ(calf.children()[2]->name(), "Hat");
    EXPECT_EQ(calf.children()[3]->name(), "Bell");
    EXPECT_EQ(p[0]->Target.get(), &child(calf, "Hat"));
    // Hat comes from the instance and the eye from the template: an added child can refer to a
    // part it did not bring along.
    EXPECT_EQ(child(calf, "Hat").get_component<Probe>()->Target.get(), &eye);
    EXPECT_EQ(child(calf, "Bell/Ribbon").get_component<Probe>()->Label, "gold");
    EXPECT_EQ(child(calf, "Bell").get_component<Marker>()->Id, 1);

    // Changing a component must not create it a second time; that would make this 2.
    EXPECT_EQ(p[0]->created_calls, 1);
    EXPECT_TRUE(messages(engine::LogLevel::Warning).empty());
    EXPECT_TRUE(messages(engine::LogLevel::Error).empty());
}

// Meadow also holds changed Critters, the Calf and the pair in Twins. If their changes were
// written into the shared template instead of the instance, Plain or the copy instantiated after
// the whole scene is built would show them.
TEST_F(TemplateVariantTest, TheTemplateAndOtherInstancesStayAsWritten) {
    build_meadow();
    expect_unchanged(root("Plain"));
    SceneObject& copy = engine_.instantiate("Critter", {1, 1, 0});
    expect_unchanged(copy);
}

TEST_F(TemplateVariantTest, TheInstanceOutsideWinsOverTheOneInsideTheTemplate) {
    build_meadow();
    // Values meet in layers here: Critter's own, the changes Pair makes to its two Critters, and
    // those Twins makes to Pair. An unchanged Critter has Id 7 and Speed 1.5, so the 21, 30 and 5
    // below all come from a layer above it.
    SceneObject& twins = root("Twins");
    SceneObject& left = child(twins, "Left");
    EXPECT_EQ(left.get_component<Marker>()->Id, 21);
    EXPECT_FLOAT_EQ(child(left, "Body").get_component<Probe>()->Speed, 5);
    EXPECT_EQ(child(left, "Body").transform().local_scale(), engine::Vec3(3, 3, 1));
    EXPECT_EQ(child(twins, "Right").get_component<Marker>()->Id, 30);
    // Twins, Left and Right are separate levels, yet the reference still starts at the Critter it
    // was written in and finds the Body inside Left.
    EXPECT_EQ(probes(left)[0]->Target.get(), &child(left, "Body"))
        << "the template's references stay its own";
}

// WithParamInterface adds GetParam to the existing fixture, so each case runs as a test of its own
// with freshly loaded content.
class VariantErrors : public TemplateVariantTest, public testing::WithParamInterface<BadBuild> {};

TEST_P(VariantErrors, ThrowWithFilePathAndProblemAndLeaveNothingBehind) {
    const BadBuild& c = GetParam();
    // The file is t.json because the fault lies in the instance's text and not in Critter's file,
    // and the path leads to the entry at fault inside that text.
    expect_build_error(c.text, "t.json", c.json_path, c.problem);
}

// Paths are JSON Pointers, where a slash inside a key is written ~1, so the key "Body/Eye" appears
// as /parts/Body~1Eye. Indices count from 0: with two Probes, index 2 is the first one out of
// range. An override that picks neither has no single key to blame, so its path stops at
// /overrides/0. Nested parts are looked up from their own part, hence 'Tail' and not 'Body/Tail'.
// Labels become test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariantErrors,
    testing::Values(
        BadBuild{"component_not_on_template",
                 R"({"name": "A", "template": "Critter", "overrides": [{"type": "Camera"}]})",
                 "/overrides/0/type", "template 'Critter' has no component 'Camera'"},
        BadBuild{
            "component_not_on_part",
            R"({"name": "A", "template": "Critter", "parts": {"Body": {"overrides": [{"type": "Marker"}]}}})",
            "/parts/Body/overrides/0/type", "template 'Critter' has no component 'Marker' on 'Body'"},
        BadBuild{"type_twice_unpicked",
                 R"({"name": "A", "template": "Critter", "overrides": [{"type": "Probe", "Count": 4}]})",
                 "/overrides/0",
                 "template 'Critter' has 2 'Probe' components; pick one with \"index\" or \"id\""},
        BadBuild{"index_out_of_range",
                 R"({"name": "A", "template": "Critter", "overrides": [{"type": "Probe", "index": 2}]})",
                 "/overrides/0/index", "template 'Critter' has only 2 'Probe' components"},
        BadBuild{"unknown_id",
                 R"({"name": "A", "template": "Critter", "overrides": [{"type": "Probe", "id": "tail"}]})",
                 "/overrides/0/id", "template 'Critter' has no 'Probe' with id 'tail'"},
        BadBuild{"unknown_field",
                 R"({"name": "A", "template": "Critter", "overrides": [{"type": "Marker", "Size": 1}]})",
                 "/overrides/0/Size", "unknown field 'Size' of Marker"},
        BadBuild{"wrong_type",
                 R"({"name": "A", "template": "Critter", "overrides": [{"type": "Marker", "Id": "x"}]})",
                 "/overrides/0/Id", "Marker.Id: expected an integer, found a string"},
        BadBuild{"wrong_type_on_part",
                 R"({"name": "A", "template": "Critter",
                       "parts": {"Body/Eye": {"overrides": [{"type": "Marker", "Id": [1]}]}}})",
                 "/parts/Body~1Eye/overrides/0/Id", "Marker.Id: expected an integer, found an array of 1"},
        BadBuild{"enabled_not_a_boolean",
                 R"({"name": "A", "template": "Critter", "overrides": [{"type": "Marker", "enabled": 1}]})",
                 "/overrides/0/enabled", "Marker.enabled: expected a boolean, found an integer"},
        BadBuild{"child_path_not_found",
                 R"({"name": "A", "template": "Critter", "parts": {"Body/Nose": {}}})", "/parts/Body~1Nose",
                 "template 'Critter' has no child 'Body/Nose'"},
        BadBuild{"child_not_in_inner_template",
                 R"({"name": "A", "template": "Critter", "parts": {"Collar/Bow": {"active": false}}})",
                 "/parts/Collar~1Bow", "template 'Critter' has no child 'Collar/Bow'"},
        BadBuild{"nested_part_not_found",
                 R"({"name": "A", "template": "Critter", "parts": {"Body": {"parts": {"Tail": {}}}}})",
                 "/parts/Body/parts/Tail", "template 'Critter' has no child 'Tail'"},
        BadBuild{
            "added_child_broken",
            R"({"name": "A", "template": "Critter", "children": [{"name": "B", "components": [{"type": "Wing"}]}]})",
            "/children/0/components/0/type", "unknown component type 'Wing'"}),
    [](const testing::TestParamInfo<BadBuild>& info) { return std::string(info.param.label); });

TEST_F(TemplateVariantTest, AnAddedChildMayUseTheTemplateItIsAddedTo) {
    // This is no endless nesting: Baby belongs to this instance and not to the template, so the
    // Critter built for Baby has no Baby of its own.
    SceneObject& made = build(object(R"({"name": "Mother", "template": "Critter",
        "children": [{"name": "Baby", "template": "Critter", "scale": [0.5, 0.5]}]})"));
    // The scale gives two numbers only, and z stays 1.
    EXPECT_EQ(child(made, "Baby").transform().local_scale(), engine::Vec3(0.5f, 0.5f, 1));
    expect_unchanged(child(made, "Baby"));
}

TEST_F(TemplateVariantTest, ABrokenVariantInASceneIsLoggedAndTheRestBuilds) {
    build_scene(R"({"name": "T", "objects": [
        {"name": "Bad", "template": "Critter", "parts": {"Wing": {}}},
        {"name": "Good", "template": "Critter", "overrides": [{"type": "Marker", "Id": 5}]}]})");
    // The broken object is dropped whole, not left half built, and the one after it is still made.
    ASSERT_EQ(engine_.active_scene().roots().size(), 1u);
    EXPECT_EQ(root("Good").get_component<Marker>()->Id, 5);
    // The path is counted from the top of the scene file, so the first object's fault starts with
    // /objects/0. The same kind of mistake throws when an object is built on its own, as the cases
    // above expect.
    EXPECT_EQ(messages(engine::LogLevel::Error),
              std::vector<std::string>{
                  "scenes/T.json: /objects/0/parts/Wing: template 'Critter' has no child 'Wing'"});
}

std::string repeat(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

// Templates each within the file caps can still stack into a tree too deep to walk; that is refused.
TEST_F(BuilderTest, TemplatesNestingTooDeepAreRefused) {
    // Each template uses the next, T0 to T39. The last one names T40, which is not added here, but
    // the depth limit stops the build long before that name matters.
    for (int i = 0; i < 40; ++i)
        engine_.content().add_template("T" + std::to_string(i),
                                       engine::parse_object(json::parse(R"({"name": "n", "template": "T)" +
                                                                        std::to_string(i + 1) + R"("})"),
                                                            "templates/T" + std::to_string(i) + ".json"));
    // Wraps the leaf in 59 objects with one child each, which puts the leaf on level 60. One such
    // file stays below the limit of 100; two stacked do not.
    auto tall = [](const std::string& leaf) {
        return json::parse(repeat(R"({"name": "n", "children": [)", 59) + leaf + repeat("]}", 59));
    };
    engine_.content().add_template(
        "Tall", engine::parse_object(tall(R"({"name": "n", "template": "Tall2"})"), "templates/Tall.json"));
    engine_.content().add_template("Tall2",
                                   engine::parse_object(tall(R"({"name": "n"})"), "templates/Tall2.json"));
    struct Case {
        const char* text;
        const char* file;
        // A std::string because one case builds its path with repeat, while the other members only
        // point to literals.
        std::string json_path;
        const char* problem;
    };
    // T0 is the first template level, so T31 is the 32nd and its own "template" entry would open
    // the 33rd. In the second case the root of Tall2 takes the place of Tall's leaf on level 60,
    // so 41 steps further down is level 101, the first beyond 100. Both errors name the template
    // file where the limit is passed, not the object that started the build.
    const Case cases[] = {
        {R"({"name": "A", "template": "T0"})", "templates/T31.json", "/template",
         "templates nest deeper than 32 levels"},
        {R"({"name": "A", "template": "Tall"})", "templates/Tall2.json", repeat("/children/0", 41),
         "objects nest deeper than 100 levels"},
    };
    for (const Case& c : cases) expect_build_error(c.text, c.file, c.json_path, c.problem);
}

}  // namespace
