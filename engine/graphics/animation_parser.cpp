/*
 * Turns an animator controller written as JSON into an AnimatorController, or throws a
 * ContentError with the file and JSON path of the first fault met. read_controller_file loads and
 * parses the file, then passes the document to parse_controller, which runs a short-lived Reader
 * over it. The Reader descends from the controller to its states, then to their tracks, events and
 * key values, and each level extends the path it hands down. Links between states are resolved
 * only once every state has been read.
 */
#include "engine/graphics/animation_parser.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

#include "engine/base/clock.h"
#include "engine/base/file_io.h"
#include "engine/content/capped_json.h"
#include "engine/content/content_error.h"
#include "engine/content/json_checks.h"

namespace engine {

namespace {

using nlohmann::json;

struct PropertyName {
    const char* name;
    AnimatedProperty property;
};

// Names are matched exactly, case included. The message for an unknown property in track lists the
// same names by hand, and value switches on the property, so a new row needs a change in both.
constexpr PropertyName property_names[] = {
    {"position", AnimatedProperty::Position}, {"scale", AnimatedProperty::Scale},
    {"rotation", AnimatedProperty::Rotation}, {"color", AnimatedProperty::Color},
    {"alpha", AnimatedProperty::Alpha},       {"sprite", AnimatedProperty::Sprite},
    {"active", AnimatedProperty::Active},
};

// Returns -1 for anything that is not a hex digit, so callers can test the sign before using the
// result.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Walks the document keeping the JSON path of the value at hand, so every fault says where it is.
class Reader {
public:
    // Keeps references, not copies: the file name and the sprite check must outlive the Reader.
    Reader(const std::string& file, const SpriteCheck& sprite_known)
        : file_(file), sprite_known_(sprite_known) {}

    // Does not return, so the code after a failed check can rely on what was checked.
    [[noreturn]] void fail(const std::string& path, const std::string& problem) const {
        throw ContentError(file_, path, problem);
    }

    // Also serves as the type check, so callers can use contains and [] on the value afterwards.
    // It refuses extra keys but does not report absent ones; callers must test contains first,
    // because [] on a const json object needs the key to exist.
    void allow_keys(const json& object, const std::string& path,
                    std::initializer_list<const char*> keys) const {
        if (!object.is_object()) fail(path, expected("an object", object));
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) fail(path + "/" + it.key(), "unknown key \"" + it.key() + "\"");
        }
    }

    std::string text(const json& v, const std::string& path, bool allow_empty) const {
        if (!v.is_string()) fail(path, expected("a string", v));
        std::string s = v.get<std::string>();
        if (!allow_empty && s.empty()) fail(path, "must not be empty");
        return s;
    }

    float number(const json& v, const std::string& path) const {
        if (!v.is_number()) fail(path, expected("a number", v));
        const double d = v.get<double>();
        // Checked as a double because converting an out-of-range value to float is undefined: 1e39
        // is refused here. The negated comparison also catches NaN, for which every ordered
        // comparison is false.
        if (!(std::abs(d) <= std::numeric_limits<float>::max())) fail(path, "is too large");
        return static_cast<float>(d);
    }

    // Seconds from 0 up to the longest time the clock takes.
    float seconds(const json& v, const std::string& path, const char* what) const {
        float s = number(v, path);
        if (!(s >= 0)) fail(path, std::string(what) + " must not be negative");
        if (s > max_duration_seconds)
            fail(path, std::string(what) + " must be at most " +
                           std::to_string(static_cast<long long>(max_duration_seconds)) + " seconds");
        return s;
    }

    AnimatorController controller(const json& doc, const std::string& fallback_name) const {
        allow_keys(doc, "", {"name", "defaultState", "states"});
        AnimatorController c;
        c.name = doc.contains("name") ? text(doc["name"], "/name", false) : fallback_name;
        if (!doc.contains("states")) fail("/states", "missing; a controller needs at least one state");
        const json& states = doc["states"];
        if (!states.is_array()) fail("/states", expected("an array", states));
        if (states.empty()) fail("/states", "a controller needs at least one state");
        for (std::size_t i = 0; i < states.size(); ++i) {
            std::string path = "/states/" + std::to_string(i);
            AnimatorState s = state(states[i], path);
            // Looked up before the push, so a state cannot be found as its own duplicate. Names
            // must be unique because "next" and "defaultState" refer to states by name.
            if (c.state_index(s.name) >= 0) fail(path + "/name", "state \"" + s.name + "\" is defined twice");
            c.states.push_back(std::move(s));
        }
        // A second pass, so that a state may name one written later, or itself. States without a
        // next keep the index -1.
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            AnimatorState& s = c.states[i];
            if (s.next.empty()) continue;
            s.next_index = c.state_index(s.next);
            if (s.next_index < 0)
                fail("/states/" + std::to_string(i) + "/next", "unknown state \"" + s.next + "\"");
        }
        // Zero-length states that lead back to themselves would switch forever within one frame.
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            int at = static_cast<int>(i);
            // Follows the chain from state i until a state loops, lasts some time or has no next;
            // only a return to i is a fault. With A -> B -> B, both of length 0, the walk from A
            // never comes back to A and is ended by the hop limit, then the walk from B returns at
            // once and fails at /states/1/next.
            for (std::size_t hops = 0; hops <= c.states.size(); ++hops) {
                const AnimatorState& s = c.states[static_cast<std::size_t>(at)];
                if (s.loop || s.next_index < 0 || seconds_to_micros(s.length) > 0) break;
                at = s.next_index;
                if (at == static_cast<int>(i))
                    fail("/states/" + std::to_string(i) + "/next", "states of length 0 form a cycle");
            }
        }
        // Without "defaultState" the first state in the document is used; there is one, since an
        // empty array was refused above.
        c.default_state = doc.contains("defaultState") ? text(doc["defaultState"], "/defaultState", false)
                                                       : c.states.front().name;
        c.default_index = c.state_index(c.default_state);
        if (c.default_index < 0) fail("/defaultState", "unknown state \"" + c.default_state + "\"");
        return c;
    }

private:
    AnimatorState state(const json& v, const std::string& path) const {
        allow_keys(v, path, {"name", "loop", "length", "next", "tracks", "events"});
        AnimatorState s;
        if (!v.contains("name")) fail(path + "/name", "missing");
        s.name = text(v["name"], path + "/name", false);
        // Must be read before "next", whose check depends on it.
        if (v.contains("loop")) {
            if (!v["loop"].is_boolean()) fail(path + "/loop", expected("a boolean", v["loop"]));
            s.loop = v["loop"].get<bool>();
        }
        if (v.contains("next")) {
            // A looping state never ends, so a next state would silently never play.
            if (s.loop) fail(path + "/next", "a looping state cannot have a next state");
            s.next = text(v["next"], path + "/next", false);
        }
        if (v.contains("tracks")) {
            const json& tracks = v["tracks"];
            if (!tracks.is_array()) fail(path + "/tracks", expected("an array", tracks));
            for (std::size_t i = 0; i < tracks.size(); ++i)
                s.tracks.push_back(track(tracks[i], path + "/tracks/" + std::to_string(i)));
        }
        if (v.contains("events")) {
            const json& events = v["events"];
            if (!events.is_array()) fail(path + "/events", expected("an array", events));
            for (std::size_t i = 0; i < events.size(); ++i)
                s.events.push_back(event(events[i], path + "/events/" + std::to_string(i)));
        }
        // Read after the tracks and events, because both the check and the derived length need
        // them. A given length is compared with event times only, so it may be shorter than the
        // last key of a track.
        if (v.contains("length")) {
            s.length = seconds(v["length"], path + "/length", "a length");
            // Play time never passes the length, so such an event would silently never fire.
            for (std::size_t i = 0; i < s.events.size(); ++i)
                if (s.events[i].time > s.length)
                    fail(path + "/events/" + std::to_string(i) + "/time", "is past the state's length");
        } else {
            // The latest moment of the state wins: tracks ending at 0.5 and 1.2 with an event at
            // 1.5 give a length of 1.5. The last key holds the latest time of its track because
            // track refuses decreasing times and empty key lists.
            for (const AnimationTrack& t : s.tracks) s.length = std::max(s.length, t.keys.back().time);
            for (const AnimationEvent& e : s.events) s.length = std::max(s.length, e.time);
        }
        // Tracks over no time jump straight to their last key: an animation of length 0 is a mistake.
        if (!s.tracks.empty() && seconds_to_micros(s.length) <= 0)
            fail(v.contains("length") ? path + "/length" : path,
                 "a state with tracks must last longer than 0 seconds");
        // Sorted only after the checks above, whose fault paths use the event's index in the
        // document. The stable sort keeps events of equal time in the order written.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        return s;
    }

    // Target, component and action are kept as text; nothing here checks that they exist, so a
    // misspelt name passes the parser.
    AnimationEvent event(const json& v, const std::string& path) const {
        allow_keys(v, path, {"time", "target", "component", "action", "argument"});
        AnimationEvent e;
        if (!v.contains("time")) fail(path + "/time", "missing");
        e.time = seconds(v["time"], path + "/time", "an event time");
        if (v.contains("target")) e.target = text(v["target"], path + "/target", true);
        // Pairs each required key with the member it fills, so both get the same checks: present,
        // a string, not empty.
        for (auto [key, out] : {std::pair{"component", &e.component}, std::pair{"action", &e.action}}) {
            if (!v.contains(key)) fail(path + "/" + key, "missing");
            *out = text(v[key], path + "/" + key, false);
        }
        if (v.contains("argument")) e.argument = text(v["argument"], path + "/argument", true);
        return e;
    }

    AnimationTrack track(const json& v, const std::string& path) const {
        allow_keys(v, path, {"path", "property", "keys", "relative"});
        AnimationTrack t;
        if (v.contains("path")) t.path = text(v["path"], path + "/path", true);
        if (!v.contains("property")) fail(path + "/property", "missing");
        std::string name = text(v["property"], path + "/property", false);
        bool found = false;
        for (const PropertyName& p : property_names)
            if (name == p.name) {
                t.property = p.property;
                found = true;
            }
        if (!found)
            fail(path + "/property",
                 "unknown property \"" + name +
                     "\" (one of: position, scale, rotation, color, alpha, sprite, active)");
        // Needs the property and the path, so it comes after both have been read.
        if (v.contains("relative")) {
            const json& r = v["relative"];
            if (!r.is_boolean()) fail(path + "/relative", expected("a boolean", r));
            t.relative = r.get<bool>();
            bool posable = t.property == AnimatedProperty::Position ||
                           t.property == AnimatedProperty::Scale || t.property == AnimatedProperty::Rotation;
            if (t.relative && !posable)
                fail(path + "/relative", "only position, scale and rotation can be relative");
            // Only the animator's own object has a remembered resting pose.
            if (t.relative && !t.path.empty())
                fail(path + "/relative",
                     "only tracks of the animator's own object "
                     "(path \"\") can be relative");
        }
        if (!v.contains("keys")) fail(path + "/keys", "missing");
        const json& keys = v["keys"];
        if (!keys.is_array()) fail(path + "/keys", expected("an array", keys));
        if (keys.empty()) fail(path + "/keys", "a track needs at least one key");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::string kp = path + "/keys/" + std::to_string(i);
            const json& k = keys[i];
            // A key is a pair such as [0.5, [1, 2, 3]], the time first and then a value whose form
            // depends on the property.
            if (!k.is_array() || k.size() != 2) fail(kp, expected("a key [time, value]", k));
            AnimationKey key;
            key.time = seconds(k[0], kp + "/0", "a key time");
            // Compares with the key pushed in the previous round. Equal times pass, so two keys
            // may share one moment.
            if (i > 0 && key.time < t.keys.back().time) fail(kp + "/0", "key times must not decrease");
            bool has_alpha = value(t.property, k[1], kp + "/1", key);
            if (t.property == AnimatedProperty::Color) {
                // The first key decides and the later ones must agree: "#ff0000" followed by [1,
                // 0, 0, 1] fails at the second key. The first is exempt because the field still
                // holds its default then.
                if (i > 0 && has_alpha != t.color_has_alpha)
                    fail(kp + "/1", "the keys of a colour track must all give an alpha or none");
                t.color_has_alpha = has_alpha;
            }
            t.keys.push_back(std::move(key));
        }
        return t;
    }

    // Fills the key's value; returns whether a colour gave its alpha.
    bool value(AnimatedProperty property, const json& v, const std::string& path, AnimationKey& key) const {
        switch (property) {
            case AnimatedProperty::Position:
            case AnimatedProperty::Scale: {
                Vec3 out;
                // Faults come back as text, empty when the vector was read; the path is added
                // here.
                std::string problem = read_vec3(v, property == AnimatedProperty::Scale ? 1.0f : 0.0f, out);
                if (!problem.empty()) fail(path, problem);
                key.value = {out.x, out.y, out.z, 0};
                return false;
            }
            case AnimatedProperty::Rotation:
            case AnimatedProperty::Alpha:
                // One number goes in the first slot and is stored as written, with no range check
                // beyond that of number.
                key.value = {number(v, path), 0, 0, 0};
                return false;
            case AnimatedProperty::Color:
                return color(v, path, key);
            case AnimatedProperty::Sprite:
                // An empty name is accepted and skips the lookup. The lookup is also skipped when
                // the given check is itself empty, so a controller can be parsed without knowing
                // the sprites.
                key.sprite = text(v, path, true);
                if (!key.sprite.empty() && sprite_known_ && !sprite_known_(key.sprite))
                    fail(path, "unknown sprite '" + key.sprite + "'");
                return false;
            case AnimatedProperty::Active:
                if (!v.is_boolean()) fail(path, expected("a boolean", v));
                key.value = {v.get<bool>() ? 1.0f : 0.0f, 0, 0, 0};
                return false;
        }
        return false;
    }

    bool color(const json& v, const std::string& path, AnimationKey& key) const {
        const char* what = "a colour: [r, g, b], [r, g, b, a] or \"#rrggbb(aa)\"";
        // Starts opaque white, so a colour without an alpha keeps 1 in the last slot.
        key.value = {1, 1, 1, 1};
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            // The length is tested first, which keeps s[0] in range and ensures the digits after
            // the '#' come in whole pairs: 6 for rgb, 8 with alpha.
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#') fail(path, expected(what, v));
            // Takes two digits a round, i walking the text and c the slots: "#ff8000" gives
            // 255/255 = 1, then 128/255, about 0.502, then 0.
            for (std::size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
                int hi = hex_digit(s[i]), lo = hex_digit(s[i + 1]);
                if (hi < 0 || lo < 0) fail(path, expected(what, v));
                key.value[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            return s.size() == 9;
        }
        if (!v.is_array() || v.size() < 3 || v.size() > 4) fail(path, expected(what, v));
        // Array parts are used directly, not divided by 255, so full red is [1, 0, 0]. The size
        // check above keeps i within the four slots.
        for (std::size_t i = 0; i < v.size(); ++i)
            key.value[i] = number(v[i], path + "/" + std::to_string(i));
        return v.size() == 4;
    }

    const std::string& file_;
    const SpriteCheck& sprite_known_;
};

}  // namespace

// The fallback name is used only when the document has no "name"; a name that is present but empty
// is a fault.
AnimatorController parse_controller(const json& document, const std::string& file,
                                    const std::string& fallback_name, const SpriteCheck& sprite_known) {
    return Reader(file, sprite_known).controller(document, fallback_name);
}

AnimatorController read_controller_file(const std::filesystem::path& file, const SpriteCheck& sprite_known) {
    FileReadResult read = read_file(file, kContentMaxBytes);
    // The JSON path is empty because the fault lies with the file and not with a value in it.
    if (read.status != FileReadResult::Status::Ok)
        throw ContentError(file.string(), "",
                           read.status == FileReadResult::Status::Absent ? "cannot be read: no such file"
                                                                         : "cannot be read: " + read.error);
    json document = parse_json_capped(read.contents, file.string());
    // The stem is the fallback name, so "hero.json" without a "name" becomes "hero". The temporary
    // strings live until the call returns, as the Reader's references require.
    return parse_controller(document, file.string(), file.stem().string(), sprite_known);
}

}  // namespace engine
