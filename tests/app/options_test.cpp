#include "app/options.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, ParsesTheHeadlessFlags) {
    tapland::OptionsError error;
    auto o = tapland::parse_options(
        {"--headless", "--scene", "Sandbox",        "--frames",   "30",        "--fps=30",     "--size",
         "640x480",    "--input", "in.txt",         "--trace",    "out.jsonl", "--data-dir",   "d",
         "--seed",     "42",      "--list-objects", "--language", "Polish",    "--fullscreen", "--screenshot",
         "s.png"},
        error);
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
}

TEST(Options, RejectsWhatItCannotUseWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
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
    };
    for (const auto& c : cases) {
        tapland::OptionsError error;
        EXPECT_FALSE(tapland::parse_options(c.args, error)) << c.args[0];
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

}  // namespace
