/*
 * Checks how JSON text becomes an animator controller and how a faulty text is refused. The tests
 * go through the local parse(), which gives the text the file name "c.json" and the fallback name
 * "Fallback". The first three tests read back states, tracks, keys and events, and sample tracks
 * at chosen times. The last one walks a table of bad texts and compares the file, the JSON path
 * and a part of the message of the ContentError thrown. No engine runs here, so the tests share no
 * state and may run in any order.
 */
#include <gtest/gtest.h>

#include "engine/content/content_error.h"
#include "engine/graphics/animation_parser.h"

namespace {

// Without a check the sprite names are taken as written, which is why "a" and "b" below parse with
// no catalogue behind them.
engine::AnimatorController parse(const std::string& text, const engine::SpriteCheck& sprites = {}) {
    // Malformed JSON throws the library's own exception here, before parse_controller sees it, so
    // texts given to this helper must be well-formed and may be wrong in content alone.
    return engine::parse_controller(nlohmann::json::parse(text), "c.json", "Fallback", sprites);
}

TEST(AnimatorParse, ReadsStatesTracksAndKeys) {
    // B is the default though it is listed second, and it names A as its next. Both names have to
    // come back as positions in the list: A is 0 and B is 1.
    engine::AnimatorController c = parse(R"({"defaultState": "B", "states": [
        {"name": "A", "loop": true},
        {"name": "B", "next": "A", "tracks": [
            {"property": "scale", "keys": [[0, [2, 3]], [0.25, [1, 1, 1]]]},
            {"path": "Tail", "property": "color", "keys": [[0, [1, 0, 0]], [0.75, "#00ff00"]]},
            {"property": "color", "keys": [[0, "#ff000080"]]}]}]})");
    // The text has no "name", so the name handed in beside it is used.
    EXPECT_EQ(c.name, "Fallback");
    EXPECT_EQ(c.default_index, 1);
    const engine::AnimatorState& b = c.states[1];
    EXPECT_EQ(b.next_index, 0);
    // The last key is sought over all tracks of the state: they end at 0.25, 0.75 and 0, so the
    // second track decides.
    EXPECT_FLOAT_EQ(b.length, 0.75f);                     // no "length": the last key
    EXPECT_FLOAT_EQ(b.tracks[0].keys[0].value[2], 1.0f);  // a missing z of a scale is 1
    // Whether a colour track has alpha is kept per track. This one mixes an array of three numbers
    // with a six-digit hex string, which is allowed because neither gives an alpha.
    EXPECT_FALSE(b.tracks[1].color_has_alpha);
    EXPECT_TRUE(b.tracks[2].color_has_alpha);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(b.tracks[2].keys[0].value[3], 128 / 255.0f, 1e-6);
    // With no tracks, events or "length" a state is 0 long, even when it loops.
    EXPECT_EQ(c.states[0].length, 0.0f);
}

TEST(AnimatorParse, ReadsEventsInTimeOrderAndCountsThemInTheLength) {
    engine::AnimatorController c = parse(R"({"states": [{"name": "A", "tracks": [
        {"property": "alpha", "keys": [[0, 0], [0.5, 1]]}], "events": [
        {"time": 0.8, "component": "Splash", "action": "Out"},
        {"time": 0.2, "target": "Canvas/Logo", "component": "Splash", "action": "Tint",
         "argument": "#ff0000"},
        {"time": 0.2, "component": "Splash", "action": "Second"}]}]})");
    const engine::AnimatorState& a = c.states[0];
    // The only track ends at 0.5, the last event comes at 0.8, and the later of the two counts.
    EXPECT_FLOAT_EQ(a.length, 0.8f);  // no "length": the last key or event
    // The checks below index up to 2, so a wrong count has to stop the test here.
    ASSERT_EQ(a.events.size(), 3u);
    // Written as Out (0.8), Tint (0.2), Second (0.2), the events come back as Tint, Second, Out.
    // The sort must be stable, or the two at 0.2 could change places.
    EXPECT_EQ(a.events[0].action, "Tint");  // equal times keep their written order
    EXPECT_EQ(a.events[0].target, "Canvas/Logo");
    EXPECT_EQ(a.events[0].argument, "#ff0000");
    EXPECT_EQ(a.events[1].action, "Second");
    EXPECT_EQ(a.events[1].target, "");
    EXPECT_EQ(a.events[2].action, "Out");
}

TEST(AnimatorParse, SamplesHoldOutsideTheKeysAndStepAtThem) {
    engine::AnimatorController c = parse(R"({"states": [{"name": "A", "tracks": [
        {"property": "alpha", "keys": [[0.2, 0], [0.4, 1], [0.4, 0.5], [1, 0]]},
        {"property": "sprite", "keys": [[0.2, "a"], [0.5, "b"]]}]}]})");
    const engine::AnimationTrack& alpha = c.states[0].tracks[0];
    // Time 0 lies before the first key at 0.2, whose value holds backwards.
    EXPECT_FLOAT_EQ(alpha.sample(0)[0], 0.0f);
    // Halfway between the keys at 0.2 and 0.4, so halfway from 0 to 1.
    EXPECT_FLOAT_EQ(alpha.sample(0.3f)[0], 0.5f);
    // Of the pair the later key wins: 0.5, not the 1 that the ramp was heading for.
    EXPECT_FLOAT_EQ(alpha.sample(0.4f)[0], 0.5f);  // two keys at one time: a jump
    // Halfway from 0.4 to 1, counted from the second key of the pair: 0.5 falls to 0, giving 0.25.
    EXPECT_FLOAT_EQ(alpha.sample(0.7f)[0], 0.25f);
    EXPECT_FLOAT_EQ(alpha.sample(5)[0], 0.0f);
    // Sprites cannot be blended, so step() returns a whole key: the last one at or before the
    // time, or the first key when the time lies before it. Hence 0.49 still gives "a" and exactly
    // 0.5 gives "b".
    const engine::AnimationTrack& sprite = c.states[0].tracks[1];
    EXPECT_EQ(sprite.step(0).sprite, "a");
    EXPECT_EQ(sprite.step(0.49f).sprite, "a");
    EXPECT_EQ(sprite.step(0.5f).sprite, "b");
}

struct BadCase {
    const char* json;
    // A JSON pointer into the text, counting from 0: "/states/1/name" is the name of the second
    // state. For a missing key it ends in the key that should have been there.
    const char* path;
    const char* problem;  // part of the message
};

TEST(AnimatorParse, FaultsNameTheirPlace) {
    // Several rows mark the edge of a rule. Times may repeat but not decrease, so 0.5 then 0.2
    // fails at the second key. An event at 0.6 fails against a written length of 0.5, while a
    // state without "length" stretches to its last event. A cycle is reported at the first state
    // in it, and a mix of colours with and without alpha at the key that differs from the first.
    const BadCase cases[] = {
        {R"([])", "", "expected an object"},
        {R"({"states": []})", "/states", "at least one state"},
        {R"({"name": "X"})", "/states", "missing"},
        {R"({"states": [{"name": "A"}], "speed": 2})", "/speed", "unknown key"},
        {R"({"defaultState": "Z", "states": [{"name": "A"}]})", "/defaultState", "unknown state \"Z\""},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name", "defined twice"},
        {R"({"states": [{"loop": true}]})", "/states/0/name", "missing"},
        {R"({"states": [{"name": "A", "loop": 1}]})", "/states/0/loop", "expected a boolean"},
        {R"({"states": [{"name": "A", "length": -1}]})", "/states/0/length", "negative"},
        // Past what the clock can count: once undefined behaviour, now a plain fault.
        {R"({"states": [{"name": "A", "length": 9.5e12}]})", "/states/0/length", "at most 10000000 seconds"},
        {R"({"states": [{"name": "A", "length": 1e300}]})", "/states/0/length", "too large"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [[1e13, 1]]}]}]})",
         "/states/0/tracks/0/keys/0/0", "at most 10000000 seconds"},
        {R"({"states": [{"name": "A", "loop": true, "next": "A"}]})", "/states/0/next", "looping"},
        {R"({"states": [{"name": "A", "next": "B"}, {"name": "B", "next": "A"}]})", "/states/0/next",
         "cycle"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "size", "keys": [[0, 1]]}]}]})",
         "/states/0/tracks/0/property", "unknown property \"size\""},
        {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": []}]}]})",
         "/states/0/tracks/0/keys", "at least one key"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [[0]]}]}]})",
         "/states/0/tracks/0/keys/0", "expected a key [time, value]"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]}]})",
         "/states/0/tracks/0/keys/1/0", "must not decrease"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [[-1, 1]]}]}]})",
         "/states/0/tracks/0/keys/0/0", "negative"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "position", "keys": [[0, [1]]]}]}]})",
         "/states/0/tracks/0/keys/0/1", ""},
        {R"({"states": [{"name": "A", "tracks": [{"property": "color", "keys": [[0, "#ff00"]]}]}]})",
         "/states/0/tracks/0/keys/0/1", "expected a colour"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "color",
             "keys": [[0, "#ff0000"], [1, "#ff000000"]]}]}]})",
         "/states/0/tracks/0/keys/1/1", "all give an alpha or none"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "active", "keys": [[0, 1]]}]}]})",
         "/states/0/tracks/0/keys/0/1", "expected a boolean"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "sprite", "keys": [[0, "ghost"]]}]}]})",
         "/states/0/tracks/0/keys/0/1", "unknown sprite 'ghost'"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "relative": true,
             "keys": [[0, 1]]}]}]})",
         "/states/0/tracks/0/relative", "only position, scale and rotation"},
        {R"({"states": [{"name": "A", "tracks": [{"path": "Leg", "property": "scale", "relative": true,
             "keys": [[0, [1, 1]]]}]}]})",
         "/states/0/tracks/0/relative", "own object"},
        {R"({"states": [{"name": "A", "events": {}}]})", "/states/0/events", "expected an array"},
        {R"({"states": [{"name": "A", "events": [{"component": "C", "action": "Go"}]}]})",
         "/states/0/events/0/time", "missing"},
        {R"({"states": [{"name": "A", "events": [{"time": -0.1, "component": "C", "action": "Go"}]}]})",
         "/states/0/events/0/time", "negative"},
        {R"({"states": [{"name": "A", "events": [{"time": 0, "action": "Go"}]}]})",
         "/states/0/events/0/component", "missing"},
        {R"({"states": [{"name": "A", "events": [{"time": 0, "component": "C", "action": ""}]}]})",
         "/states/0/events/0/action", "must not be empty"},
        {R"({"states": [{"name": "A", "events": [{"time": 0, "component": "C", "action": "Go",
             "argument": 3}]}]})",
         "/states/0/events/0/argument", "expected a string"},
        {R"({"states": [{"name": "A", "events": [{"time": 0, "component": "C", "action": "Go",
             "when": 1}]}]})",
         "/states/0/events/0/when", "unknown key"},
        {R"({"states": [{"name": "A", "length": 0.5, "events": [{"time": 0.6, "component": "C",
             "action": "Go"}]}]})",
         "/states/0/events/0/time", "past the state's length"},
    };
    // Knows one sprite, so the row with "ghost" fails for its name and not for its form.
    auto only_cow = [](std::string_view name) { return name == "cow"; };
    for (const BadCase& c : cases) {
        // All rows fail at the same source lines, so the text in the trace is what tells which row
        // it was.
        SCOPED_TRACE(c.json);
        try {
            parse(c.json, only_cow);
            // Reached when nothing was thrown. It records the failure and lets the loop go on to
            // the next row.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file, "c.json");
            // The path must match exactly, while the message need only contain the fragment, so
            // its wording may change around it.
            EXPECT_EQ(e.json_path, c.path);
            EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.problem;
        }
    }
}

}  // namespace
