#include "engine/backend/sdl/bidi_runs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Runs as "text>" (left to right) or "text<" (right to left), left to right on the screen.
std::vector<std::string> drawn(engine::BidiRuns& bidi, const std::string& text) {
    std::vector<std::string> out;
    for (const engine::TextRun& run : bidi.split(text))
        out.push_back(text.substr(run.begin, run.end - run.begin) + (run.right_to_left ? "<" : ">"));
    return out;
}

TEST(BidiRunsTest, SplitsMixedLinesIntoRunsInDrawingOrder) {
    struct Case {
        std::string text;
        std::vector<std::string> runs;
        bool rtl_paragraph;
    };
    const Case cases[] = {
        {"Tapland", {"Tapland>"}, false},
        {"", {}, false},
        {"مزيد من الألعاب", {"مزيد من الألعاب<"}, true},
        // A Latin name in an Arabic sentence keeps its own order, and stands where the sentence puts it:
        // the Arabic after it (in reading order) is drawn to its left. Spaces go with the Arabic.
        {"العب Tapland الآن", {" الآن<", "Tapland>", "العب <"}, true},
        {"Play العب now", {"Play >", "العب<", " now>"}, false},
        // Numbers read left to right inside Arabic.
        {"العدد ٣٤", {"٣٤>", "العدد <"}, true},
        {"هل تستمتع بـ Tapland؟", {"؟<", "Tapland>", "هل تستمتع بـ <"}, true},
        {"\xff broken", {"\xff broken>"}, false},
    };
    engine::BidiRuns bidi;
    for (const Case& c : cases) {
        EXPECT_EQ(drawn(bidi, c.text), c.runs) << c.text;
        EXPECT_EQ(bidi.right_to_left_paragraph(), c.rtl_paragraph) << c.text;
    }
}

}  // namespace
