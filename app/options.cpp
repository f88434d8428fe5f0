/*
 * Turns the argument list into an Options value, or into one error message and no value at all.
 * The parser walks the arguments once: plain switches are set directly, and options with a value
 * go through a table of setters that convert and check it. Rules that involve two options are
 * tested after the walk, because options may come in any order. The usage and version texts are
 * built here too, and main prints them.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/base/clock.h"

#include "core/language_enum.h"

namespace tapland {

namespace {

// Accepts a text only when the number uses up all of it: "60" passes, while "60x", " 60", "+60"
// and an empty text fail. A value too large for T is also refused. The result does not depend on
// the locale.
template <class T>
bool parse_number(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first lower-case x: "1280x720" gives 1280 and 720. In "1280x720x2" the second part
// is "720x2", which is not a number, so the whole text is refused.
bool parse_size(const std::string& text, engine::Vec2& out) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parse_number(text.substr(0, x), w) || !parse_number(text.substr(x + 1), h)) return false;
    // Each side must lie in 1 to 16384. `out` is written only after this test, so a refused text
    // leaves the earlier size alone.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

}  // namespace

// The defaults and accepted values named here are written by hand. A change to the initializers in
// Options or to the setters below needs the same change in this text.
std::string usage_text() {
    return "usage: tapland [options]\n"
           "Opens the game in a window; with --headless it runs without one, on a virtual clock.\n"
           "\n"
           "  --headless            no window, no sound device; the clock is virtual\n"
           "  --scene NAME          start in this scene (default: Splash, which leads into the menu)\n"
           "  --seconds S           stop after S seconds of game time (headless)\n"
           "  --frames N            stop after N frames\n"
           "  --fps F               frames per second of the virtual clock (default 60)\n"
           "  --size WxH            window or screen size in pixels (default 1280x720)\n"
           "  --fullscreen          start full screen (F11 toggles it in the window)\n"
           "  --input FILE          play a script of touches, mouse, back key and object taps\n"
           "  --trace FILE          write what happened as JSON lines\n"
           "  --screenshot FILE     write a PNG of the last frame (drawn in software when headless)\n"
           "  --no-ui               with --screenshot: leave the buttons and panels out of the picture\n"
           "  --trace-poses NAME,...\n"
           "                        with --trace: a pose line for each named object (name or path)\n"
           "                        before the first frame and after every frame\n"
           "  --trace-poses-every N with --trace-poses: only on frames that are multiples of N\n"
           "  --list-objects        print every object as a JSON line (where it is, its bounds, where a\n"
           "                        tap on it lands) and exit: as loaded, or after a timed run\n"
           "  --stats               at exit, print the time of each frame stage and the allocations per\n"
           "                        frame; the window shows the stage times in its corner\n"
           "  --data-dir DIR        where preferences, analytics and other saved data live\n"
           "  --seed N              seed every random source\n"
           "  --language NAME       the language of words and texts for this run: English, Polish,\n"
           "                        Russian, Spanish, German, Hindi, Arabic, Brazilian or Italian\n"
           "  --lock-task ok|fail   headless runs: the platform's answer when the child lock pins the\n"
           "                        screen (default fail)\n"
           "  --microphone FILE     headless runs: record voices from this WAV file as the microphone\n"
           "  --ads fill|fail       how the desktop advertising client answers loads (default fill)\n"
           "  --remote-config FILE  the remote settings to fetch instead of remote-config.json in the\n"
           "                        data folder\n"
           "  --help, -h            show this help and exit\n"
           "  --version             show the version and exit\n";
}

std::string version_text() { return std::string("tapland ") + TAPLAND_VERSION + "\n"; }

// Everything is collected in a local Options, so a failure part way through never hands out a
// half-filled one. The first problem found ends the parse.
std::optional<Options> parse_options(const std::vector<std::string>& args, OptionsError& error) {
    Options o;
    // Needed because an explicit --trace-poses-every 1 looks the same as the default of 1.
    bool every_given = false;
    // Why a value was refused, when "bad value" alone would not say.
    std::string hint;
    using Setter = std::function<bool(const std::string&)>;
    // The setters capture this function's locals by reference, so the table is only good within
    // this call. A setter returns false to refuse its value; it may have stored it already, which
    // does no harm because the whole Options is then dropped. Giving an option twice keeps the
    // later value.
    const std::map<std::string, Setter> valued = {
        {"--scene",
         [&](const std::string& v) {
             o.scene = v;
             return !v.empty();
         }},
        {"--seconds",
         [&](const std::string& v) {
             double s = 0;
             // The number parser accepts "inf" and "nan", and NaN would pass both comparisons with
             // a bound, so finiteness is tested explicitly. Zero is allowed.
             if (!parse_number(v, s) || !std::isfinite(s) || s < 0) return false;
             if (s > engine::max_duration_seconds) {
                 hint = "at most " + std::to_string(static_cast<std::int64_t>(engine::max_duration_seconds));
                 return false;
             }
             o.seconds = s;
             return true;
         }},
        {"--frames",
         [&](const std::string& v) {
             // Parsed into a local first, so the optional is set only for a usable number and its
             // presence means that the option was given.
             std::int64_t n = 0;
             if (!parse_number(v, n) || n < 0) return false;
             o.frames = n;
             return true;
         }},
        {"--fps",
         [&](const std::string& v) { return parse_number(v, o.fps) && o.fps >= 1 && o.fps <= 1000; }},
        {"--size", [&](const std::string& v) { return parse_size(v, o.size); }},
        {"--input",
         [&](const std::string& v) {
             o.input_file = v;
             return !v.empty();
         }},
        {"--trace",
         [&](const std::string& v) {
             o.trace_file = v;
             return !v.empty();
         }},
        {"--data-dir",
         [&](const std::string& v) {
             o.data_dir = v;
             return !v.empty();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             o.screenshot_file = v;
             return !v.empty();
         }},
        {"--lock-task",
         [&](const std::string& v) {
             o.lock_task = v;
             return v == "ok" || v == "fail";
         }},
        {"--ads",
         [&](const std::string& v) {
             o.ads = v;
             return v == "fill" || v == "fail";
         }},
        {"--remote-config",
         [&](const std::string& v) {
             o.remote_config_file = v;
             return !v.empty();
         }},
        {"--microphone",
         [&](const std::string& v) {
             o.microphone_file = v;
             return !v.empty();
         }},
        {"--language",
         [&](const std::string& v) {
             o.language = v;
             // Only checks that the name is known; the text itself is kept, and apply_run_options
             // looks it up again.
             return LanguageFromName(v).has_value();
         }},
        {"--trace-poses",
         [&](const std::string& v) {
             // A second --trace-poses replaces the first list instead of adding to it.
             o.trace_poses.clear();
             std::size_t start = 0;
             // Cuts the list at its commas. For "Cow,Barn/Door" the first comma is at 3, which
             // gives "Cow" and a new start of 4; no comma follows, so the rest, "Barn/Door", is
             // the last name.
             while (true) {
                 std::size_t comma = v.find(',', start);
                 std::string name =
                     v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                 // Refuses an empty list, doubled commas and a trailing comma. After "Cow," the
                 // start equals the length, where substr is still valid and returns an empty text.
                 if (name.empty()) return false;
                 o.trace_poses.push_back(name);
                 if (comma == std::string::npos) return true;
                 start = comma + 1;
             }
         }},
        {"--trace-poses-every",
         [&](const std::string& v) {
             every_given = true;
             return parse_number(v, o.trace_poses_every) && o.trace_poses_every >= 1 &&
                    o.trace_poses_every <= 1'000'000;
         }},
        {"--seed",
         [&](const std::string& v) {
             std::uint64_t s = 0;
             if (!parse_number(v, s)) return false;
             o.seed = s;
             return true;
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::string value;
        bool inline_value = false;
        // Handles the joined form: "--size=800x600" becomes the flag "--size" and the value
        // "800x600". The split is at the first equals sign, so "--input=a=b" keeps "a=b" as its
        // value. Arguments with a single dash are not split.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inline_value = true;
        }
        if (flag == "--headless" || flag == "--list-objects" || flag == "--fullscreen" || flag == "--stats" ||
            flag == "--no-ui" || flag == "--help" || flag == "-h" || flag == "--version") {
            // "--headless=0" is an error, so nobody takes it for a way to turn the switch off.
            if (inline_value) {
                error.message = "option '" + flag + "' takes no value";
                return std::nullopt;
            }
            // The last branch stands for both --help and -h. A switch added to the condition above
            // without a branch of its own here would turn on the help.
            if (flag == "--headless")
                o.headless = true;
            else if (flag == "--list-objects")
                o.list_objects = true;
            else if (flag == "--fullscreen")
                o.fullscreen = true;
            else if (flag == "--version")
                o.version = true;
            else if (flag == "--stats")
                o.stats = true;
            else if (flag == "--no-ui")
                o.screenshot_without_ui = true;
            else
                o.help = true;
            continue;
        }
        auto it = valued.find(flag);
        if (it == valued.end()) {
            // Quotes the argument as typed, including a joined value.
            error.message = "unknown option '" + args[i] + "'";
            return std::nullopt;
        }
        if (!inline_value) {
            if (i + 1 >= args.size()) {
                error.message = "option '" + flag + "' needs a value";
                return std::nullopt;
            }
            // Steps over the value as well, so the loop does not read it as the next option.
            value = args[++i];
        }
        // "--scene --data-dir X": the value was left out, and the next option is not a value.
        if (value.starts_with("--")) {
            // Joined values are held to this too: "--scene=--x" is refused. A value with one dash,
            // such as "-5", gets through to its setter, which judges it.
            error.message = "option '" + flag + "' needs a value, not the option '";
            error.message += value + "'";
            return std::nullopt;
        }
        if (!it->second(value)) {
            error.message = "bad value '";
            error.message.append(value).append("' for option '").append(flag).append("'");
            // Only --seconds fills the hint, and a refusal returns at once, so a hint cannot end
            // up in another option's message.
            if (!hint.empty()) error.message += " (" + hint + ")";
            return std::nullopt;
        }
    }
    // Both set the length of the run, and the headless loop would let the frames win without a
    // word.
    if (o.seconds && o.frames) {
        error.message = "give either --seconds or --frames, not both";
        return std::nullopt;
    }
    // Converts frames to seconds: 3600 frames at 60 fps last 60 seconds. This has to wait until
    // after the loop because --fps may follow --frames. The rate is at least 1 by then, so the
    // division is sound.
    if (o.frames && static_cast<double>(*o.frames) / o.fps > engine::max_duration_seconds) {
        error.message = "--frames " + std::to_string(*o.frames) + " at " + std::to_string(o.fps) +
                        " fps runs longer than " +
                        std::to_string(static_cast<std::int64_t>(engine::max_duration_seconds)) + " seconds";
        return std::nullopt;
    }
    if (every_given && o.trace_poses.empty()) {
        error.message = "--trace-poses-every needs --trace-poses NAME,...";
        return std::nullopt;
    }
    // Without a trace file the pose lines would have nowhere to go.
    if (!o.trace_poses.empty() && o.trace_file.empty()) {
        error.message = "--trace-poses writes pose lines to the trace: give --trace FILE too";
        return std::nullopt;
    }
    // Reached only when every argument was accepted. --help and --version do not cut the parse
    // short, so a bad option beside them is still reported as an error.
    return o;
}

}  // namespace tapland
