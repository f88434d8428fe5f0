#include "engine/ui/text_layout.h"

#include <algorithm>
#include <limits>

#include "engine/graphics/painter.h"

namespace engine {

namespace {

// Each shrink step keeps this much of the size before.
constexpr float shrink_step = 0.92f;
// A label at least this part of its size reads better whole than broken onto more lines.
constexpr float unbroken_part = 0.75f;

bool is_space(char c) { return c == ' ' || c == '\t'; }
bool continues_code_point(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

class Wrapper {
public:
    Wrapper(std::string_view text, float width, float size, Painter& painter, std::vector<TextLine>& lines)
        : text_(text), width_(width), size_(size), painter_(painter), lines_(lines) {}

    // False when a word alone is wider than the box (and `break_words` is off).
    bool wrap(bool break_words) {
        lines_.clear();
        std::size_t start = 0;
        while (true) {
            const std::size_t end = std::min(text_.find('\n', start), text_.size());
            if (!wrap_paragraph(start, end, break_words)) return false;
            if (end == text_.size()) return true;
            start = end + 1;
        }
    }

private:
    float width_of(std::size_t begin, std::size_t end) const {
        return painter_.measure_text(text_.substr(begin, end - begin), size_).x;
    }

    bool wrap_paragraph(std::size_t begin, std::size_t end, bool break_words) {
        std::size_t line_begin = skip_spaces(begin, end);
        if (line_begin == end) {
            lines_.push_back({begin, begin});  // an empty line keeps its place
            return true;
        }
        std::size_t line_end = line_begin;  // end of the last word that fits on the line
        std::size_t at = line_begin;
        while (at < end) {
            std::size_t word_end = at;
            while (word_end < end && !is_space(text_[word_end])) ++word_end;
            if (width_of(line_begin, word_end) <= width_) {
                line_end = word_end;
            } else if (line_end > line_begin) {
                // The word starts the next line.
                lines_.push_back({line_begin, line_end});
                line_begin = at;
                line_end = at;
                continue;
            } else if (!break_words) {
                return false;
            } else {
                line_begin = break_word(line_begin, word_end);
                line_end = line_begin;
                at = line_begin;
                continue;
            }
            at = skip_spaces(word_end, end);
        }
        if (line_end > line_begin) lines_.push_back({line_begin, line_end});
        return true;
    }

    // Puts the longest piece of the word [begin, end) that fits on a line of its own (at least one
    // letter) and returns where the rest starts.
    std::size_t break_word(std::size_t begin, std::size_t end) {
        std::size_t cut = begin;
        std::size_t next = begin;
        do {
            ++next;
            while (next < end && continues_code_point(text_[next])) ++next;
            if (cut > begin && width_of(begin, next) > width_) break;
            cut = next;
        } while (next < end);
        lines_.push_back({begin, cut});
        return cut;
    }

    std::size_t skip_spaces(std::size_t at, std::size_t end) const {
        while (at < end && is_space(text_[at])) ++at;
        return at;
    }

    std::string_view text_;
    float width_;
    float size_;
    Painter& painter_;
    std::vector<TextLine>& lines_;
};

}  // namespace

void fit_text(std::string_view text, Vec2 box, float size_px, Painter& painter, TextLayout& out) {
    const auto fits_height = [&](float size) {
        return static_cast<float>(out.lines.size()) * size * text_line_spacing <= box.y;
    };
    if (box.x <= 0 || box.y <= 0) {
        // No room to fit into: the label's own lines at its own size.
        Wrapper(text, std::numeric_limits<float>::infinity(), size_px, painter, out.lines).wrap(true);
        out.size_px = size_px;
        return;
    }
    // A label a little too wide (a button's) shrinks a little rather than break onto more lines.
    const auto own_lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') + 1);
    for (float size = size_px; size >= size_px * unbroken_part; size *= shrink_step) {
        Wrapper wrapper(text, box.x, size, painter, out.lines);
        if (wrapper.wrap(false) && out.lines.size() == own_lines && fits_height(size)) {
            out.size_px = size;
            return;
        }
    }
    // Otherwise lines break between words, and the font shrinks until the block fits.
    const float smallest = size_px * text_smallest_part;
    float size = size_px;
    while (true) {
        Wrapper wrapper(text, box.x, size, painter, out.lines);
        const bool last_try = size * shrink_step < smallest;
        const bool words_fit = wrapper.wrap(last_try);
        if (last_try || (words_fit && fits_height(size))) break;
        size *= shrink_step;
    }
    out.size_px = size;
}

}  // namespace engine
