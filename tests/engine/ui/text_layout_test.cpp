#include "engine/ui/text_layout.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/recording_painter.h"

namespace engine {
namespace {

// The recording painter measures every byte as half the size wide.
TEST(TextLayoutTest, WrapsBetweenWordsAndShrinksUntilTheBlockFits) {
    struct Case {
        const char* what;
        std::string text;
        Vec2 box;
        std::vector<std::string> lines;
        float size;
    };
    const float step = 0.92f;
    const Case cases[] = {
        {"a label that fits stays as it is", "Hello", {100, 40}, {"Hello"}, 20},
        {"a long line breaks between words", "one two three", {80, 100}, {"one two", "three"}, 20},
        {"spaces at a break are dropped", "one two   three", {80, 100}, {"one two", "three"}, 20},
        {"a short label shrinks a little rather than break",
         "More games",
         {90, 30},
         {"More games"},
         20 * std::pow(step, 2.0f)},
        {"line breaks stay", "a\nb c", {100, 100}, {"a", "b c"}, 20},
        {"an empty line keeps its place", "a\n\nb", {100, 100}, {"a", "", "b"}, 20},
        // Two lines of 24 px are too tall for 30 px: it shrinks until all of it fits on one line.
        {"too tall shrinks", "one two three", {80, 30}, {"one two three"}, 20 * std::pow(step, 6.0f)},
        // Even at the smallest size the word is wider than the box: it is broken between letters.
        {"a word wider than the box breaks",
         "abcdefghij",
         {20, 100},
         {"abcdef", "ghij"},
         20 * std::pow(step, 14.0f)},
        {"never inside a letter",
         "\xc4\x85\xc4\x85\xc4\x85",
         {5, 100},
         {"\xc4\x85", "\xc4\x85", "\xc4\x85"},
         20 * std::pow(step, 14.0f)},
        {"no box: the label's own lines", "one two\nthree", {0, 0}, {"one two", "three"}, 20},
    };
    RecordingPainter painter;
    TextLayout layout;
    for (const Case& c : cases) {
        fit_text(c.text, c.box, 20, painter, layout);
        std::vector<std::string> lines;
        for (const TextLine& l : layout.lines) lines.push_back(c.text.substr(l.begin, l.end - l.begin));
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_NEAR(layout.size_px, c.size, 1e-3) << c.what;
    }
}

}  // namespace
}  // namespace engine
