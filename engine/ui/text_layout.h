#pragma once
// Fitting a label into its box: a label a little too wide shrinks a little and stays whole; otherwise
// lines break between words (and at line breaks) and the font shrinks step by step until every line
// fits the width and the block fits the height.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Painter;

// Lines are one font size apart times this; the block's height is lines times size times this.
constexpr float text_line_spacing = 1.2f;
// The smallest size a label shrinks to, as a part of its own size; below it a word is broken.
constexpr float text_smallest_part = 0.3f;

struct TextLine {
    std::size_t begin = 0;  // byte range in the text
    std::size_t end = 0;
};

struct TextLayout {
    float size_px = 0;  // the size that fits (screen pixels)
    std::vector<TextLine> lines;
};

// Lays `text` out in a box of `box` screen pixels at `size_px` or smaller, measuring with `painter`.
// Reuses `out`'s storage.
void fit_text(std::string_view text, Vec2 box, float size_px, Painter& painter, TextLayout& out);

}  // namespace engine
