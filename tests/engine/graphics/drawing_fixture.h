#pragma once
// A simulation with a recording painter and catalogue helpers for the drawing tests. The camera
// shows x in [-8.89, 8.89] and y in [-5, 5] on 1280 x 720 pixels: 72 pixels per unit, origin at (640, 360).

#include <gtest/gtest.h>

#include "engine/graphics/draw_stage.h"
#include "engine/graphics/recording_painter.h"
#include "engine/graphics/sprite_catalog.h"

#include "support/simulation.h"

namespace graphics_test {

class DrawingTest : public ::testing::Test {
protected:
    engine::Engine& engine() { return sim_.engine(); }
    engine::DrawStage& stage() { return engine().drawing(); }

    // A picture file (drawn with draw_sprite) of the given size and pivot.
    void picture(const std::string& name, engine::Vec2 size = {1, 1}, engine::Vec2 pivot = {0.5f, 0.5f}) {
        engine::SpriteAsset s;
        s.name = name;
        s.source = engine::SpriteSource::Png;
        s.file = "/pictures/" + name + ".png";
        s.size = size;
        s.pivot = pivot;
        engine().sprites().add(std::move(s));
    }
    void shape(const std::string& name, engine::ShapeData data, engine::Vec2 size = {1, 1}) {
        engine::SpriteAsset s;
        s.name = name;
        s.shape = std::move(data);
        s.size = size;
        engine().sprites().add(std::move(s));
    }
    // Draws a frame and returns what it drew after the clear.
    std::vector<const engine::PaintCall*> draw() {
        painter_.reset();
        stage().draw(painter_);
        return painter_.drawn();
    }

    tapland::testing::Simulation sim_;
    engine::RecordingPainter painter_;
};

}  // namespace graphics_test
