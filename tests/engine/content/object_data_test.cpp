/*
 * Checks how parsed JSON becomes scene, object and project data, and how mistakes in it are
 * reported. The tests hand a JSON document and a file name straight to the parser, so no file is
 * read and the name serves only to label results and errors. Good input is compared field by
 * field, including defaults and the record of which keys were written. Bad scenes run through one
 * table-driven test that pins the file, the JSON path and the exact problem text, so rewording a
 * message means changing the table as well.
 */
#include "engine/content/object_data.h"

#include <cctype>

#include <gtest/gtest.h>

#include "engine/content/content_error.h"

namespace {

using engine::ContentError;
using nlohmann::json;

// The cow sets nearly every key, its child "Eye" sets only a name to show the defaults, and the
// calf refers to a template to show which keys count as overrides.
TEST(ParseScene, ReadsObjectsWithTheirDefaultsAndOverrides) {
    json j = json::parse(R"({"name": "Farm", "objects": [
        {"name": "Cow", "tag": "fish", "layer": "UI", "active": false, "position": [1, 2],
         "rotation": [0, 0, 90], "scale": [2, 3, 4],
         "components": [{"type": "BoxCollider", "size": [1, 1]}],
         "children": [{"name": "Eye"}]},
        {"name": "Calf", "template": "Cow", "position": [5, 0, 1]}]})");
    engine::SceneData scene = engine::parse_scene(j, "scenes/Farm.json");

    EXPECT_EQ(scene.name, "Farm");
    ASSERT_EQ(scene.objects.size(), 2u);
    const engine::ObjectData& cow = scene.objects[0];
    EXPECT_EQ(cow.tag, "fish");
    EXPECT_EQ(cow.layer, "UI");
    EXPECT_FALSE(cow.active);
    // Two numbers are enough for a position; the missing z becomes 0.
    EXPECT_EQ(cow.position, engine::Vec3(1, 2, 0));
    EXPECT_EQ(cow.rotation, engine::Vec3(0, 0, 90));
    EXPECT_EQ(cow.scale, engine::Vec3(2, 3, 4));
    ASSERT_EQ(cow.components.size(), 1u);
    EXPECT_EQ(cow.components[0].type, "BoxCollider");
    // "type" is taken out and the remaining keys are kept as raw JSON, unchecked: the parser does
    // not need to know the component.
    EXPECT_EQ(cow.components[0].fields, json::parse(R"({"size": [1, 1]})"));
    ASSERT_EQ(cow.children.size(), 1u);
    const engine::ObjectData& eye = cow.children[0];
    EXPECT_EQ(eye.tag, "Untagged");
    EXPECT_EQ(eye.layer, "Default");
    EXPECT_TRUE(eye.active);
    EXPECT_EQ(eye.scale, engine::Vec3(1, 1, 1));
    // Each object remembers its place in the file, so that a later error can still point to it.
    EXPECT_EQ(eye.json_path, "/objects/0/children/0");
    EXPECT_EQ(eye.source_file, "scenes/Farm.json");

    const engine::ObjectData& calf = scene.objects[1];
    // The template is kept as a name. Nothing is looked up here, and no template called "Cow" has
    // been supplied.
    EXPECT_EQ(calf.template_name, "Cow");
    // The flags tell a key that was written from one left at its default, which the value alone
    // cannot do: a written scale of [1, 1, 1] equals the default.
    EXPECT_TRUE(calf.overrides.position);
    EXPECT_FALSE(calf.overrides.rotation);
    EXPECT_FALSE(calf.overrides.scale);
    EXPECT_FALSE(calf.overrides.active);
}

// Covers the ways an instance can differ from its template: its own transform, changes to
// components, changes to parts inside the template, and added children.
TEST(ParseScene, ReadsATemplateVariant) {
    json j = json::parse(R"({"name": "Farm", "objects": [{"name": "Calf", "template": "Cow", "scale": [2, 2],
        "overrides": [{"type": "AudioSource", "id": "steps", "volume": 0.5}, {"type": "Probe", "index": 1}],
        "parts": {"Body/Eye": {"active": false, "parts": {"Pupil": {"position": [1, 0]}}}},
        "children": [{"name": "Bell", "components": [{"type": "Marker", "id": "ding"}]}]}]})");
    // Copies the object out, because the scene returned by the parser is a temporary that is gone
    // after this statement.
    const engine::ObjectData calf = engine::parse_scene(j, "scenes/Farm.json").objects[0];
    EXPECT_TRUE(calf.overrides.scale);
    ASSERT_EQ(calf.component_overrides.size(), 2u);
    EXPECT_EQ(calf.component_overrides[0].type, "AudioSource");
    EXPECT_EQ(calf.component_overrides[0].id, "steps");
    // An absent "index" stays unset instead of becoming 0, since 0 would pick the first component.
    EXPECT_FALSE(calf.component_overrides[0].index);
    // The keys that choose the component, here "type" and "id", are removed, so only the values to
    // change remain.
    EXPECT_EQ(calf.component_overrides[0].fields, json::parse(R"({"volume": 0.5})"));
    EXPECT_EQ(calf.component_overrides[0].json_path, "/objects/0/overrides/0");
    EXPECT_EQ(calf.component_overrides[1].index, 1u);
    ASSERT_EQ(calf.parts.size(), 1u);
    const engine::PartOverride& eye = calf.parts[0];
    EXPECT_EQ(eye.path, "Body/Eye");
    // The key is split at each slash into child names, one for each level to descend.
    EXPECT_EQ(eye.names, (std::vector<std::string>{"Body", "Eye"}));
    // Both checks are needed: the flag says that "active" was written, the value says what was
    // written. Without the flag, false could not be told from an untouched field.
    EXPECT_TRUE(eye.changes.overrides.active);
    EXPECT_FALSE(eye.changes.active);
    // The slash inside the key is written as "~1", as JSON Pointer requires; a plain slash would
    // read as two levels, "Body" and then "Eye".
    EXPECT_EQ(eye.changes.json_path, "/objects/0/parts/Body~1Eye");
    ASSERT_EQ(eye.changes.parts.size(), 1u);
    // Parts nest: "Pupil" is found from "Body/Eye", not from the root of the template.
    EXPECT_EQ(eye.changes.parts[0].changes.position, engine::Vec3(1, 0, 0));
    ASSERT_EQ(calf.children.size(), 1u);
    EXPECT_EQ(calf.children[0].components[0].id, "ding");
    // With "type" and "id" taken out nothing is left, and the result is an empty object, not null.
    EXPECT_EQ(calf.children[0].components[0].fields, json::object());
}

// A missing third number depends on the field: a position gets 0, but a scale gets 1, as 0 would
// flatten the object and its children in depth.
TEST(ParseScene, TwoNumberScaleKeepsDepthOne) {
    json j = json::parse(R"({"name": "S", "objects": [{"name": "A", "scale": [2, 3]}]})");
    EXPECT_EQ(engine::parse_scene(j, "s.json").objects[0].scale, engine::Vec3(2, 3, 1));
}

// One row of the error table. An empty json_path stands for the root of the document, and the
// label also becomes the name of the test case.
struct BadScene {
    const char* label;
    const char* text;
    const char* json_path;
    const char* problem;
};

class ParseSceneErrors : public testing::TestWithParam<BadScene> {};

TEST_P(ParseSceneErrors, NameFilePathAndProblem) {
    const BadScene& c = GetParam();
    try {
        engine::parse_scene(json::parse(c.text), "scenes/Bad.json");
        // FAIL leaves the test by returning, not by throwing, so the handler below does not see
        // it.
        FAIL() << "no error for " << c.label;
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file, "scenes/Bad.json");
        EXPECT_EQ(e.json_path, c.json_path);
        EXPECT_EQ(e.problem, c.problem);
        // The stored path of the root is empty, but the message shows it as "/" so that the middle
        // part is never blank.
        std::string shown_path = e.json_path.empty() ? "/" : e.json_path;
        EXPECT_EQ(std::string(e.what()), "scenes/Bad.json: " + shown_path + ": " + c.problem);
    }
}

// A missing key is reported at the object that lacks it, a wrong or unknown key at the key itself.
// A bad vector element is reported at the vector, with its position in the text: [1, "2"] gives
// "element 1", counted from 0. Keys that may not stand together are refused even when empty, as
// with "components": [] beside a template. An id must be unique in its object even across
// component types, and the later use gets the error. In "Body//Eye" both slashes are escaped,
// giving "Body~1~1Eye".
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSceneErrors,
    testing::Values(
        BadScene{"document not an object", R"([1])", "", "expected an object, found an array of 1"},
        BadScene{"scene without name", R"({"objects": []})", "", "a scene needs a \"name\""},
        BadScene{"unknown scene key", R"({"name": "S", "lights": 1})", "/lights",
                 "unknown key 'lights' in a scene"},
        BadScene{"missing object name", R"({"name": "S", "objects": [{"tag": "x"}]})", "/objects/0",
                 "an object needs a \"name\""},
        BadScene{"name of wrong type", R"({"name": "S", "objects": [{"name": 3}]})", "/objects/0/name",
                 "expected a string, found an integer"},
        BadScene{"name with a slash", R"({"name": "S", "objects": [{"name": "A/B"}]})", "/objects/0/name",
                 "an object name must not contain '/'"},
        BadScene{"unknown object key", R"({"name": "S", "objects": [{"name": "A", "colour": 1}]})",
                 "/objects/0/colour", "unknown key 'colour' in an object"},
        BadScene{"active not a boolean", R"({"name": "S", "objects": [{"name": "A", "active": 1}]})",
                 "/objects/0/active", "expected a boolean, found an integer"},
        BadScene{"vector too long", R"({"name": "S", "objects": [{"name": "A", "position": [1, 2, 3, 4]}]})",
                 "/objects/0/position", "expected an array of 2 or 3 numbers, found an array of 4"},
        BadScene{"vector element not a number",
                 R"({"name": "S", "objects": [{"name": "A", "scale": [1, "2"]}]})", "/objects/0/scale",
                 "element 1: expected a number, found a string"},
        BadScene{"component without type", R"({"name": "S", "objects": [{"name": "A", "components": [{}]}]})",
                 "/objects/0/components/0", "a component needs a \"type\""},
        BadScene{"nested child error",
                 R"({"name": "S", "objects": [{"name": "A", "children": [{"name": "B", "tag": false}]}]})",
                 "/objects/0/children/0/tag", "expected a string, found a boolean"},
        BadScene{"template with components",
                 R"({"name": "S", "objects": [{"name": "A", "template": "T", "components": []}]})",
                 "/objects/0/components", "'components' cannot be combined with 'template'"},
        BadScene{"overrides without template",
                 R"({"name": "S", "objects": [{"name": "A", "overrides": []}]})", "/objects/0/overrides",
                 "'overrides' needs 'template'"},
        BadScene{"parts without template", R"({"name": "S", "objects": [{"name": "A", "parts": {}}]})",
                 "/objects/0/parts", "'parts' needs 'template'"},
        BadScene{"overrides not a list",
                 R"({"name": "S", "objects": [{"name": "A", "template": "T", "overrides": {}}]})",
                 "/objects/0/overrides", "expected an array of component changes, found an object"},
        BadScene{"override without type",
                 R"({"name": "S", "objects": [{"name": "A", "template": "T", "overrides": [{"index": 0}]}]})",
                 "/objects/0/overrides/0", "a component needs a \"type\""},
        BadScene{"negative index",
                 R"({"name": "S", "objects": [{"name": "A", "template": "T",
                     "overrides": [{"type": "Probe", "index": -1}]}]})",
                 "/objects/0/overrides/0/index", "expected an integer of 0 or more, found an integer"},
        BadScene{"index and id",
                 R"({"name": "S", "objects": [{"name": "A", "template": "T",
                     "overrides": [{"type": "Probe", "index": 0, "id": "a"}]}]})",
                 "/objects/0/overrides/0/index", "give 'index' or 'id', not both"},
        BadScene{
            "index on a plain component",
            R"({"name": "S", "objects": [{"name": "A", "components": [{"type": "Probe", "index": 0}]}]})",
            "/objects/0/components/0/index", "'index' picks a component in \"overrides\" only"},
        BadScene{"id used twice",
                 R"({"name": "S", "objects": [{"name": "A", "components": [{"type": "Probe", "id": "a"},
                     {"type": "Marker", "id": "a"}]}]})",
                 "/objects/0/components/1/id", "id 'a' is already used by component 0"},
        BadScene{"empty id",
                 R"({"name": "S", "objects": [{"name": "A", "components": [{"type": "Probe", "id": ""}]}]})",
                 "/objects/0/components/0/id", "a component id must not be empty"},
        BadScene{"empty name in a part path",
                 R"({"name": "S", "objects": [{"name": "A", "template": "T", "parts": {"Body//Eye": {}}}]})",
                 "/objects/0/parts/Body~1~1Eye",
                 "a part is named by a path of child names like \"Body/Eye\""},
        BadScene{
            "part renamed",
            R"({"name": "S", "objects": [{"name": "A", "template": "T", "parts": {"Body": {"name": "B"}}}]})",
            "/objects/0/parts/Body/name", "unknown key 'name' in a part of a template instance"},
        BadScene{"part not an object",
                 R"({"name": "S", "objects": [{"name": "A", "template": "T", "parts": {"Body": []}}]})",
                 "/objects/0/parts/Body", "expected an object, found an array of 0"},
        BadScene{"bad added child",
                 R"({"name": "S", "objects": [{"name": "A", "template": "T", "children": [{"tag": "x"}]}]})",
                 "/objects/0/children/0", "an object needs a \"name\""}),
    [](const testing::TestParamInfo<BadScene>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "name with a
        // slash" becomes "name_with_a_slash". Labels must still differ after that replacement.
        std::string name = info.param.label;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(ParseProject, ReadsListsAndDefaultsTheRest) {
    engine::ProjectData p = engine::parse_project(
        json::parse(R"({"tags": ["fish"], "layers": ["Default", "UI"]})"), "project.json");
    EXPECT_EQ(p.tags, std::vector<std::string>{"fish"});
    EXPECT_EQ(p.layers, (std::vector<std::string>{"Default", "UI"}));
    // The key is absent from the input, so the list falls back to the single entry "Default" and
    // is not left empty.
    EXPECT_EQ(p.sorting_layers, std::vector<std::string>{"Default"});
}

TEST(ParseProject, RejectsDuplicatesAndUnknownKeys) {
    try {
        engine::parse_project(json::parse(R"({"tags": ["fish", "fish"]})"), "project.json");
        FAIL();
    } catch (const ContentError& e) {
        // The path points to the second "fish", at index 1, as the first one is valid by itself.
        EXPECT_EQ(e.json_path, "/tags/1");
        EXPECT_EQ(e.problem, "'fish' is listed twice");
    }
    // An unknown key is refused even though its value is an empty list, so a misspelt key cannot
    // pass as a missing one.
    EXPECT_THROW(engine::parse_project(json::parse(R"({"sorting": []})"), "project.json"), ContentError);
}

// Layer names are checked on both sides of an entry: as the key and inside its list.
TEST(ParseProject, ReadsLayerCollisionsOfKnownLayersOnly) {
    const engine::ProjectData p = engine::parse_project(
        json::parse(R"({"layers": ["Default", "Road"], "layerCollisions": {"Road": ["Road"]}})"),
        "project.json");
    ASSERT_EQ(p.layer_collisions.size(), 1u);
    // A layer may be listed against itself, as "Road" is here.
    EXPECT_EQ(p.layer_collisions[0].first, "Road");
    EXPECT_EQ(p.layer_collisions[0].second, std::vector<std::string>{"Road"});
    // In turn: an unknown layer as the key, an unknown layer in the list, and a list where an
    // object is expected.
    for (const char* bad : {R"({"layers": ["Default"], "layerCollisions": {"Road": ["Default"]}})",
                            R"({"layers": ["Default", "Road"], "layerCollisions": {"Road": ["Sky"]}})",
                            R"({"layers": ["Default"], "layerCollisions": ["Default"]})"}) {
        try {
            engine::parse_project(json::parse(bad), "project.json");
            ADD_FAILURE() << bad;
        } catch (const ContentError& e) {
            // The three mistakes lie at different depths, so only the common start of the path is
            // compared.
            EXPECT_TRUE(e.json_path.starts_with("/layerCollisions")) << e.json_path;
        }
    }
}

}  // namespace
