/*
 * Feeds argument lists to the command-line parser and checks both outcomes: a filled options
 * object, or an empty result with a message in the error object passed in. The accepting tests
 * read the parsed fields back, including some that were not given, which pins down their defaults.
 * The rejecting test walks a table of bad command lines. The help text is checked as well, against
 * a list of flags. Nothing here starts the game or opens the files named in the arguments.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, ParsesTheHeadlessFlags) {
    tapland::OptionsError error;
    // Both spellings of a value are mixed on purpose: "--fps=30" carries it after the equals sign,
    // while "--frames" takes the next argument.
    auto o = tapland::parse_options(
        {"--headless", "--scene", "Sandbox",        "--frames",   "30",        "--fps=30",     "--size",
         "640x480",    "--input", "in.txt",         "--trace",    "out.jsonl", "--data-dir",   "d",
         "--seed",     "42",      "--list-objects", "--language", "Polish",    "--fullscreen", "--screenshot",
         "s.png"},
        error);
    // Stops the test here on a failed parse, because the lines below dereference the result.
    ASSERT_TRUE(o) << error.message;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "Sandbox");
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->fps, 30);
    EXPECT_EQ(o->size, (engine::Vec2{640, 480}));
    EXPECT_EQ(o->input_file, "in.txt");
    EXPECT_EQ(o->trace_file, "out.jsonl");
    EXPECT_EQ(o->data_dir, "d");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_TRUE(o->list_objects);
    EXPECT_EQ(o->language, "Polish");
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->screenshot_file, "s.png");
    // Options that were not given keep their defaults: no statistics and no traced objects.
    EXPECT_FALSE(o->stats);
    EXPECT_TRUE(o->trace_poses.empty());
}

TEST(Options, ParsesTheTraceAndStatsFlags) {
    tapland::OptionsError error;
    auto o = tapland::parse_options({"--trace", "t.jsonl", "--trace-poses", "horse,Main Camera,Canvas/Toggle",
                                     "--trace-poses-every=6", "--stats"},
                                    error);
    ASSERT_TRUE(o) << error.message;
    // The list is split at commas only, so the space in "Main Camera" and the slash in
    // "Canvas/Toggle" stay inside their names.
    EXPECT_EQ(o->trace_poses, (std::vector<std::string>{"horse", "Main Camera", "Canvas/Toggle"}));
    EXPECT_EQ(o->trace_poses_every, 6);
    EXPECT_TRUE(o->stats);
    EXPECT_FALSE(o->screenshot_without_ui);
    auto picture = tapland::parse_options({"--screenshot", "tile.png", "--no-ui"}, error);
    ASSERT_TRUE(picture) << error.message;
    EXPECT_TRUE(picture->screenshot_without_ui);
    EXPECT_FALSE(tapland::parse_options({"--no-ui=yes"}, error));
    auto every_frame = tapland::parse_options({"--trace", "t.jsonl", "--trace-poses", "horse"}, error);
    ASSERT_TRUE(every_frame) << error.message;
    // Without --trace-poses-every the interval is 1.
    EXPECT_EQ(every_frame->trace_poses_every, 1);
}

TEST(Options, HelpAndVersionAreFlags) {
    tapland::OptionsError error;
    auto o = tapland::parse_options({"--version"}, error);
    ASSERT_TRUE(o) << error.message;
    EXPECT_TRUE(o->version);
    EXPECT_FALSE(o->help);
    EXPECT_FALSE(tapland::parse_options({"--version=2"}, error));
    // Every option the parser takes has its line in the help.
    const std::string help = tapland::usage_text();
    // The leading newline and two spaces make the flag open a line of its own in the help; a
    // mention inside another option's description does not count.
    for (const char* flag : {"--headless",  "--scene",        "--seconds",       "--frames", "--fps",
                             "--size",      "--fullscreen",   "--input",         "--trace",  "--screenshot",
                             "--no-ui",     "--list-objects", "--data-dir",      "--seed",   "--language",
                             "--lock-task", "--ads",          "--remote-config", "--help",   "--version"})
        EXPECT_NE(help.find(std::string("\n  ") + flag), std::string::npos) << flag;
}

TEST(Options, RejectsWhatItCannotUseWithAClearMessage) {
    // The message is a fragment to look for, not the full text. The arguments must not be empty,
    // since the first one labels a failure.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Covers unknown flags, missing or unusable values, values given to plain flags, and options
    // that clash or need one another. An option name is refused as a value in both spellings, as
    // in "--scene --data-dir" and "--input=--trace". The huge frame count still fits a signed
    // 64-bit integer, so the complaint is about the length of the run, not a bad number.
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--fps"}, "option '--fps' needs a value"},
        {{"--fps", "0"}, "bad value '0' for option '--fps'"},
        {{"--size", "12x"}, "bad value '12x' for option '--size'"},
        {{"--seconds", "-1"}, "bad value '-1'"},
        {{"--seconds", "1", "--frames", "2"}, "either --seconds or --frames"},
        {{"--seed", "abc"}, "bad value 'abc' for option '--seed'"},
        {{"--headless=yes"}, "takes no value"},
        {{"--language", "Klingon"}, "bad value 'Klingon' for option '--language'"},
        {{"--lock-task", "maybe"}, "bad value 'maybe' for option '--lock-task'"},
        {{"--seconds", "1e308"}, "bad value '1e308' for option '--seconds' (at most 10000000)"},
        {{"--frames", "9000000000000000000"}, "runs longer than 10000000 seconds"},
        {{"--scene", "--data-dir", "X"}, "option '--scene' needs a value, not the option '--data-dir'"},
        {{"--input=--trace"}, "option '--input' needs a value, not the option '--trace'"},
        {{"--trace", "t", "--trace-poses", "a,,b"}, "bad value 'a,,b' for option '--trace-poses'"},
        {{"--trace", "t", "--trace-poses", "a", "--trace-poses-every", "0"}, "bad value '0'"},
        {{"--trace", "t", "--trace-poses-every", "3"}, "--trace-poses-every needs --trace-poses"},
        {{"--trace-poses", "horse"}, "give --trace FILE too"},
        {{"--stats=1"}, "takes no value"},
    };
    for (const auto& c : cases) {
        // A fresh error for each case, so a message left by an earlier one cannot satisfy the
        // check.
        tapland::OptionsError error;
        EXPECT_FALSE(tapland::parse_options(c.args, error)) << c.args[0];
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

}  // namespace
