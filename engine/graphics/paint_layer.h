#pragma once
// Paint that stays: a fixed grid of pixels over an axis-aligned world rectangle centred on the object,
// into which discs and round-capped strokes are stamped. Its memory is fixed in its first frame
// (clear pages the system hands out as they are touched), so the first stroke costs what any other does
// and any amount of painting costs the same to keep and to draw (one picture). A stamp visits only the
// pixels near its shape, row by row, not its whole bounding box.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/painter.h"
#include "engine/graphics/stage_renderer.h"

namespace engine {

class PaintLayer : public StageRenderer {
public:
    // World size of the rectangle and pixels per world unit (each side is capped at 4096 pixels).
    Vec2 size{10, 6};
    float pixels_per_unit = 100;

    // Coverage is anti-aliased over one pixel; paint lays over what is there, as wet paint does.
    void stamp_disc(Vec2 world_center, float radius, Color color);
    void stamp_stroke(Vec2 from, Vec2 to, float width, Color color);
    // Every pixel clear again.
    void clear();

    // Stamps so far (discs and strokes).
    long stamps() const { return stamps_; }
    int pixel_width() const { return width_; }
    int pixel_height() const { return height_; }
    // The colour at a world point (clear outside or before any paint).
    Color color_at(Vec2 world) const;
    Bounds2 world_bounds() const override;
    void draw(Painter& painter, const ScreenMap& map) override;

protected:
    void on_enabled() override;
    void on_first_frame() override;

private:
    // Allocates the pixels once: in the first frame (or at a stamp before that).
    void ensure_pixels();
    // A pixel's reach in world units, with room for rounding: how far beyond the shape its ramp goes.
    float pixel_size() const;
    // `span(world_y, lo, hi)` narrows a row to the world x range the shape can touch there (false: none).
    template <class Coverage, class RowSpan>
    void stamp(Bounds2 box, Color color, Coverage coverage, RowSpan span);

    struct FreeDeleter {
        void operator()(std::uint8_t* p) const;
    };
    std::unique_ptr<std::uint8_t, FreeDeleter> rgba_;
    std::size_t bytes_ = 0;
    Vec2 allocated_size_;
    float allocated_ppu_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t id_ = 0;
    std::uint64_t generation_ = 0;
    std::array<int, 4> dirty_{};
    bool has_dirty_ = false;
    long stamps_ = 0;
    bool painted_ = false;  // stamped at least once
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace engine
