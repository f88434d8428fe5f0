#include "engine/content/object_data.h"

#include <cctype>

#include <gtest/gtest.h>

#include "engine/content/content_error.h"

namespace {

using engine::ContentError;
using nlohmann::json;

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
    EXPECT_EQ(cow.position, engine::Vec3(1, 2, 0));
    EXPECT_EQ(cow.rotation, engine::Vec3(0, 0, 90));
    EXPECT_EQ(cow.scale, engine::Vec3(2, 3, 4));
    ASSERT_EQ(cow.components.size(), 1u);
    EXPECT_EQ(cow.components[0].type, "BoxCollider");
    EXPECT_EQ(cow.components[0].fields, json::parse(R"({"size": [1, 1]})"));
    ASSERT_EQ(cow.children.size(), 1u);
    const engine::ObjectData& eye = cow.children[0];
    EXPECT_EQ(eye.tag, "Untagged");
    EXPECT_EQ(eye.layer, "Default");
    EXPECT_TRUE(eye.active);
    EXPECT_EQ(eye.scale, engine::Vec3(1, 1, 1));
    EXPECT_EQ(eye.json_path, "/objects/0/children/0");
    EXPECT_EQ(eye.source_file, "scenes/Farm.json");

    const engine::ObjectData& calf = scene.objects[1];
    EXPECT_EQ(calf.template_name, "Cow");
    EXPECT_TRUE(calf.overrides.position);
    EXPECT_FALSE(calf.overrides.rotation);
    EXPECT_FALSE(calf.overrides.scale);
    EXPECT_FALSE(calf.overrides.active);
}

TEST(ParseScene, TwoNumberScaleKeepsDepthOne) {
    json j = json::parse(R"({"name": "S", "objects": [{"name": "A", "scale": [2, 3]}]})");
    EXPECT_EQ(engine::parse_scene(j, "s.json").objects[0].scale, engine::Vec3(2, 3, 1));
}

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
        FAIL() << "no error for " << c.label;
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file, "scenes/Bad.json");
        EXPECT_EQ(e.json_path, c.json_path);
        EXPECT_EQ(e.problem, c.problem);
        std::string shown_path = e.json_path.empty() ? "/" : e.json_path;
        EXPECT_EQ(std::string(e.what()), "scenes/Bad.json: " + shown_path + ": " + c.problem);
    }
}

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
                 "/objects/0/components", "'components' cannot be combined with 'template'"}),
    [](const testing::TestParamInfo<BadScene>& info) {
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
    EXPECT_EQ(p.sorting_layers, std::vector<std::string>{"Default"});
}

TEST(ParseProject, RejectsDuplicatesAndUnknownKeys) {
    try {
        engine::parse_project(json::parse(R"({"tags": ["fish", "fish"]})"), "project.json");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_EQ(e.json_path, "/tags/1");
        EXPECT_EQ(e.problem, "'fish' is listed twice");
    }
    EXPECT_THROW(engine::parse_project(json::parse(R"({"sorting": []})"), "project.json"), ContentError);
}

}  // namespace
