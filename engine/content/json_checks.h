#pragma once
// Small checks shared by the parsers and the field readers.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/vec.h"

namespace engine {

// "a string", "an integer", "a number", "a boolean", "null", "an array", "an object".
std::string describe_json(const nlohmann::json& value);

// "expected <what>, found <describe_json(value)>".
std::string expected(const std::string& what, const nlohmann::json& value);

// A key escaped for a JSON pointer path ("~" as "~0", "/" as "~1"), so error paths name it exactly.
std::string pointer_token(std::string_view key);

// An array of 2 or 3 numbers as a Vec3 (z = missing_z for two); empty problem text on success.
std::string read_vec3(const nlohmann::json& value, float missing_z, Vec3& out);

}  // namespace engine
