#include "engine/ui/ui_text.h"

#include <string_view>

namespace engine {

namespace {

// From a line's middle down to its baseline, in font sizes (DejaVu Sans: ascent 0.93, descent 0.24).
constexpr float baseline_drop = 0.35f;
// The part of the rect's width a label may fill.
constexpr float usable_width = 0.9f;

}  // namespace

void UiText::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    laid_out_by_ = nullptr;
}

void UiText::set_font_size(float size) {
    font_size_ = size;
    laid_out_by_ = nullptr;
}

const TextLayout& UiText::layout(Painter& painter, const Bounds2& rect, float scale) const {
    const Vec2 box{rect.size().x * usable_width, rect.size().y};
    const float size = font_size_ * scale;
    // Painters measure with their own fonts, so a layout belongs to the painter that made it.
    if (laid_out_by_ != &painter || box != laid_out_box_ || size != laid_out_size_) {
        fit_text(text_, box, size, painter, layout_);
        laid_out_by_ = &painter;
        laid_out_box_ = box;
        laid_out_size_ = size;
    }
    return layout_;
}

void UiText::draw(Painter& painter, const Bounds2& rect, float scale) const {
    if (text_.empty() || color_.a <= 0 || font_size_ <= 0) return;
    const TextLayout& fitted = layout(painter, rect, scale);
    TextStyle style{fitted.size_px, color_, align_};
    const float line_height = style.size_px * text_line_spacing;
    const float x = align_ == TextAlign::Left    ? rect.min.x
                    : align_ == TextAlign::Right ? rect.max.x
                                                 : rect.center().x;
    const auto lines = static_cast<float>(fitted.lines.size());
    float middle = rect.center().y + line_height * (lines - 1) * 0.5f;
    const std::string_view all = text_;
    for (const TextLine& line : fitted.lines) {
        if (line.end > line.begin)
            painter.draw_text(all.substr(line.begin, line.end - line.begin),
                              {x, middle - style.size_px * baseline_drop}, style);
        middle -= line_height;
    }
}

}  // namespace engine
