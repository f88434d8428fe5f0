/*
 * Keeps an RGBA bitmap for a rectangle of the world and blends discs and strokes into it. Both
 * shapes go through stamp(), which learns the distance to the edge from one callback and the reach
 * on a pixel row from another. Stamps gather the touched area in one dirty rectangle, which draw()
 * passes on with a generation number. The bitmap is allocated on demand and keeps its pixel size
 * once stamped. Row 0 is the top, while world y grows upward.
 */
#include "engine/graphics/paint_layer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/graphics/screen_map.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

// Starts at 1 because an id of 0 marks a layer that has none yet.
std::atomic<std::uint64_t> next_layer_id{1};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Projects p onto the line and clamps to the segment, so past an end the distance is to the end
// point, which rounds a stroke's ends. When a equals b, t is 0 and a dot results.
float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = len2 > 0 ? clamp01(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2) : 0.0f;
    const Vec2 closest{a.x + ab.x * t, a.y + ab.y * t};
    return (p - closest).length();
}

}  // namespace

// Pairs with the calloc in ensure_pixels(); delete[] must not be used on that memory.
void PaintLayer::FreeDeleter::operator()(std::uint8_t* p) const { std::free(p); }

void PaintLayer::on_enabled() {
    StageRenderer::on_enabled();
    if (id_ == 0) id_ = next_layer_id++;
}

// Ready before the first stroke, at the size the content (or code before this frame) gave it.
void PaintLayer::on_first_frame() { ensure_pixels(); }

void PaintLayer::ensure_pixels() {
    // A size set after enabling, before any paint, still counts.
    const bool resized =
        size.x != allocated_size_.x || size.y != allocated_size_.y || pixels_per_unit != allocated_ppu_;
    // Once stamped, the pixels stay even if the size changes, and the picture stretches over the
    // new rectangle; allocating again would lose the paint.
    if (rgba_ && (painted_ || !resized)) return;
    allocated_size_ = size;
    allocated_ppu_ = pixels_per_unit;
    const float ppu = std::max(pixels_per_unit, 1.0f);
    // Rounded up and held to 1..4096: 2.5 by 1 units at 100 pixels per unit give 250 by 100
    // pixels, or 100000 bytes.
    width_ = std::clamp(static_cast<int>(std::ceil(std::max(size.x, 0.01f) * ppu)), 1, 4096);
    height_ = std::clamp(static_cast<int>(std::ceil(std::max(size.y, 0.01f) * ppu)), 1, 4096);
    bytes_ = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    // calloc: a large block comes as clear pages, made only when first touched; no zeroing pass.
    rgba_.reset(static_cast<std::uint8_t*>(std::calloc(bytes_, 1)));
    if (!rgba_) throw std::bad_alloc();
}

Bounds2 PaintLayer::world_bounds() const {
    const Vec3 c = transform().position();
    return {{c.x - size.x * 0.5f, c.y - size.y * 0.5f}, {c.x + size.x * 0.5f, c.y + size.y * 0.5f}};
}

// coverage(p) is the signed world distance to the shape's edge, positive inside. span(wy, lo, hi)
// gives the x range worth testing on a row, or false when the shape misses it.
template <class Coverage, class RowSpan>
void PaintLayer::stamp(Bounds2 box, Color color, Coverage coverage, RowSpan span) {
    ensure_pixels();
    ++stamps_;
    painted_ = true;
    const Bounds2 area = world_bounds();
    const float px_w = size.x / static_cast<float>(width_);
    const float px_h = size.y / static_cast<float>(height_);
    const int x0 = std::max(0, static_cast<int>(std::floor((box.min.x - area.min.x) / px_w)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil((box.max.x - area.min.x) / px_w)) + 1);
    // Rows count down from the top, so the box's upper edge gives the first row. The extra pixel
    // leaves room for the edge ramp.
    const int y0 = std::max(0, static_cast<int>(std::floor((area.max.y - box.max.y) / px_h)) - 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil((area.max.y - box.min.y) / px_h)) + 1);
    // A stamp that misses the layer leaves the dirty rectangle as it was.
    if (x0 > x1 || y0 > y1) return;
    const float pixel = std::min(px_w, px_h);
    for (int y = y0; y <= y1; ++y) {
        const float wy = area.max.y - (static_cast<float>(y) + 0.5f) * px_h;
        // The shape's reach on this row, one pixel wider each side for the edge ramp.
        float lo = 0, hi = 0;
        if (!span(wy, lo, hi)) continue;
        const int row_x0 = std::max(x0, static_cast<int>(std::floor((lo - area.min.x) / px_w)) - 1);
        const int row_x1 = std::min(x1, static_cast<int>(std::ceil((hi - area.min.x) / px_w)) + 1);
        for (int x = row_x0; x <= row_x1; ++x) {
            // Pixel centres are tested. With pixels 0.01 wide, a centre right on the edge gets
            // half the alpha, one 0.005 inside all of it and one 0.005 outside none.
            const Vec2 world{area.min.x + (static_cast<float>(x) + 0.5f) * px_w, wy};
            // How far inside the shape's edge, in pixels: a one-pixel ramp keeps the edge smooth.
            const float a = clamp01(coverage(world) / pixel + 0.5f) * color.a;
            if (a <= 0) continue;
            std::uint8_t* p = rgba_.get() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                             static_cast<std::size_t>(x)) *
                                                4;
            const float da = static_cast<float>(p[3]) / 255.0f;
            // Source-over on colours that are not premultiplied, hence the division by out_a,
            // which is above 0 because a is. Half-opaque red over opaque black gives 127.5, stored
            // as 128; over a clear pixel the paint keeps its full colour.
            const float out_a = a + da * (1 - a);
            auto mix = [&](std::uint8_t dst, float src) {
                const float d = static_cast<float>(dst) / 255.0f;
                return static_cast<std::uint8_t>(
                    std::lround(clamp01((src * a + d * da * (1 - a)) / out_a) * 255));
            };
            p[0] = mix(p[0], color.r);
            p[1] = mix(p[1], color.g);
            p[2] = mix(p[2], color.b);
            p[3] = static_cast<std::uint8_t>(std::lround(out_a * 255));
        }
    }
    if (!has_dirty_) {
        dirty_ = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        has_dirty_ = true;
    } else {
        // Far edges are taken before x and y move. {10, 10, 5, 5} joined with columns 12 to 20 and
        // rows 8 to 11 has far edges 21 and 15, giving {10, 8, 11, 7}.
        const int dx1 = std::max(dirty_[0] + dirty_[2], x1 + 1);
        const int dy1 = std::max(dirty_[1] + dirty_[3], y1 + 1);
        dirty_[0] = std::min(dirty_[0], x0);
        dirty_[1] = std::min(dirty_[1], y0);
        dirty_[2] = dx1 - dirty_[0];
        dirty_[3] = dy1 - dirty_[1];
    }
}

void PaintLayer::stamp_disc(Vec2 world_center, float radius, Color color) {
    const Bounds2 box{{world_center.x - radius, world_center.y - radius},
                      {world_center.x + radius, world_center.y + radius}};
    const float reach = radius + pixel_size();
    stamp(
        box, color, [&](Vec2 p) { return radius - (p - world_center).length(); },
        [&](float wy, float& lo, float& hi) {
            const float dy = wy - world_center.y;
            if (std::abs(dy) > reach) return false;
            // Half the chord on this row: reach 5 and a row 3 away give sqrt(25 - 9) = 4. The
            // check above keeps the root's argument from going negative.
            const float half = std::sqrt(reach * reach - dy * dy);
            lo = world_center.x - half;
            hi = world_center.x + half;
            return true;
        });
}

void PaintLayer::stamp_stroke(Vec2 from, Vec2 to, float width, Color color) {
    const float r = width * 0.5f;
    const Bounds2 box{{std::min(from.x, to.x) - r, std::min(from.y, to.y) - r},
                      {std::max(from.x, to.x) + r, std::max(from.y, to.y) + r}};
    const float reach = r + pixel_size();
    stamp(
        box, color, [&](Vec2 p) { return r - segment_distance(p, from, to); },
        [&](float wy, float& lo, float& hi) {
            // The part of the segment within `reach` of the row, widened by `reach` each side.
            const float dy = to.y - from.y;
            float t0 = 0, t1 = 1;
            if (std::abs(dy) > 1e-6f) {
                // From (0, 0) to (10, 10) with reach 1, a row at 5 gives t from 0.4 to 0.6, so x
                // from 4 to 6 and a span of 3 to 7. A downward stroke yields them reversed, hence
                // the swap.
                t0 = (wy - reach - from.y) / dy;
                t1 = (wy + reach - from.y) / dy;
                if (t0 > t1) std::swap(t0, t1);
                t0 = std::max(t0, 0.0f);
                t1 = std::min(t1, 1.0f);
                if (t0 > t1) return false;
            } else if (std::abs(wy - from.y) > reach) {
                return false;
            }
            const float xa = from.x + (to.x - from.x) * t0;
            const float xb = from.x + (to.x - from.x) * t1;
            lo = std::min(xa, xb) - reach;
            hi = std::max(xa, xb) + reach;
            return true;
        });
}

float PaintLayer::pixel_size() const {
    const float px_w = size.x / static_cast<float>(std::max(width_, 1));
    const float px_h = size.y / static_cast<float>(std::max(height_, 1));
    // The margin must exceed the half pixel by which the ramp spills over the edge, or the row
    // span would cut it off.
    return 1.5f * std::max(px_w, px_h);
}

void PaintLayer::clear() {
    if (!rgba_) return;
    std::fill(rgba_.get(), rgba_.get() + bytes_, std::uint8_t{0});
    // All of it is dirty, so the next draw passes on the erased pixels too.
    dirty_ = {0, 0, width_, height_};
    has_dirty_ = true;
}

Color PaintLayer::color_at(Vec2 world) const {
    if (!rgba_) return Color::clear();
    const Bounds2 area = world_bounds();
    if (!area.contains(world)) return Color::clear();
    // A point on the right edge would land one past the end: in a bitmap 200 wide it gives column
    // 200, held to 199.
    const int x =
        std::min(width_ - 1, static_cast<int>((world.x - area.min.x) / size.x * static_cast<float>(width_)));
    const int y = std::min(height_ - 1,
                           static_cast<int>((area.max.y - world.y) / size.y * static_cast<float>(height_)));
    const std::uint8_t* p =
        rgba_.get() +
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void PaintLayer::draw(Painter& painter, const ScreenMap& map) {
    // Nothing to show before the first paint.
    if (!rgba_ || !painted_) return;
    if (has_dirty_) {
        // However many stamps came since the last draw, they make one new generation, with dirty_
        // covering them all.
        ++generation_;
        has_dirty_ = false;
    }
    PixelImage image;
    image.id = id_;
    image.generation = generation_;
    image.width = width_;
    image.height = height_;
    image.rgba = {rgba_.get(), bytes_};
    image.dirty = dirty_;
    image.alive = alive_;
    const Bounds2 b = world_bounds();
    painter.draw_image(image, {map.to_screen(b.min), map.to_screen({b.max.x, b.min.y}), map.to_screen(b.max),
                               map.to_screen({b.min.x, b.max.y})});
}

}  // namespace engine
