/*
 * Checks the registry that ties component classes to names and field lists, and the reading and
 * writing of those fields as JSON. The fixture registers the probe classes, and read() passes a
 * JSON object through the Probe type into a component. Bad values must throw ContentError with the
 * field's path and an exact message. References to other objects collect in the reader, from which
 * a test takes them.
 */
#include "engine/content/component_registry.h"

#include <gtest/gtest.h>

#include "engine/content/content_error.h"

#include "probe_components.h"

namespace {

using content_test::Mood;
using content_test::Probe;
using nlohmann::json;

class ComponentRegistryTest : public testing::Test {
protected:
    ComponentRegistryTest() { content_test::register_probes(registry_); }

    const engine::ComponentType& probe_type() const { return *registry_.find("Probe"); }

    // The file and path say where the fields came from; an error or a reference adds the field's
    // own path to them, as in /objects/0/components/1/Flag.
    void read(Probe& probe, const json& fields) {
        probe_type().read_fields(probe, fields, reader_, "scenes/T.json", "/objects/0/components/1");
    }

    engine::ComponentRegistry registry_;
    engine::FieldReader reader_;
};

TEST_F(ComponentRegistryTest, EveryPlainFieldTypeRoundTrips) {
    // Holds a value for every field the writer puts out, each in the form it writes, because the
    // result is compared as a whole. A field left out here or given in another form, such as a
    // colour as "#rrggbb", would break the equality.
    json fields = json::parse(R"({
        "Label": "moo", "Flag": true, "Count": -7, "Speed": 0.1, "Precise": 0.125,
        "Size": [2, 0.5], "Offset": [1, -2, 3], "Tint": [1, 0.5, 0.25, 1],
        "Numbers": [3, 1, 2], "Switches": [true, false, true], "Words": ["a", "b"],
        "Limit": 2.5, "Anchor": null, "Feeling": "Grumpy", "Coded": 5, "Moods": ["Happy", "Calm"],
        "Picture": "cow", "Sound": "Talks/cow_english", "Animator": "CowController", "Spawn": "Calf",
        "Target": null, "Partner": null, "Targets": [], "radius": 3.5, "anchorObject": null})");
    Probe probe;
    read(probe, fields);

    EXPECT_EQ(probe.Label, "moo");
    EXPECT_EQ(probe.Count, -7);
    EXPECT_FLOAT_EQ(probe.Speed, 0.1f);
    EXPECT_EQ(probe.Size, (engine::Vec2{2, 0.5f}));
    EXPECT_EQ(probe.Offset, engine::Vec3(1, -2, 3));
    EXPECT_EQ(probe.Switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(probe.Limit, 2.5f);
    EXPECT_FALSE(probe.Anchor.has_value());
    EXPECT_EQ(probe.Feeling, Mood::Grumpy);
    // Coded is read from 5 and Feeling from its name, yet both give the same value: how an enum is
    // stored is chosen per field.
    EXPECT_EQ(probe.Coded, Mood::Grumpy);
    EXPECT_EQ(probe.Moods, (std::vector<Mood>{Mood::Happy, Mood::Calm}));
    EXPECT_EQ(probe.Sound.name, "Talks/cow_english");
    EXPECT_FLOAT_EQ(probe.radius(), 3.5f);

    engine::FieldWriter writer;
    // Speed must come back as 0.1. A float widened to double would be about 0.10000000149 and not
    // equal the parsed number.
    EXPECT_EQ(probe_type().write_fields(probe, writer), fields);
}

TEST_F(ComponentRegistryTest, AbsentFieldsKeepConstructorValuesAndSettersStayUncalled) {
    Probe probe;
    probe.Speed = 4;
    // The last two hex digits are alpha: 80 is 128, so 128 / 255, about 0.502.
    read(probe, json::parse(R"({"Count": 2, "Anchor": [1, 2], "Tint": "#ff000080"})"));
    EXPECT_EQ(probe.Count, 2);
    EXPECT_EQ(probe.Speed, 4);
    EXPECT_EQ(probe.Anchor, (engine::Vec2{1, 2}));
    EXPECT_EQ(probe.Tint, (engine::Color{1, 0, 0, 128.0f / 255.0f}));
    // radius is set through a setter, and the counter shows that an absent key does not call it,
    // even with the old value.
    EXPECT_EQ(probe.radius_sets, 0);
}

struct BadField {
    const char* fields;
    const char* json_path;
    const char* problem;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FieldErrors : public ComponentRegistryTest, public testing::WithParamInterface<BadField> {};

TEST_P(FieldErrors, NameTheFieldAndTheExpectedType) {
    const BadField& c = GetParam();
    Probe probe;
    try {
        read(probe, json::parse(c.fields));
        FAIL() << "no error for " << c.fields;
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file, "scenes/T.json");
        EXPECT_EQ(e.json_path, std::string("/objects/0/components/1") + c.json_path);
        EXPECT_EQ(e.problem, c.problem);
    }
}

// 3000000000 is above the 32-bit int limit of 2147483647, and 1e39 fits a double but not a float,
// whose limit is about 3.4e38. A wrong length is reported at the field, a wrong element at its
// index, as in /Size/1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldErrors,
    testing::Values(
        BadField{R"({"Wings": 2})", "/Wings", "unknown field 'Wings' of Probe"},
        BadField{R"({"Flag": 1})", "/Flag", "Probe.Flag: expected a boolean, found an integer"},
        BadField{R"({"Count": 1.5})", "/Count", "Probe.Count: expected an integer, found a number"},
        BadField{R"({"Count": 3000000000})", "/Count", "Probe.Count: the integer is out of range"},
        BadField{R"({"Speed": 1e39})", "/Speed", "Probe.Speed: the number is out of range"},
        BadField{R"({"Label": ["x"]})", "/Label", "Probe.Label: expected a string, found an array of 1"},
        BadField{R"({"Size": [1, 2, 3]})", "/Size",
                 "Probe.Size: expected an array of 2 numbers, found an array of 3"},
        BadField{R"({"Size": [1, true]})", "/Size/1", "Probe.Size: expected a number, found a boolean"},
        BadField{R"({"Tint": "#12345"})", "/Tint",
                 "Probe.Tint: expected a colour: [r, g, b], [r, g, b, a] or \"#rrggbb(aa)\", found a string"},
        BadField{R"({"Numbers": [1, "x"]})", "/Numbers/1",
                 "Probe.Numbers: expected an integer, found a string"},
        BadField{R"({"Words": "a"})", "/Words", "Probe.Words: expected an array, found a string"},
        BadField{R"({"Feeling": "Sleepy"})", "/Feeling",
                 "Probe.Feeling: unknown value \"Sleepy\" (one of: Calm, Happy, Grumpy)"},
        BadField{R"({"Feeling": 3})", "/Feeling", "Probe.Feeling: no value is numbered 3"},
        BadField{R"({"Coded": "Happy"})", "/Coded",
                 "Probe.Coded: expected an integer (enum value), found a string"},
        BadField{R"({"Picture": 1})", "/Picture",
                 "Probe.Picture: expected a string (sprite name) or null, found an integer"},
        BadField{R"({"Target": 5})", "/Target",
                 "Probe.Target: expected a string (object path) or null, found an integer"},
        BadField{R"({"radius": "big"})", "/radius", "Probe.radius: expected a number, found a string"}));

TEST_F(ComponentRegistryTest, ReferencesWaitInTheReader) {
    Probe probe;
    read(probe, json::parse(R"({"Target": "Body/Eye", "Targets": ["A", null, "B"], "Partner": ""})"));
    auto refs = reader_.take_references();
    // Target gives one and Targets two. The null makes no reference but keeps its slot, so "B" is
    // still index 2 and the list has three entries.
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0].target, "Body/Eye");
    EXPECT_EQ(refs[0].field, "Probe.Target");
    EXPECT_EQ(refs[0].json_path, "/objects/0/components/1/Target");
    EXPECT_TRUE(refs[0].wanted.empty());
    EXPECT_EQ(refs[2].json_path, "/objects/0/components/1/Targets/2");
    EXPECT_EQ(probe.Targets.size(), 3u);
}

TEST_F(ComponentRegistryTest, LooksUpTypesByNameAndClass) {
    EXPECT_EQ(registry_.find("Probe")->type(), std::type_index(typeid(Probe)));
    EXPECT_EQ(registry_.find(std::type_index(typeid(content_test::Marker)))->name(), "Marker");
    EXPECT_EQ(registry_.name_of(typeid(Probe)), "Probe");
    EXPECT_TRUE(registry_.name_of(typeid(content_test::Unlisted)).empty());
    EXPECT_EQ(registry_.find("Unlisted"), nullptr);
    EXPECT_EQ(registry_.type_names(), (std::vector<std::string>{"Marker", "Probe"}));
    auto made = registry_.find("Marker")->create();
    EXPECT_NE(dynamic_cast<content_test::Marker*>(made.get()), nullptr);
}

struct Spare : engine::Component {
    int Value = 0;
};

TEST_F(ComponentRegistryTest, RegisteringTwiceIsAProgrammingError) {
    // Here only the name clashes, and in the next line only the class. Spare must stay
    // unregistered after the throw, or adding it below would fail.
    EXPECT_THROW(registry_.add<Spare>("Probe"), std::logic_error);
    EXPECT_THROW(registry_.add<content_test::Marker>("Marker2"), std::logic_error);
    auto& builder = registry_.add<Spare>("Spare").field("Value", &Spare::Value);
    EXPECT_THROW(builder.field("Value", &Spare::Value), std::logic_error);
    // The builder reads these keys itself.
    EXPECT_THROW(builder.field("enabled", &Spare::Value), std::logic_error);
    EXPECT_THROW(builder.field("type", &Spare::Value), std::logic_error);
}

}  // namespace
