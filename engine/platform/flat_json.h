#pragma once
// Reads a JSON object of plain values (the preference file, the remote configuration) without building a
// document, so a hostile file costs no more than its size: nesting is skipped, and capped.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FlatJsonKind { String, Integer, Float, Boolean, Null, Array, Object };

// One member of the object. `text` is the string itself, or the JSON text of a number, true/false or
// null; empty for an array or an object, which are skipped unread.
struct FlatJsonMember {
    std::string key;
    FlatJsonKind kind = FlatJsonKind::String;
    std::string text;
};

struct FlatJsonObject {
    std::vector<FlatJsonMember> members;  // in file order
    // Empty when the text is one JSON object; else what is wrong ("is not valid JSON ...").
    std::string problem;
};

// Values nested deeper than this make the whole text unusable.
constexpr std::size_t flat_json_max_depth = 64;

FlatJsonObject parse_flat_json_object(std::string_view text);

}  // namespace engine
