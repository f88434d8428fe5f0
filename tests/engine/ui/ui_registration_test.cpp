/*
 * Passes sample JSON through every listed UI component type: the registry creates the component,
 * reads the fields into it and writes them out again. The result must equal the input as a whole,
 * so a field that is lost, altered or added on the way fails the test.
 */
#include "engine/ui/ui_registration.h"

#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/content/field_context.h"

namespace {

using nlohmann::json;

struct FieldSet {
    const char* type;
    const char* fields;
};
// GoogleTest finds this by its name and prints the type in failure messages instead of the raw
// struct.
void PrintTo(const FieldSet& f, std::ostream* os) { *os << f.type; }

class UiFields : public testing::TestWithParam<FieldSet> {};

TEST_P(UiFields, ReadAndWriteBackUnchanged) {
    engine::ComponentRegistry registry;
    engine::register_ui_components(registry);
    const engine::ComponentType* type = registry.find(GetParam().type);
    // An assertion rather than an expectation, because the lines below dereference the pointer.
    ASSERT_NE(type, nullptr) << GetParam().type;
    auto component = type->create();
    // Sample numbers such as 0.25 are exact in binary; 0.1 held as a float would come back as a
    // different double.
    json fields = json::parse(GetParam().fields);
    engine::FieldReader reader;
    type->read_fields(*component, fields, reader, "scenes/T.json", "/objects/0/components/0");
    EXPECT_EQ(type->write_fields(*component, engine::FieldWriter{}), fields) << GetParam().type;
}

INSTANTIATE_TEST_SUITE_P(
    Types, UiFields,
    testing::Values(
        FieldSet{"Canvas", R"({"referenceWidth": 1920.0, "referenceHeight": 1080.0})"},
        FieldSet{"UiRect", R"({"anchorMin": [0.0, 0.25], "anchorMax": [1.0, 0.75], "pivot": [0.5, 1.0],
                              "position": [-10.0, 20.0], "size": [300.0, 40.0]})"},
        FieldSet{"UiText",
                 R"({"text": "Привет", "fontSize": 48.0, "color": [1.0, 0.5, 0.0, 1.0], "align": "Right"})"},
        FieldSet{"UiImage", R"({"sprite": "cat", "color": [1.0, 1.0, 1.0, 0.5], "preserveAspect": true})"},
        FieldSet{"Button", R"({"interactable": false})"},
        FieldSet{"Toggle", R"({"isOn": true, "interactable": false})"}));

}  // namespace
