#include "engine/ui/ui_text.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

constexpr float line_spacing = 1.2f;
// From a line's middle down to its baseline, in font sizes (DejaVu Sans: ascent 0.93, descent 0.24).
constexpr float baseline_drop = 0.35f;

}  // namespace

void UiText::draw(Painter& painter, const Bounds2& rect, float scale) const {
    if (text_.empty() || color_.a <= 0 || font_size_ <= 0) return;
    TextStyle style{font_size_ * scale, color_, align_};
    std::string_view all = text_;
    auto lines = static_cast<float>(std::count(all.begin(), all.end(), '\n') + 1);
    float line_height = style.size_px * line_spacing;
    float x = align_ == TextAlign::Left    ? rect.min.x
              : align_ == TextAlign::Right ? rect.max.x
                                           : rect.center().x;
    float middle = rect.center().y + line_height * (lines - 1) * 0.5f;
    while (true) {
        std::size_t end = all.find('\n');
        std::string_view line = all.substr(0, end);
        if (!line.empty()) painter.draw_text(line, {x, middle - style.size_px * baseline_drop}, style);
        if (end == std::string_view::npos) break;
        all.remove_prefix(end + 1);
        middle -= line_height;
    }
}

}  // namespace engine
