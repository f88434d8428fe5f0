/*
 * Turns JSON values into words for error messages and reads short number arrays into vectors.
 * Nothing here throws on a bad value: problems are returned as text, and the caller adds the file
 * and path before reporting them.
 */
#include "engine/content/json_checks.h"

#include <cmath>
#include <limits>

namespace engine {

std::string pointer_token(std::string_view key) {
    std::string out;
    for (char c : key) {
        // Escaping in one pass keeps the '~' of an inserted "~1" from being escaped again: "a/~b"
        // becomes "a~1~0b".
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string describe_json(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::array:
            return "an array of " + std::to_string(value.size());
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

std::string expected(const std::string& what, const nlohmann::json& value) {
    return "expected " + what + ", found " + describe_json(value);
}

std::string read_vec3(const nlohmann::json& value, float missing_z, Vec3& out) {
    const char* what = "an array of 2 or 3 numbers";
    if (!value.is_array() || value.size() < 2 || value.size() > 3) return expected(what, value);
    float parts[3] = {0, 0, missing_z};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number())
            return "element " + std::to_string(i) + ": " + expected("a number", value[i]);
        double d = value[i].get<double>();
        // The test is made on the double, before narrowing: 1e39 is a finite double but has no
        // float value.
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
            return "element " + std::to_string(i) + " is out of range";
        parts[i] = static_cast<float>(d);
    }
    // `out` is written only here, so a failed read leaves the caller's vector as it was. With
    // missing_z 1, [2, 3] gives (2, 3, 1).
    out = {parts[0], parts[1], parts[2]};
    return {};
}

}  // namespace engine
