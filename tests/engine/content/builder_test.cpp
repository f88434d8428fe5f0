/*
 * Checks how parsed object data becomes live scene objects, and how live objects become data
 * again. A direct build creates one tree and throws on bad content, while a scene build logs the
 * error, leaves out that root and goes on. References are written as paths or names and resolved
 * to live objects; those not found stay empty with a warning. Templates, instances and clones must
 * point to their own parts where they have them. Hooks are held back during a BuildPause, so a
 * tree can be complete before its components start.
 */
#include "engine/content/builder.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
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
using engine::ObjectData;
using engine::SceneObject;
using nlohmann::json;

// Builds under a pause, then wakes the tree by hand, so that the state before and after the
// created hook can be told apart.
TEST_F(BuilderTest, BuildsTheTreeAndRunsNoHookUntilWoken) {
    ObjectData data = object(R"({"name": "Cow", "tag": "talkBubble", "layer": "UI",
        "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 1],
        "components": [{"type": "Probe", "Count": 3}, {"type": "Marker", "Id": 7, "enabled": false}],
        "children": [{"name": "Sleeper", "active": false, "components": [{"type": "Probe"}]}]})");
    SceneObject* cow = nullptr;
    {
        engine::Engine::BuildPause pause(engine_);
        cow = &engine::build_object(engine_, data, engine_.active_scene(), nullptr);
        EXPECT_EQ(cow->get_component<Probe>()->created_calls, 0);
    }
    EXPECT_EQ(cow->tag(), "talkBubble");
    EXPECT_EQ(static_cast<engine::SceneHost&>(engine_).layer_name(cow->layer()), "UI");
    EXPECT_EQ(cow->transform().local_position(), engine::Vec3(1, 2, 3));
    // The angle is read back as Euler degrees, so a small rounding error is allowed; position and
    // scale are compared exactly.
    EXPECT_NEAR(cow->transform().local_euler_degrees().z, 90, 1e-3);
    EXPECT_EQ(cow->transform().local_scale(), engine::Vec3(2, 2, 1));
    EXPECT_EQ(cow->get_component<Probe>()->Count, 3);
    EXPECT_FALSE(cow->get_component<Marker>()->enabled());
    ASSERT_EQ(cow->children().size(), 1u);
    SceneObject& sleeper = *cow->children()[0];
    EXPECT_FALSE(sleeper.active_self());

    engine_.wake(*cow);
    EXPECT_EQ(cow->get_component<Probe>()->created_calls, 1);
    // Sleeper is inactive, so waking its parent must pass over its components.
    EXPECT_EQ(sleeper.get_component<Probe>()->created_calls, 0);
}

TEST_F(BuilderTest, BuildsUnderAParent) {
    SceneObject& holder = build(object(R"({"name": "Holder"})"));
    SceneObject* made = nullptr;
    {
        engine::Engine::BuildPause pause(engine_);
        made = &engine::build_object(engine_, object(R"({"name": "Leaf"})"), engine_.active_scene(),
                                     &holder.transform());
    }
    EXPECT_EQ(made->parent(), &holder);
    EXPECT_EQ(made->path(), "Holder/Leaf");
    // Only Holder may count as a root; a leaf listed there as well would belong to the scene
    // twice.
    EXPECT_EQ(engine_.active_scene().roots().size(), 1u);
}

class BuildErrors : public BuilderTest, public testing::WithParamInterface<BadBuild> {};

// Each case gives the JSON path and the problem text that the error must carry. In
// "/children/0/components/0/type" the steps are the first child, its first component and that
// component's type, so nested mistakes can be located.
TEST_P(BuildErrors, ThrowWithPathAndLeaveNothingBehind) {
    const BadBuild& c = GetParam();
    expect_build_error(c.text, "t.json", c.json_path, c.problem);
}

// Values are not converted between JSON types: 0 is refused for the boolean enabled, and "x" for
// an integer field.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildErrors,
    testing::Values(
        BadBuild{"unknown_type",
                 R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Wing"}]}]})",
                 "/children/0/components/0/type", "unknown component type 'Wing'"},
        BadBuild{"unknown_field", R"({"name": "A", "components": [{"type": "Marker", "Size": 2}]})",
                 "/components/0/Size", "unknown field 'Size' of Marker"},
        BadBuild{"bad_value", R"({"name": "A", "components": [{"type": "Marker", "Id": "x"}]})",
                 "/components/0/Id", "Marker.Id: expected an integer, found a string"},
        BadBuild{"bad_enabled", R"({"name": "A", "components": [{"type": "Marker", "enabled": 0}]})",
                 "/components/0/enabled", "Marker.enabled: expected a boolean, found an integer"},
        BadBuild{"undeclared_tag", R"({"name": "A", "tag": "shiny"})", "/tag",
                 "tag 'shiny' is not declared in the project"},
        BadBuild{"unknown_layer", R"({"name": "A", "layer": "Water"})", "/layer", "unknown layer 'Water'"},
        BadBuild{"unknown_template", R"({"name": "A", "children": [{"name": "B", "template": "Nope"}]})",
                 "/children/0/template", "unknown template 'Nope'"}),
    [](const testing::TestParamInfo<BadBuild>& info) { return std::string(info.param.label); });

// The child of Loop asks for Loop again, so expanding it would never end. The builder must notice
// the repeat while it is still inside the first expansion.
TEST_F(BuilderTest, TemplateContainingItselfIsAnError) {
    engine_.content().add_template(
        "Loop", engine::parse_object(
                    json::parse(R"({"name": "Loop", "children": [{"name": "L", "template": "Loop"}]})"),
                    "templates/Loop.json"));
    try {
        engine::Engine::BuildPause pause(engine_);
        engine::build_object(engine_, object(R"({"name": "A", "template": "Loop"})"), engine_.active_scene(),
                             nullptr);
        FAIL();
    } catch (const engine::ContentError& e) {
        // The error names the template's file and the path within it, where the loop is written,
        // not the object that asked for the template.
        EXPECT_EQ(std::string(e.what()),
                  "templates/Loop.json: /children/0/template: template 'Loop' contains itself");
    }
    // A was already being built when the error came up, so the failed build must take its partial
    // tree out of the scene.
    EXPECT_TRUE(engine_.active_scene().roots().empty());
}

TEST_F(BuilderTest, SceneReferencesFindObjectsAndComponentsInactiveOnesIncluded) {
    engine::ObjectData calf;
    calf.name = "Calf";
    // The name Calf now stands for both a template and a scene object, and the field's type
    // decides which is meant: Partner gets the object's Probe, Spawn the template. Without this
    // template, Spawn would be reported as unknown and left empty.
    engine_.content().add_template("Calf", calf);
    // Cow comes first but refers to objects listed after it, so references can be resolved only
    // once the other roots exist. Options is found both by its full path and by its bare name,
    // although it is nested and inactive.
    build_scene(R"({"name": "T", "objects": [
        {"name": "Cow", "components": [{"type": "Probe", "Target": "Canvas/Options", "Partner": "Calf",
            "Targets": ["Canvas", "Options", "Calf"], "anchorObject": "Options", "Spawn": "Calf"}]},
        {"name": "Canvas", "children": [{"name": "Options", "active": false}]},
        {"name": "Calf", "components": [{"type": "Probe"}]}]})");
    Probe& cow = *root("Cow").get_component<Probe>();
    SceneObject* options = root("Canvas").children()[0].get();
    EXPECT_EQ(cow.Target.get(), options);
    EXPECT_EQ(cow.Partner.get(), root("Calf").get_component<Probe>());
    ASSERT_EQ(cow.Targets.size(), 3u);
    EXPECT_EQ(cow.Targets[0].get(), &root("Canvas"));
    EXPECT_EQ(cow.Targets[1].get(), options);
    EXPECT_EQ(cow.Targets[2].get(), &root("Calf"));
    // A property holding a reference is set once, with the resolved value.
    EXPECT_EQ(cow.anchor_seen_when_set, options);
    EXPECT_EQ(cow.Spawn.name, "Calf");
    EXPECT_TRUE(messages(engine::LogLevel::Warning).empty());
}

TEST_F(BuilderTest, UnresolvedReferencesStayEmptyWithAWarning) {
    // There are two ways to fail here: no object has the name (Nowhere, Ghost), or the object
    // exists but lacks the wanted component (Barn has no Probe). Each has its own warning text.
    build_scene(R"({"name": "T", "objects": [
        {"name": "Cow", "components": [{"type": "Probe", "Target": "Nowhere", "Partner": "Barn",
            "Targets": ["Barn", "Ghost"]}]},
        {"name": "Barn"}]})");
    Probe& cow = *root("Cow").get_component<Probe>();
    EXPECT_FALSE(cow.Target);
    EXPECT_FALSE(cow.Partner);
    // A failed entry keeps its place as an empty reference, so the list keeps its length and later
    // entries their index. The warning's path ends in "Targets/1" for the same reason.
    ASSERT_EQ(cow.Targets.size(), 2u);
    EXPECT_EQ(cow.Targets[0].get(), &root("Barn"));
    EXPECT_FALSE(cow.Targets[1]);
    EXPECT_EQ(
        messages(engine::LogLevel::Warning),
        (std::vector<std::string>{
            "scenes/T.json: /objects/0/components/0/Target: Probe.Target: no object 'Nowhere'; the reference "
            "stays empty",
            "scenes/T.json: /objects/0/components/0/Partner: Probe.Partner: object 'Barn' has no Probe; the "
            "reference stays empty",
            "scenes/T.json: /objects/0/components/0/Targets/1: Probe.Targets: no object 'Ghost'; the "
            "reference "
            "stays empty"}));
}

TEST_F(BuilderTest, ABrokenSceneRootIsLoggedAndLeftOut) {
    // The bad component sits on a child, yet the whole root Bad is dropped rather than built
    // without that part. Good's reference to it then has no target, which adds the one warning
    // checked at the end.
    build_scene(R"({"name": "T", "objects": [
        {"name": "Good", "components": [{"type": "Probe", "Target": "Bad"}]},
        {"name": "Bad", "children": [{"name": "Part", "components": [{"type": "Wing"}]}]},
        {"name": "AlsoGood", "components": [{"type": "Probe"}]}]})");
    ASSERT_EQ(engine_.active_scene().roots().size(), 2u);
    // The hook has run on a root listed after the broken one, so the failure stopped neither the
    // build nor the waking of the rest.
    EXPECT_EQ(root("AlsoGood").get_component<Probe>()->created_calls, 1);
    EXPECT_EQ(messages(engine::LogLevel::Error),
              std::vector<std::string>{
                  "scenes/T.json: /objects/1/children/0/components/0/type: unknown component type 'Wing'"});
    EXPECT_FALSE(root("Good").get_component<Probe>()->Target);
    EXPECT_EQ(messages(engine::LogLevel::Warning).size(), 1u);
}

// Sets up a template whose inner names also occur in the scene, so that a reference resolved in
// the wrong place hits a decoy and is caught.
class TemplateTest : public BuilderTest {
protected:
    TemplateTest() {
        // The three entries of Targets cover different lookups: "." is the object that holds the
        // component, "Eye" is also a root of the scene, and "Pupil" matches no path from either
        // top and is found by name.
        engine_.content().add_template("Cow", engine::parse_object(json::parse(R"({
            "name": "Cow", "rotation": [0, 0, 45], "scale": [3, 3, 1],
            "components": [{"type": "Probe", "Target": "Body/Eye", "Partner": "Body",
                            "Targets": [".", "Eye", "Pupil"]}],
            "children": [{"name": "Body", "components": [{"type": "Probe"}],
                          "children": [{"name": "Eye", "children": [{"name": "Pupil"}]}]}]})"),
                                                                   "templates/Cow.json"));
        // Decoys with the same names at the scene's top level.
        build_scene(R"({"name": "T", "objects": [
            {"name": "Body", "components": [{"type": "Probe"}],
             "children": [{"name": "Eye", "children": [{"name": "Pupil"}]}]},
            {"name": "Eye"}]})");
    }

    SceneObject& decoy_eye() { return root("Eye"); }

    // Together the checks fix the lookup order: a path from the copy's root, then a path in the
    // scene, then a name within the copy. Body/Eye exists in both trees and must resolve to the
    // copy's. The parts are reached by position, so Body must stay the first child and Eye the
    // first child of Body.
    void expect_points_to_itself(SceneObject& copy) {
        Probe& p = *copy.get_component<Probe>();
        SceneObject& body = *copy.children()[0];
        SceneObject& eye = *body.children()[0];
        EXPECT_EQ(p.Target.get(), &eye);
        EXPECT_EQ(p.Partner.get(), body.get_component<Probe>());
        ASSERT_EQ(p.Targets.size(), 3u);
        EXPECT_EQ(p.Targets[0].get(), &copy);
        // Not a child of the copy's root, so the scene path wins over a deeper match.
        EXPECT_EQ(p.Targets[1].get(), &decoy_eye());
        // Found only by name: the copy's own tree is searched before the scene.
        EXPECT_EQ(p.Targets[2].get(), eye.children()[0].get());
    }
};

TEST_F(TemplateTest, EachInstanceReferencesItsOwnParts) {
    // Two instances are alive at once, so a reference shared between them, or left pointing at the
    // first, would fail for one of them.
    SceneObject& first = engine_.instantiate("Cow", {1, 0, 0});
    SceneObject& second = engine_.instantiate("Cow", {2, 0, 0});
    expect_points_to_itself(first);
    expect_points_to_itself(second);
    // No wake call is needed here: instantiate runs the created hook itself, and just once.
    EXPECT_EQ(first.get_component<Probe>()->created_calls, 1);
}

TEST_F(TemplateTest, ASceneObjectMadeFromATemplateOverridesOnlyWhatItStates) {
    // The decoys from the fixture must still be in the scene after this second build, because
    // expect_points_to_itself compares against the root Eye.
    build_scene(R"({"name": "T", "objects": [
        {"name": "Bessie", "template": "Cow", "position": [4, 5], "active": false},
        {"name": "Farmer", "components": [{"type": "Probe", "Target": "Bessie/Body/Eye"}]}]})");
    SceneObject& bessie = root("Bessie");
    // A position of two numbers gets z = 0. Scale and rotation are not stated for Bessie, so they
    // must come from the template.
    EXPECT_EQ(bessie.transform().local_position(), engine::Vec3(4, 5, 0));
    EXPECT_EQ(bessie.transform().local_scale(), engine::Vec3(3, 3, 1));
    EXPECT_NEAR(bessie.transform().local_euler_degrees().z, 45, 1e-3);
    EXPECT_FALSE(bessie.active_self());
    expect_points_to_itself(bessie);
    // A path from another object can lead into the parts a template brought in, even though the
    // scene text never lists them and Bessie is inactive.
    EXPECT_EQ(root("Farmer").get_component<Probe>()->Target.get(), bessie.children()[0]->children()[0].get());
}

class SnapshotTest : public BuilderTest {
protected:
    // Prepares an object with each kind of reference a copy has to treat differently: to its own
    // child, to itself, to an object outside, and an empty one. Other is built first because the
    // references need a live target.
    SnapshotTest() {
        SceneObject& other = build(object(R"({"name": "Other", "components": [{"type": "Probe"}]})"));
        original_ = &build(object(R"({"name": "Cow", "tag": "talkBubble", "layer": "UI", "components": [
            {"type": "Probe", "Label": "moo"}, {"type": "Marker", "Id": 4, "enabled": false}],
            "children": [{"name": "Eye", "active": false, "components": [{"type": "Marker", "Id": 9}]}]})"));
        Probe& p = *original_->get_component<Probe>();
        p.Count = 5;  // changed since the build: copies take current values
        // Unlike Count, taps is runtime state and not part of the copied data, so a clone must
        // start it at 0 again.
        p.taps = 3;
        p.Target = engine::Ref<SceneObject>(*original_->children()[0]);
        p.Partner = engine::Ref<Probe>(*other.get_component<Probe>());
        p.Targets = {engine::Ref<SceneObject>(*original_), engine::Ref<SceneObject>()};
        p.set_anchor_object(engine::Ref<SceneObject>(other));
        // This component and the hidden Helper child below must not be carried over. The tests
        // therefore expect two components and one child, although the original has three and two.
        original_->add_component<content_test::Unlisted>();
        SceneObject& helper = original_->create_child("Helper");
        helper.set_hidden(true);
        other_ = &other;
    }
    SceneObject* original_ = nullptr;
    SceneObject* other_ = nullptr;
};

TEST_F(SnapshotTest, DataHoldsRegisteredComponentsAndRelativePaths) {
    ObjectData data = engine::snapshot_object(*original_);
    EXPECT_EQ(data.name, "Cow");
    EXPECT_EQ(data.tag, "talkBubble");
    EXPECT_EQ(data.layer, "UI");
    ASSERT_EQ(data.components.size(), 2u);
    EXPECT_EQ(data.components[0].type, "Probe");
    const json& f = data.components[0].fields;
    // Targets inside the object are written relative to it ("Eye", or "." for itself), while
    // outside ones get a leading slash and a path from the scene's top. This difference lets a
    // clone point to its own Eye but still to the same Other.
    EXPECT_EQ(f["Target"], "Eye");
    EXPECT_EQ(f["Partner"], "/Other");
    // The empty reference is kept as null, so the entries keep their positions.
    EXPECT_EQ(f["Targets"], json::parse(R"([".", null])"));
    EXPECT_EQ(f["anchorObject"], "/Other");
    EXPECT_EQ(f["Count"], 5);
    // The whole field object is compared, so an extra key would fail too. The disabled state
    // travels among the fields under "enabled".
    EXPECT_EQ(data.components[1].fields, json::parse(R"({"Id": 4, "enabled": false})"));
    ASSERT_EQ(data.children.size(), 1u);
    EXPECT_FALSE(data.children[0].active);
    // Paths are counted from the snapshot's own root, whatever place the object has in the scene.
    EXPECT_EQ(data.children[0].json_path, "/children/0");
}

TEST_F(SnapshotTest, CloneCopiesSceneSetFieldsStartsRuntimeStateFreshAndRemapsReferences) {
    // A clone goes through the same data as a snapshot, but is placed at the given position and
    // woken, which is why created_calls is 1 below.
    SceneObject& copy = engine::host_as<engine::ContentHost>(engine_).clone(*original_, {7, 0, 0});
    ASSERT_NE(&copy, original_);
    Probe& p = *copy.get_component<Probe>();
    EXPECT_EQ(p.Label, "moo");
    EXPECT_EQ(p.Count, 5);
    EXPECT_EQ(p.taps, 0);
    EXPECT_EQ(p.created_calls, 1);
    EXPECT_EQ(copy.tag(), "talkBubble");
    EXPECT_EQ(copy.transform().position(), engine::Vec3(7, 0, 0));

    SceneObject& eye = *copy.children()[0];
    // The reference must follow to the copy's Eye; if it still led to the original's, changes made
    // through the clone would reach the wrong object.
    EXPECT_EQ(p.Target.get(), &eye);
    EXPECT_EQ(p.Partner.get(), other_->get_component<Probe>());
    EXPECT_EQ(p.Targets[0].get(), &copy);
    EXPECT_FALSE(p.Targets[1]);
    EXPECT_EQ(p.anchor_object().get(), other_);
    EXPECT_FALSE(copy.get_component<Marker>()->enabled());
    EXPECT_EQ(eye.get_component<Marker>()->Id, 9);
    EXPECT_EQ(copy.get_component<content_test::Unlisted>(), nullptr);
    EXPECT_EQ(copy.children().size(), 1u);
    // The empty entry in Targets was empty on purpose, so building the copy must not warn about it
    // as an unresolved name.
    EXPECT_TRUE(messages(engine::LogLevel::Warning).empty());
}

}  // namespace

TEST_F(BuilderTest, UnknownAssetNamesAreReportedAndLeftEmpty) {
    // Each check answers whether a name is known for its kind of asset. Only the sprite "cow"
    // passes; the clip and controller checks refuse every name.
    engine_.content().set_asset_check(engine::AssetKind::Sprite,
                                      [](std::string_view n) { return n == "cow"; });
    engine_.content().set_asset_check(engine::AssetKind::Clip, [](std::string_view) { return false; });
    engine_.content().set_asset_check(engine::AssetKind::Controller, [](std::string_view) { return false; });
    std::vector<std::string> errors;
    // The listener has to be in place before build_scene, as the errors are logged during the
    // build. Unknown assets are logged as errors, whereas unresolved object references only give
    // warnings.
    engine_.log().add_listener([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error) errors.push_back(e.message);
    });
    build_scene(R"({"name": "T", "objects": [{"name": "Cow", "components": [{"type": "Probe",
        "Picture": "cow", "Sound": "Talks/moo", "Animator": "Nope", "Spawn": "Ghost"}]}]})");
    Probe& cow = *root("Cow").get_component<Probe>();
    EXPECT_EQ(cow.Picture.name, "cow");
    EXPECT_TRUE(cow.Sound.empty());
    EXPECT_TRUE(cow.Animator.empty());
    EXPECT_TRUE(cow.Spawn.empty());
    // Picture is known and adds nothing; Sound, Animator and Spawn give one error each, in that
    // order, which the indexes below rely on. One bad name does not stop the others from being
    // checked, nor the object from being built.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("/objects/0/components/0/Sound: unknown clip 'Talks/moo'"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("unknown animator controller 'Nope'"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("unknown template 'Ghost'"), std::string::npos) << errors[2];
}
