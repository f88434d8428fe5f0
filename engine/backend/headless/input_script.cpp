/*
 * Turns script text into timed actions. parse_input_script cuts each line at '#', splits it into
 * words and reads them through a LineReader, whose cursor moves past each word it takes. The order
 * of calls in the switch is therefore the order of words in the line. The first bad line throws a
 * ScriptError carrying the source name and line number, and no actions are returned. The sort by
 * time comes last, so script lines may be written in any order.
 */
#include "engine/backend/headless/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

struct LineReader {
    std::vector<std::string> words;
    std::size_t next = 1;
    std::string where;

    [[noreturn]] void fail(const std::string& problem) const { throw ScriptError(where + ": " + problem); }

    double number(const char* what) {
        if (next >= words.size()) fail(std::string("missing ") + what);
        const std::string& w = words[next++];
        double v = 0;
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // The whole word must be used up, so "1.5x" is refused. from_chars also accepts "inf" and
        // "nan", which the finite check turns away.
        if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
            fail(std::string("bad ") + what + " '" + w + "'");
        return v;
    }
    int finger() {
        double v = number("finger");
        // Read as a double, so "2.0" and "1e2" pass as 2 and 100 while "1.5" fails. The range is
        // checked before the cast to int.
        if (v != std::floor(v) || v < 0 || v > 1000) fail("finger must be a whole number from 0 to 1000");
        return static_cast<int>(v);
    }
    // Screen pixels; far off any screen would not fit a float.
    float coordinate(const char* what) {
        double v = number(what);
        if (std::abs(v) > 1e9) fail(std::string("bad ") + what + ": more than 1e9 pixels off the screen");
        return static_cast<float>(v);
    }
    Vec2 point() {
        // Separate statements fix the order: as arguments of a function call, x and y could be
        // read in either order.
        float x = coordinate("x");
        float y = coordinate("y");
        return {x, y};
    }
    // A time in seconds from 0 to the longest the clock takes.
    double seconds(const char* what) {
        double v = number(what);
        if (v < 0) fail(std::string(what) + " must not be negative");
        if (v > max_duration_seconds)
            fail(std::string(what) + " must be at most " +
                 std::to_string(static_cast<std::int64_t>(max_duration_seconds)) + " seconds");
        return v;
    }
    void done() const {
        // Leftover words are an error and not ignored: "1 back 5" fails with "unexpected '5'".
        if (next != words.size()) fail("unexpected '" + words[next] + "'");
    }
};

const std::pair<std::string_view, ScriptVerb> verbs[] = {
    {"down", ScriptVerb::Down},
    {"move", ScriptVerb::Move},
    {"up", ScriptVerb::Up},
    {"cancel", ScriptVerb::Cancel},
    {"mouse-down", ScriptVerb::MouseDown},
    {"mouse-move", ScriptVerb::MouseMove},
    {"mouse-up", ScriptVerb::MouseUp},
    {"tap", ScriptVerb::Tap},
    {"tap-object", ScriptVerb::TapObject},
    {"swipe", ScriptVerb::Swipe},
    {"back", ScriptVerb::Back},
    {"inspect", ScriptVerb::Inspect},
};

}  // namespace

std::vector<ScriptAction> parse_input_script(std::string_view text, std::string_view source_name) {
    std::vector<ScriptAction> actions;
    std::istringstream in{std::string(text)};
    std::string raw;
    int line_no = 0;
    while (std::getline(in, raw)) {
        ++line_no;
        // This applies anywhere in the line, so an object name cannot contain '#'.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        LineReader r;
        r.where = std::string(source_name) + ":" + std::to_string(line_no);
        std::istringstream words(raw);
        for (std::string w; words >> w;) r.words.push_back(w);
        if (r.words.empty()) continue;

        ScriptAction a;
        a.line = line_no;
        // The time is the first word, which the reader's default start of 1 would skip.
        r.next = 0;
        a.time = seconds_to_micros(r.seconds("time"));
        if (r.next >= r.words.size()) r.fail("missing action");
        const std::string& verb = r.words[r.next++];
        auto found =
            std::find_if(std::begin(verbs), std::end(verbs), [&](auto& v) { return v.first == verb; });
        // Verbs match exactly, including case and hyphens.
        if (found == std::end(verbs)) r.fail("unknown action '" + verb + "'");
        a.verb = found->second;
        switch (a.verb) {
            case ScriptVerb::Down:
            case ScriptVerb::Move:
            case ScriptVerb::Up:
                a.finger = r.finger();
                a.from = r.point();
                break;
            case ScriptVerb::Cancel:
                a.finger = r.finger();
                break;
            case ScriptVerb::MouseDown:
            case ScriptVerb::MouseMove:
            case ScriptVerb::MouseUp:
            case ScriptVerb::Tap:
                a.from = r.point();
                break;
            case ScriptVerb::TapObject:
            case ScriptVerb::Inspect: {
                // The name is the rest of the line, so names with spaces work.
                if (r.next >= r.words.size()) r.fail("missing object name");
                // Words are joined again with single spaces, so a name with two spaces in a row or
                // a tab cannot be matched as written.
                std::string name = r.words[r.next++];
                while (r.next < r.words.size()) name += " " + r.words[r.next++];
                a.name = name;
                break;
            }
            case ScriptVerb::Swipe:
                a.from = r.point();
                a.to = r.point();
                a.seconds = r.seconds("swipe seconds");
                break;
            case ScriptVerb::Back:
                break;
        }
        r.done();
        actions.push_back(std::move(a));
    }
    // Must be stable: a down and an up written for the same time have to stay in that order.
    std::stable_sort(actions.begin(), actions.end(), [](auto& x, auto& y) { return x.time < y.time; });
    return actions;
}

}  // namespace engine
