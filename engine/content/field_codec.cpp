/*
 * Converts component field values between JSON and their C++ types, one overload pair per type.
 * Each reader checks the kind of JSON value first and reports a mismatch through ReadScope::fail,
 * which does not return, so the conversion after a check can rely on the kind. Numbers bound for a
 * float come in through to_float and go out through float_json, and the asset references share
 * read_name and name_json. Enums travel as 64-bit integers with an optional name table. Object
 * references are not looked up here: they are queued on the scope's FieldReader.
 */
#include "engine/content/field_codec.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/base/log.h"
#include "engine/content/content_host.h"
#include "engine/content/content_library.h"
#include "engine/content/json_checks.h"
#include "engine/scene/scene_host.h"

namespace engine {

namespace {

using nlohmann::json;

float to_float(const json& value, const ReadScope& scope) {
    if (!value.is_number()) scope.fail(expected("a number", value));
    double d = value.get<double>();
    // The test is made on the double because casting a value outside float's range is undefined:
    // 1e39 fails here, while 1e38 converts. Extra precision is rounded away without a message.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        scope.fail("the number is out of range");
    return static_cast<float>(d);
}

// The shortest decimal that reads back as the same float, so 0.1f is written as 0.1.
json float_json(float f) {
    // JSON has no NaN or infinity, so both become null.
    if (!std::isfinite(f)) return nullptr;
    char text[32];
    // to_chars adds no terminator, so one byte is held back for the one strtod needs. Storing the
    // float directly would widen it to a double and print 0.1f as 0.10000000149011612.
    auto result = std::to_chars(text, text + sizeof text - 1, f);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

// Gives 0 to 15 for a digit of either case ('b' and 'B' are 11), and -1 for anything else so that
// callers can test the sign.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool parse_hex_color(const std::string& text, Color& out) {
    // The length is tested first, so text[0] exists and the digits after '#' form whole pairs,
    // which keeps text[i + 1] in range below.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha keeps this 1 when only six digits are given.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int hi = hex_digit(text[i]), lo = hex_digit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // For "#ff8000" the pairs give 255, 128 and 0, so the channels become 1, about 0.502 and
        // 0.
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Assigned only after every pair has parsed, so a false return leaves the caller's colour as
    // it was.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Shared by the four asset reference types: `what` is the wording for messages and `kind` selects
// which assets the name is checked against. Null clears the name.
template <class R>
void read_name(const json& value, R& out, const ReadScope& scope, const char* what, AssetKind kind) {
    if (value.is_null()) {
        out.name.clear();
        return;
    }
    if (!value.is_string()) scope.fail(expected(std::string("a string (") + what + " name) or null", value));
    // Read in place: an interned name that is already held costs no allocation.
    out.name = value.get_ref<const std::string&>();
    // An unknown name is reported and dropped; the object itself still builds.
    SceneHost* host = SceneHost::current();
    ContentHost* content = current_host_as<ContentHost>();
    // With no ContentHost current there is nothing to check against, so the name is kept as
    // written.
    if (content && !out.name.empty() && !content->content().asset_known(kind, out.name)) {
        host->log().error(std::string(scope.file) + ": " + scope.json_path() + ": unknown " + what + " '" +
                          std::string(out.name) + "'");
        out.name.clear();
    }
}

// An empty name means no asset and is written as null, which read_name turns back into an empty
// name.
json name_json(const std::string& name) {
    if (name.empty()) return nullptr;
    return name;
}

}  // namespace

void read_value(const json& value, bool& out, const ReadScope& scope) {
    if (!value.is_boolean()) scope.fail(expected("a boolean", value));
    out = value.get<bool>();
}

void read_value(const json& value, int& out, const ReadScope& scope) {
    // A number written with a fraction, even 3.0, is stored as floating point and is refused here.
    if (!value.is_number_integer()) scope.fail(expected("an integer", value));
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed integer
    // would wrap to -1 and seem to fit.
    bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <=
                                                 static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                           : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                 value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) scope.fail("the integer is out of range");
    out = static_cast<int>(value.get<std::int64_t>());
}

void read_value(const json& value, float& out, const ReadScope& scope) { out = to_float(value, scope); }

void read_value(const json& value, double& out, const ReadScope& scope) {
    if (!value.is_number()) scope.fail(expected("a number", value));
    out = value.get<double>();
}

void read_value(const json& value, std::string& out, const ReadScope& scope) {
    if (!value.is_string()) scope.fail(expected("a string", value));
    out = value.get<std::string>();
}

void read_value(const json& value, Vec2& out, const ReadScope& scope) {
    if (!value.is_array() || value.size() != 2) scope.fail(expected("an array of 2 numbers", value));
    // Each number is read in its own element scope, so an error names the index, such as a path
    // ending in /1.
    out = {to_float(value[0], scope.element(0)), to_float(value[1], scope.element(1))};
}

void read_value(const json& value, Vec3& out, const ReadScope& scope) {
    // Two numbers are accepted too, with z set to 0.
    if (std::string problem = read_vec3(value, 0, out); !problem.empty()) scope.fail(problem);
}

void read_value(const json& value, Color& out, const ReadScope& scope) {
    const char* what = "a colour: [r, g, b], [r, g, b, a] or \"#rrggbb(aa)\"";
    if (value.is_string()) {
        if (!parse_hex_color(value.get<std::string>(), out)) scope.fail(expected(what, value));
        return;
    }
    if (!value.is_array() || value.size() < 3 || value.size() > 4) scope.fail(expected(what, value));
    float c[4] = {1, 1, 1, 1};
    // With three numbers c[3] stays 1, so the colour is opaque. Values are not clamped to 0..1.
    for (std::size_t i = 0; i < value.size(); ++i) c[i] = to_float(value[i], scope.element(i));
    out = {c[0], c[1], c[2], c[3]};
}

void read_value(const json& value, SpriteRef& out, const ReadScope& scope) {
    read_name(value, out, scope, "sprite", AssetKind::Sprite);
}
void read_value(const json& value, ClipRef& out, const ReadScope& scope) {
    read_name(value, out, scope, "clip", AssetKind::Clip);
}
void read_value(const json& value, ControllerRef& out, const ReadScope& scope) {
    read_name(value, out, scope, "animator controller", AssetKind::Controller);
}
void read_value(const json& value, TemplateRef& out, const ReadScope& scope) {
    read_name(value, out, scope, "template", AssetKind::Template);
}

json write_value(bool value, const WriteScope&) { return value; }
json write_value(int value, const WriteScope&) { return value; }
json write_value(float value, const WriteScope&) { return float_json(value); }
json write_value(double value, const WriteScope&) {
    // Both branches are spelled as json so that the conditional has one type; a bare nullptr would
    // not match a double.
    return std::isfinite(value) ? json(value) : json(nullptr);
}
json write_value(const std::string& value, const WriteScope&) { return value; }
json write_value(Vec2 value, const WriteScope&) {
    return json::array({float_json(value.x), float_json(value.y)});
}
json write_value(Vec3 value, const WriteScope&) {
    return json::array({float_json(value.x), float_json(value.y), float_json(value.z)});
}
json write_value(Color value, const WriteScope&) {
    return json::array({float_json(value.r), float_json(value.g), float_json(value.b), float_json(value.a)});
}
json write_value(const SpriteRef& value, const WriteScope&) { return name_json(value.name); }
json write_value(const ClipRef& value, const WriteScope&) { return name_json(value.name); }
json write_value(const ControllerRef& value, const WriteScope&) { return name_json(value.name); }
json write_value(const TemplateRef& value, const WriteScope&) { return name_json(value.name); }

// With a table, a string must be one of its names and an integer one of its numbers. Without one,
// only integers are accepted and their meaning is not checked.
std::int64_t read_enum(const json& value, const ReadScope& scope, const EnumTable* names) {
    if (value.is_string() && names) {
        for (auto& [name, number] : names->entries)
            if (name == value.get<std::string>()) return number;
        std::string known;
        // Lists the accepted names in table order, for example "one of: Left, Right".
        for (auto& [name, _] : names->entries) known += (known.empty() ? "" : ", ") + name;
        scope.fail("unknown value \"" + value.get<std::string>() + "\" (one of: " + known + ")");
    }
    if (!value.is_number_integer())
        scope.fail(expected(names ? "a value name or an integer" : "an integer (enum value)", value));
    std::int64_t number = value.get<std::int64_t>();
    if (names) {
        bool listed = false;
        for (auto& entry : names->entries) listed = listed || entry.second == number;
        if (!listed) scope.fail("no value is numbered " + std::to_string(number));
    }
    return number;
}

// If two names share a number, the first in the table is written. A number with no name, or a call
// without a table, gives the integer itself.
json write_enum(std::int64_t value, const EnumTable* names) {
    if (names)
        for (auto& [name, number] : names->entries)
            if (number == value) return name;
    return value;
}

void defer_reference(const json& value, const ReadScope& scope, std::string wanted,
                     std::function<bool(SceneObject&)> assign) {
    // Null and the empty path both mean no reference, so nothing is queued and `assign` is not
    // called.
    if (value.is_null()) return;
    if (!value.is_string()) scope.fail(expected("a string (object path) or null", value));
    std::string target = value.get<std::string>();
    if (target.empty()) return;
    // The scope only views its strings and may be gone when the reference is resolved, so the
    // file, path and field name are copied out now. The reader's base is also taken now: a later
    // set_base does not affect references already queued.
    scope.reader.defer(PendingReference{
        std::move(target), std::string(scope.file), scope.json_path(), scope.field(), std::move(wanted),
        Ref<SceneObject>(scope.reader.base()), Ref<Component>(scope.holder), std::move(assign)});
}

}  // namespace engine
