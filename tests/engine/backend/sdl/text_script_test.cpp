#include "engine/backend/sdl/text_script.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using engine::TextScript;

TEST(TextScriptTest, TheFirstDevanagariOrArabicLetterDecides) {
    struct Case {
        std::string text;
        TextScript script;
    };
    const Case cases[] = {
        {"", TextScript::Latin},
        {"Polski", TextScript::Latin},
        {"Русский", TextScript::Latin},  // Cyrillic draws with the main font
        {"हिन्दी", TextScript::Devanagari},
        {"العربية", TextScript::Arabic},
        {"ﻻ", TextScript::Arabic},  // a presentation form
        {"1: हिन्दी", TextScript::Devanagari},
        {"\xff\xfe broken", TextScript::Latin},
        {"cut \xe0\xa4", TextScript::Latin},  // a Devanagari letter cut short is not one
    };
    for (const Case& c : cases) EXPECT_EQ(engine::detect_script(c.text), c.script) << c.text;
}

}  // namespace
