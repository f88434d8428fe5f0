#pragma once
// A line of mixed-direction text cut into runs of one direction each, in the order they are drawn from
// left to right, by the Unicode bidirectional algorithm (GNU FriBidi). HarfBuzz then shapes each run.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// A byte range of the logical (typed) text, drawn right to left when `right_to_left`.
struct TextRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool right_to_left = false;
};

// Reusable buffers, so laying out a line allocates only when it is longer than any before.
class BidiRuns {
public:
    // Runs of `utf8` from left to right; the paragraph takes the direction of its first strong letter.
    // Text without right-to-left letters is one left-to-right run. Malformed bytes count as neutral.
    const std::vector<TextRun>& split(std::string_view utf8);
    // Whether the last split line reads right to left as a paragraph.
    bool right_to_left_paragraph() const { return rtl_paragraph_; }

private:
    std::vector<std::uint32_t> code_points_;
    std::vector<std::size_t> starts_;  // byte offset of each code point, and the end
    std::vector<std::uint32_t> types_;
    std::vector<std::uint32_t> brackets_;
    std::vector<std::int8_t> levels_;
    std::vector<std::int32_t> order_;
    std::vector<TextRun> runs_;
    bool rtl_paragraph_ = false;
};

}  // namespace engine
