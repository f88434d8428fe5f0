/*
 * Splits one line into byte ranges in drawing order, each with a single direction. Decoding
 * records where every code point starts, FriBidi works on code point indices, and the starts turn
 * its answer back into bytes. When FriBidi fails, the whole line becomes one run. The result
 * refers to a member, so the next call overwrites it.
 */
#include "engine/backend/sdl/bidi_runs.h"

#include <algorithm>
#include <numeric>

#include <fribidi.h>

#include "engine/backend/sdl/utf8.h"

namespace engine {

const std::vector<TextRun>& BidiRuns::split(std::string_view utf8) {
    runs_.clear();
    rtl_paragraph_ = false;
    code_points_.clear();
    starts_.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        starts_.push_back(i);
        code_points_.push_back(next_code_point(utf8, i));
    }
    // The extra entry lets starts_[i + 1] end the last code point's range like any other.
    starts_.push_back(utf8.size());
    const auto count = static_cast<FriBidiStrIndex>(code_points_.size());
    if (count == 0) return runs_;

    types_.resize(code_points_.size());
    fribidi_get_bidi_types(code_points_.data(), count, types_.data());
    const bool any_rtl = std::any_of(types_.begin(), types_.begin() + count, [](std::uint32_t t) {
        return FRIBIDI_IS_RTL(t) || FRIBIDI_IS_ARABIC(t);
    });
    if (!any_rtl) {
        // The common case, and a paragraph without right-to-left letters reads left to right.
        runs_.push_back({0, utf8.size(), false});
        return runs_;
    }
    brackets_.resize(code_points_.size());
    fribidi_get_bracket_types(code_points_.data(), count, types_.data(), brackets_.data());
    levels_.resize(code_points_.size());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types_.data(), brackets_.data(), count, &direction,
                                            levels_.data()) == 0) {
        runs_.push_back({0, utf8.size(), false});
        return runs_;
    }
    rtl_paragraph_ = FRIBIDI_IS_RTL(direction);
    order_.resize(code_points_.size());
    // FriBidi permutes this identity map, so order_[v] becomes the text index of the code point
    // drawn at place v.
    std::iota(order_.begin(), order_.end(), 0);
    // No mark reordering: HarfBuzz keeps marks on their letters inside each run.
    if (fribidi_reorder_line(0, types_.data(), count, 0, direction, levels_.data(), nullptr, order_.data()) ==
        0) {
        runs_.push_back({0, utf8.size(), rtl_paragraph_});
        return runs_;
    }
    // Neighbours in drawing order that are also neighbours in the text, at one level, make one run.
    std::int32_t first = order_[0];
    std::int32_t last = first;
    auto close = [&] {
        const std::int32_t lo = std::min(first, last);
        const std::int32_t hi = std::max(first, last);
        runs_.push_back({starts_[static_cast<std::size_t>(lo)], starts_[static_cast<std::size_t>(hi) + 1],
                         (levels_[static_cast<std::size_t>(first)] & 1) != 0});
    };
    for (FriBidiStrIndex v = 1; v < count; ++v) {
        const std::int32_t at = order_[static_cast<std::size_t>(v)];
        const auto level = levels_[static_cast<std::size_t>(at)];
        const bool rtl = (level & 1) != 0;
        // Right-to-left runs are met from their last letter back. For "ab" and two Hebrew letters
        // the levels are 0 0 1 1 and the order is 0 1 3 2: index 3 changes level and opens a run,
        // 2 joins it, giving bytes 0 to 2 and 2 to 6.
        const bool joins = level == levels_[static_cast<std::size_t>(last)] && at == last + (rtl ? -1 : 1);
        if (!joins) {
            close();
            first = at;
        }
        last = at;
    }
    close();
    return runs_;
}

}  // namespace engine
