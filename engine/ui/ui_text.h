#pragma once
// A UTF-8 label drawn in its rect: aligned left, centre or right, centred vertically.

#include <string>

#include "engine/graphics/painter.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

// Line breaks start new lines; the block of lines is centred on the rect's middle.
class UiText : public Component {
public:
    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }
    // Reference pixels; the canvas scale applies.
    float font_size() const { return font_size_; }
    void set_font_size(float size) { font_size_ = size; }
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    TextAlign align() const { return align_; }
    void set_align(TextAlign align) { align_ = align; }

    void draw(Painter& painter, const Bounds2& rect, float scale) const;

private:
    std::string text_;
    float font_size_ = 32;
    Color color_{0, 0, 0, 1};
    TextAlign align_ = TextAlign::Center;
};

}  // namespace engine
