#pragma once
// A painter that draws nothing and counts its calls, so a benchmark measures the engine's own
// drawing work (sorting, culling, corners) and not a renderer's.

#include <array>
#include <span>
#include <string_view>

#include "engine/graphics/painter.h"

namespace tapland_bench {

class CountingPainter final : public engine::Painter {
public:
    long calls = 0;
    void clear(engine::Color) override { ++calls; }
    void draw_sprite(const engine::SpriteAsset&, const std::array<engine::Vec2, 4>&, engine::Color) override {
        ++calls;
    }
    void draw_triangles(const engine::SpriteAsset*, std::span<const engine::Vertex>,
                        std::span<const int>) override {
        ++calls;
    }
    void draw_text(std::string_view, engine::Vec2, const engine::TextStyle&) override { ++calls; }
    engine::Vec2 measure_text(std::string_view utf8, float size_px) override {
        return {static_cast<float>(utf8.size()) * size_px * 0.5f, size_px};
    }
};

}  // namespace tapland_bench
