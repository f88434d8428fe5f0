/*
 * Checks that a JSON parser with caps on depth and size accepts texts at the caps and throws
 * ContentError beyond them. Each BadJson row goes through one parameterised test that compares the
 * file, the JSON path and the start of the problem. The helpers build texts too deep to write out.
 */
#include "engine/content/capped_json.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/content/content_error.h"

namespace {

using engine::ContentError;
using engine::parse_json_capped;

std::string nested_arrays(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

std::string repeat(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

TEST(ParseJsonCapped, ReadsDocumentsUpToTheCaps) {
    EXPECT_EQ(parse_json_capped(nested_arrays(100), "f.json").dump(), nested_arrays(100));
    // The text is exactly 23 bytes and opens three levels, so it meets both caps without passing
    // either.
    EXPECT_EQ(parse_json_capped(R"({"a": [1, {"b": null}]})", "f.json", 3, 23)["a"][1]["b"], nullptr);
}

struct BadJson {
    const char* label;
    std::string text;
    std::size_t max_depth;
    std::size_t max_bytes;
    std::string json_path;
    std::string problem;  // how the problem starts
};

class ParseJsonCappedErrors : public testing::TestWithParam<BadJson> {};

TEST_P(ParseJsonCappedErrors, NameTheFileThePathAndTheProblem) {
    const BadJson& c = GetParam();
    try {
        parse_json_capped(c.text, "scenes/Deep.json", c.max_depth, c.max_bytes);
        FAIL() << "no error for " << c.label;
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file, "scenes/Deep.json");
        EXPECT_EQ(e.json_path, c.json_path);
        // rfind from position 0 matches only at the start, so a row can leave out the parser's own
        // wording after "not valid JSON: ".
        EXPECT_EQ(e.problem.rfind(c.problem, 0), 0u) << e.problem;
    }
}

// Opens five levels, so the value put after it is level 6. Under a cap of 100, level 101 is 95
// steps of /0 further down.
const std::string kField = R"({"objects": [{"components": [{"Numbers": )";

// The path names the first container past the cap. Child object n is at level 3 + 2n, so level 101
// gives n = 49.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseJsonCappedErrors,
    testing::Values(
        BadJson{"one_level_too_deep", nested_arrays(4), 3, 100, "/0/0/0", "nested deeper than 3 levels"},
        BadJson{"deep_in_a_field", kField + "[[[1]]]}]}]}", 6, 100, "/objects/0/components/0/Numbers/0",
                "nested deeper than 6 levels"},
        BadJson{"keys_escaped", R"({"a/b": {"c~d": [[]]}})", 3, 100, "/a~1b/c~0d/0", "nested deeper than 3"},
        BadJson{"siblings_counted", "[1, [2], [[3]]]", 2, 100, "/2/0", "nested deeper than 2"},
        BadJson{"arrays_87000_deep_in_a_field", kField + nested_arrays(87000) + "}]}]}",
                engine::kContentMaxDepth, engine::kContentMaxBytes,
                "/objects/0/components/0/Numbers" + repeat("/0", 95), "nested deeper than 100 levels"},
        BadJson{
            "children_11000_deep",
            R"({"objects": [)" + repeat(R"({"name": "a", "children": [)", 11000) + repeat("]}", 11000) + "]}",
            engine::kContentMaxDepth, engine::kContentMaxBytes, "/objects/0" + repeat("/children/0", 49),
            "nested deeper than 100 levels"},
        BadJson{"too_large", "[1, 2]", 10, 5, "", "6 bytes is more than the 5 allowed"},
        BadJson{"not_json", "{\"a\": ", 10, 100, "", "not valid JSON: "},
        BadJson{"not_json_beyond_the_depth", "[[[[", 2, 100, "/0/0", "nested deeper than 2"}),
    [](const testing::TestParamInfo<BadJson>& info) { return std::string(info.param.label); });

}  // namespace
