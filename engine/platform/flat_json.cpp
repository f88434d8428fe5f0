/*
 * Turns JSON text into a list of one object's own members, with nested objects and arrays kept as
 * entries without text. The parser calls FlatReader token by token, and a depth counter decides
 * whether a token is stored, passed over or refused. A callback that returns false stops the parse
 * and leaves the reason in the result's problem; an empty problem is what marks success.
 */
#include "engine/platform/flat_json.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

// Keeps the members of the outermost object and counts its way through anything nested in them.
class FlatReader final : public json::json_sax_t {
public:
    explicit FlatReader(FlatJsonObject& out) : out_(out) {}

    bool null() override { return scalar(FlatJsonKind::Null, "null"); }
    bool boolean(bool value) override { return scalar(FlatJsonKind::Boolean, value ? "true" : "false"); }
    // The parser sends negative integers here and the others to number_unsigned, so both map to
    // Integer.
    bool number_integer(number_integer_t value) override {
        return scalar(FlatJsonKind::Integer, std::to_string(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return scalar(FlatJsonKind::Integer, std::to_string(value));
    }
    // Keeps the number as written, so 1.50 stays "1.50", and an integer too large for 64 bits,
    // which the parser hands over as a float, keeps all its digits.
    bool number_float(number_float_t /*value*/, const string_t& text) override {
        return scalar(FlatJsonKind::Float, text);
    }
    bool string(string_t& value) override { return scalar(FlatJsonKind::String, std::move(value)); }
    // JSON text has no binary values; the SAX interface demands the override.
    bool binary(binary_t& /*value*/) override { return scalar(FlatJsonKind::Null, ""); }

    bool start_object(std::size_t /*size*/) override { return open(FlatJsonKind::Object); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t /*size*/) override { return open(FlatJsonKind::Array); }
    bool end_array() override { return close(); }
    bool key(string_t& value) override {
        if (depth_ == 1) key_ = std::move(value);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& /*last_token*/,
                     const nlohmann::detail::exception& /*error*/) override {
        if (out_.problem.empty())
            out_.problem = "is not valid JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

private:
    bool scalar(FlatJsonKind kind, std::string text) {
        if (depth_ == 0) return not_an_object(kind);
        // key_ can be moved from because the parser reports a new key before the next value at
        // this depth. A repeated key gives a second member.
        if (depth_ == 1) out_.members.push_back({std::move(key_), kind, std::move(text)});
        return true;
    }
    bool open(FlatJsonKind kind) {
        if (depth_ == 0 && kind != FlatJsonKind::Object) return not_an_object(kind);
        if (depth_ == 1) out_.members.push_back({std::move(key_), kind, {}});
        // The outermost object is level 1, so 64 levels pass and opening a 65th ends the parse.
        if (++depth_ > flat_json_max_depth) {
            out_.problem = "nests deeper than " + std::to_string(flat_json_max_depth) + " levels";
            return false;
        }
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    bool not_an_object(FlatJsonKind kind) {
        out_.problem = "holds a JSON " + std::string(type_name(kind)) + " instead of an object";
        return false;
    }
    static std::string_view type_name(FlatJsonKind kind) {
        switch (kind) {
            case FlatJsonKind::String:
                return "string";
            case FlatJsonKind::Integer:
            case FlatJsonKind::Float:
                return "number";
            case FlatJsonKind::Boolean:
                return "boolean";
            case FlatJsonKind::Null:
                return "null";
            case FlatJsonKind::Array:
                return "array";
            case FlatJsonKind::Object:
                return "object";
        }
        return "value";
    }

    FlatJsonObject& out_;
    std::size_t depth_ = 0;
    std::string key_;
};

}  // namespace

FlatJsonObject parse_flat_json_object(std::string_view text) {
    FlatJsonObject out;
    FlatReader reader(out);
    const bool whole = json::sax_parse(text.begin(), text.end(), &reader, json::input_format_t::json,
                                       /*strict=*/true, /*ignore_comments=*/false);
    if (!whole && out.problem.empty()) out.problem = "is not valid JSON";
    // Members read before an error are dropped: {"a":1} followed by stray text gives a problem and
    // no members.
    if (!out.problem.empty()) out.members.clear();
    return out;
}

}  // namespace engine
