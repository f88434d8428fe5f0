/*
 * Turns each paint call into a PaintCall appended to one list, in call order, filling just the
 * fields that its kind uses. Names, points and text are copied, so a record stays valid after the
 * caller reuses its buffers. calls() gives the whole list and drawn() the part after the last
 * clear.
 */
#include "engine/graphics/recording_painter.h"

#include "engine/graphics/sprite_asset.h"

namespace engine {

void RecordingPainter::clear(Color background) {
    PaintCall call;
    call.kind = PaintCall::Kind::Clear;
    call.color = background;
    calls_.push_back(std::move(call));
}

void RecordingPainter::draw_sprite(const SpriteAsset& sprite, const std::array<Vec2, 4>& corners,
                                   Color tint) {
    PaintCall call;
    call.kind = PaintCall::Kind::Sprite;
    call.sprite = sprite.name;
    call.corners = corners;
    call.color = tint;
    calls_.push_back(std::move(call));
}

void RecordingPainter::draw_image(const PixelImage& image, const std::array<Vec2, 4>& corners) {
    PaintCall call;
    call.kind = PaintCall::Kind::Image;
    call.corners = corners;
    call.image = image.id;
    call.generation = image.generation;
    calls_.push_back(std::move(call));
}

void RecordingPainter::draw_triangles(const SpriteAsset* texture, std::span<const Vertex> vertices,
                                      std::span<const int> indices) {
    PaintCall call;
    call.kind = PaintCall::Kind::Triangles;
    if (texture) call.sprite = texture->name;
    call.vertices.assign(vertices.begin(), vertices.end());
    call.indices.assign(indices.begin(), indices.end());
    calls_.push_back(std::move(call));
}

void RecordingPainter::draw_text(std::string_view utf8, Vec2 anchor, const TextStyle& style) {
    PaintCall call;
    call.kind = PaintCall::Kind::Text;
    call.text = std::string(utf8);
    call.anchor = anchor;
    call.color = style.color;
    calls_.push_back(std::move(call));
}

// Fixed proportions need no font, so results are repeatable: "abcd" at 20 px measures 40 by 20.
Vec2 RecordingPainter::measure_text(std::string_view utf8, float size_px) {
    return {static_cast<float>(utf8.size()) * size_px * 0.5f, size_px};
}

// The pointers lead into calls_, so recording another call or reset() can invalidate them. A later
// clear empties what was gathered: clear, sprite, clear, text leaves just the text.
std::vector<const PaintCall*> RecordingPainter::drawn() const {
    std::vector<const PaintCall*> out;
    for (const PaintCall& call : calls_) {
        if (call.kind == PaintCall::Kind::Clear)
            out.clear();
        else
            out.push_back(&call);
    }
    return out;
}

}  // namespace engine
