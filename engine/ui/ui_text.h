#pragma once
// A UTF-8 label drawn in its rect: aligned left, centre or right, centred vertically, fitted to the rect.

#include <string>

#include "engine/graphics/painter.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/ui/text_layout.h"

namespace engine {

// Line breaks start new lines; longer lines break between words, and the font shrinks until the block
// fits the rect with a tenth of its width to spare (a centred label keeps half of it clear at each side).
// The block is centred on the rect's middle.
class UiText : public Component {
public:
    const std::string& text() const { return text_; }
    void set_text(std::string text);
    // Reference pixels; the canvas scale applies. The drawn size may be smaller, to fit.
    float font_size() const { return font_size_; }
    void set_font_size(float size);
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    TextAlign align() const { return align_; }
    void set_align(TextAlign align) { align_ = align; }

    void draw(Painter& painter, const Bounds2& rect, float scale) const;
    // The lines and size it draws with in `rect`; laid out again only when something changed.
    const TextLayout& layout(Painter& painter, const Bounds2& rect, float scale) const;

private:
    std::string text_;
    float font_size_ = 32;
    Color color_{0, 0, 0, 1};
    TextAlign align_ = TextAlign::Center;

    // What the layout was made for.
    mutable TextLayout layout_;
    mutable const Painter* laid_out_by_ = nullptr;
    mutable Vec2 laid_out_box_{-1, -1};
    mutable float laid_out_size_ = -1;
};

}  // namespace engine
