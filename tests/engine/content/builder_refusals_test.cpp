// Values a component cannot stand and templates that multiply without end are refused at build.

#include <string>

#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/physics/physics_registration.h"

#include "builder_fixture.h"

namespace content_test {
namespace {

class ShapeBuilder : public BuilderTest {
protected:
    // The builder knows only registered types; without this the cases would fail with an unknown
    // component type before any value is checked.
    ShapeBuilder() { engine::register_physics_components(engine_.registry()); }
};

class BuilderRefusals : public ShapeBuilder, public testing::WithParamInterface<BadBuild> {};

TEST_P(BuilderRefusals, NameTheFileAndTheField) {
    // The path must lead to the field at fault, not just to its component: "/components/0/radius"
    // is the radius of the first component.
    expect_build_error(GetParam().text, "t.json", GetParam().json_path, GetParam().problem);
}

// The polygon cases fail on area, not only on the number of corners: (0,0), (1,1), (2,2) are three
// corners, but they lie on one line and enclose nothing. That case sits in a child, so its path
// must start with "/children/0".
INSTANTIATE_TEST_SUITE_P(
    Shapes, BuilderRefusals,
    testing::Values(
        BadBuild{"negative_radius",
                 R"({"name": "a", "components": [{"type": "CircleCollider", "radius": -1}]})",
                 "/components/0/radius", "CircleCollider.radius: must not be negative"},
        BadBuild{"negative_box",
                 R"({"name": "a", "components": [{"type": "BoxCollider", "size": [2, -0.5]}]})",
                 "/components/0/size", "BoxCollider.size: width and height must not be negative"},
        BadBuild{
            "two_corners",
            R"({"name": "a", "components": [{"type": "PolygonCollider", "points": [[0, 0], [1, 1]]}]})",
            "/components/0/points",
            "PolygonCollider.points: the outline encloses no area (it needs three corners not on one line)"},
        BadBuild{
            "corners_on_a_line",
            R"({"name": "a", "children": [{"name": "b", "components": [{"type": "PolygonCollider",
                     "points": [[0, 0], [1, 1], [2, 2]]}]}]})",
            "/children/0/components/0/points",
            "PolygonCollider.points: the outline encloses no area (it needs three corners not on one line)"}),
    [](const testing::TestParamInfo<BadBuild>& info) { return std::string(info.param.label); });

// The accepted side of the same limits: a radius of exactly 0 passes because only negative values
// are refused, and the triangle has three corners with an area of one half.
TEST_F(ShapeBuilder, SoundShapesStillBuild) {
    build(object(R"({"name": "ok", "components": [{"type": "CircleCollider", "radius": 0},
                     {"type": "BoxCollider", "size": [1, 2]},
                     {"type": "PolygonCollider", "points": [[0, 0], [1, 0], [0, 1]]}]})"));
    EXPECT_EQ(engine_.active_scene().roots().size(), 1u);
}

TEST_F(BuilderTest, TemplatesThatFanOutWithoutEndAreCappedWithAClearError) {
    // Each level holds eight of the level below: eight levels would make 16 million objects.
    engine::SceneData scene;
    // L0 holds eight plain leaves and each later level names the one below, so L7 stands for 8^8 =
    // 16,777,216 leaves. No template contains itself, so a check for cycles would not stop this;
    // only the cap on built objects does.
    for (int level = 0; level < 8; ++level) {
        std::string text = R"({"name": "L)" + std::to_string(level) + R"(", "children": [)";
        for (int i = 0; i < 8; ++i)
            text += std::string(i ? ", " : "") +
                    (level == 0 ? R"({"name": "leaf"})"
                                : R"({"name": "c", "template": "L)" + std::to_string(level - 1) + "\"}");
        text += "]}";
        engine_.content().add_template(
            "L" + std::to_string(level),
            engine::parse_object(json::parse(text), "templates/L" + std::to_string(level) + ".json"));
    }
    // The fan comes first, so "after" can appear only if the build goes on past the refused root.
    build_scene(R"({"name": "T", "objects": [{"name": "fan", "template": "L7"}, {"name": "after"}]})");
    const auto errors = messages(engine::LogLevel::Error);
    // The refusal must be reported once for the whole fan, not once per nested level or skipped
    // object.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("expands into more than " + std::to_string(engine::kMaxBuiltObjects) +
                             " objects through its templates"),
              std::string::npos)
        << errors[0];
    ASSERT_EQ(engine_.active_scene().roots().size(), 1u) << "the fan is left out, the rest builds";
    EXPECT_EQ(engine_.active_scene().roots()[0]->name(), "after");
}

}  // namespace
}  // namespace content_test
