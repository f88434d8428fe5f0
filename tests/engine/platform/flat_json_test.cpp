/*
 * Feeds JSON strings to parse_flat_json_object and checks its two results: a list of top-level
 * members, and a problem text that is empty on success. The first test pins order, kind and text
 * of the members, the second the wording for refused input. On failure the member list must be
 * empty, so a caller can't pick up half an object.
 */
#include "engine/platform/flat_json.h"

#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FlatJson, KeepsEachMemberWithItsKindAndTextAndSkipsWhatIsNested) {
    FlatJsonObject json = parse_flat_json_object(
        R"({"s": "text", "i": -3, "u": 18446744073709551615, "f": 1.50, "b": false, "n": null,
            "a": [1, [2]], "o": {"deep": {"x": "not kept"}}, "s": "again"})");
    ASSERT_EQ(json.problem, "");
    // Numbers keep their source spelling: 1.50 keeps its zero, and 18446744073709551615, too large
    // for a signed 64-bit integer, loses no digit. The repeated key "s" gives two members in
    // source order, not one overwritten value.
    const FlatJsonMember expected[] = {
        {"s", FlatJsonKind::String, "text"},
        {"i", FlatJsonKind::Integer, "-3"},
        {"u", FlatJsonKind::Integer, "18446744073709551615"},
        {"f", FlatJsonKind::Float, "1.50"},
        {"b", FlatJsonKind::Boolean, "false"},
        {"n", FlatJsonKind::Null, "null"},
        {"a", FlatJsonKind::Array, ""},
        {"o", FlatJsonKind::Object, ""},
        {"s", FlatJsonKind::String, "again"},
    };
    ASSERT_EQ(json.members.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(json.members[i].key, expected[i].key) << i;
        EXPECT_EQ(json.members[i].kind, expected[i].kind) << i;
        EXPECT_EQ(json.members[i].text, expected[i].text) << i;
    }
}

TEST(FlatJson, AnythingButOneObjectSaysWhatItIs) {
    struct Case {
        std::string text;
        const char* problem;
    };
    const Case cases[] = {
        {"", "is not valid JSON"},
        {"{\"a\": 1", "is not valid JSON"},
        {"{} {}", "is not valid JSON"},
        {"{\"a\": \"\xff\"}", "is not valid JSON"},
        {"[1]", "holds a JSON array instead of an object"},
        {"\"x\"", "holds a JSON string instead of an object"},
        {"7", "holds a JSON number instead of an object"},
        // Stops at the cap instead of reading on: a file of brackets costs nothing.
        {"{\"a\": " + std::string(64, '[') + std::string(64, ']') + "}", "nests deeper than 64 levels"},
        {std::string(1'000'000, '{'), "is not valid JSON"},
    };
    for (const Case& c : cases) {
        FlatJsonObject json = parse_flat_json_object(c.text);
        EXPECT_NE(json.problem.find(c.problem), std::string::npos)
            << c.text.substr(0, 20) << ": " << json.problem;
        EXPECT_TRUE(json.members.empty());
    }
    // The outer object counts as a level: 1 + 63 arrays is exactly 64 and passes, while the 64
    // arrays above make 65 and fail.
    EXPECT_EQ(parse_flat_json_object("{\"a\": " + std::string(63, '[') + std::string(63, ']') + "}").problem,
              "");
}

}  // namespace
}  // namespace engine
