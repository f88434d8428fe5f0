/*
 * Checks the order in which the draw stage paints sprites, which of them it leaves out, and where
 * they land in pixels. A test adds sprite renderers to the simulated scene, then draws a frame
 * into the recording painter and compares the calls that come back with the expected list. Because
 * each picture shares its object's name, a list of names is enough to describe a frame. Overlays
 * are handed to the stage by reference, so the tests that add them take them off again before they
 * end.
 */
#include "engine/graphics/draw_stage.h"

#include "engine/content/content_library.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_object.h"

#include "tests/engine/graphics/drawing_fixture.h"

namespace {

using engine::PaintCall;
using engine::SpriteRenderer;

class DrawStageTest : public graphics_test::DrawingTest {
protected:
    // Makes one picture, one object and one renderer under the same name, so a drawn call can be
    // traced to its object and engine().find(name) works too. Renderers register in the order of
    // these calls, which decides ties between equal layer and order.
    SpriteRenderer& sprite_at(const std::string& name, engine::Vec3 position = {},
                              std::string layer = "Default", int order = 0) {
        picture(name);
        auto& r = sim_.make_object(name, position).add_component<SpriteRenderer>();
        r.set_sprite({name});
        r.set_sorting_layer(std::move(layer));
        r.set_sorting_order(order);
        return r;
    }
    // The list runs from back to front: layers named earlier are painted first and so end up
    // underneath.
    void set_sorting_layers(std::vector<std::string> layers) {
        engine::ProjectData project;
        project.sorting_layers = std::move(layers);
        engine().content().set_project(project);
    }
    // Draws a fresh frame on every call, so two calls in a row compare two frames rather than read
    // one frame twice.
    std::vector<std::string> drawn_names() {
        std::vector<std::string> out;
        for (const PaintCall* call : draw()) out.push_back(call->sprite);
        return out;
    }
};

class RecordingOverlay : public engine::Overlay {
public:
    explicit RecordingOverlay(std::string text) : text_(std::move(text)) {}
    void draw_overlay(engine::Painter& painter) override { painter.draw_text(text_, {0, 0}, {}); }

private:
    std::string text_;
};

TEST_F(DrawStageTest, SortsByLayerThenOrderThenRegistration) {
    set_sorting_layers({"back", "Default", "front"});
    // Layer outranks order: this sprite has the lowest order of all and still draws last, while
    // "back" with order 10 draws first.
    sprite_at("front", {}, "front", -5);
    sprite_at("default_5", {}, "Default", 5);
    sprite_at("back", {}, "back", 10);
    sprite_at("default_5_later", {}, "Default", 5);
    sprite_at("unknown_layer", {}, "nowhere", -1);  // draws in Default
    sprite_at("default_0", {}, "Default", 0);
    EXPECT_EQ(drawn_names(), (std::vector<std::string>{"back", "unknown_layer", "default_0", "default_5",
                                                       "default_5_later", "front"}));
}

TEST_F(DrawStageTest, DefaultLeftOutOfTheProjectSortsFirst) {
    set_sorting_layers({"seaBack", "seaFront"});
    sprite_at("front", {}, "seaFront");
    sprite_at("back", {}, "seaBack");
    // Even order 100 does not lift it above the named layers, because order only counts within one
    // layer.
    sprite_at("default", {}, "Default", 100);
    EXPECT_EQ(drawn_names(), (std::vector<std::string>{"default", "back", "front"}));
}

TEST_F(DrawStageTest, ChangesOfLayerAndOrderShowInTheNextFrame) {
    auto& a = sprite_at("a");
    sprite_at("b");
    EXPECT_EQ(drawn_names(), (std::vector<std::string>{"a", "b"}));
    a.set_sorting_order(1);
    EXPECT_EQ(drawn_names(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(DrawStageTest, RenderersJoiningAndLeavingBetweenFramesTakeTheirPlaceInTheKeptOrder) {
    sprite_at("a", {}, "Default", 2);
    auto& b = sprite_at("b", {}, "Default", 1);
    sprite_at("c", {}, "Default", 3);
    EXPECT_EQ(drawn_names(), (std::vector<std::string>{"b", "a", "c"}));
    // Nothing changed since the last frame, so this one has to come out the same from the order
    // already kept.
    EXPECT_EQ(drawn_names(), (std::vector<std::string>{"b", "a", "c"}));
    // The reference b is dead after this line. Its place closes up, and d with order 0 and e with
    // order 2 are then merged among a (2) and c (3).
    engine().destroy_now(b.object());
    sprite_at("d", {}, "Default", 0);
    sprite_at("e", {}, "Default", 2);  // ties with a: registered later, drawn later
    EXPECT_EQ(drawn_names(), (std::vector<std::string>{"d", "a", "e", "c"}));
    engine().destroy_now(*engine().find("c"));
    EXPECT_EQ(drawn_names(), (std::vector<std::string>{"d", "a", "e"}));
}

TEST_F(DrawStageTest, CullsWhatLiesOutsideTheCameraView) {
    sprite_at("centre");
    sprite_at("far_right", {20, 0, 0});
    // One unit high around y -6, it spans -6.5 to -5.5 and stays wholly under the lower edge at
    // -5.
    sprite_at("below", {0, -6, 0});
    sprite_at("straddling_edge", {9.2f, 0, 0});  // reaches x 8.7, inside the 8.89 edge
    EXPECT_EQ(drawn_names(), (std::vector<std::string>{"centre", "straddling_edge"}));
    EXPECT_EQ(stage().drawn_last_frame(), 2u);

    // The view now covers x 11.11 to 28.89, so only the sprite at 20 is inside; the one at 9.2
    // ends at 9.7.
    engine().main_camera()->transform().set_position({20, 0, -10});
    EXPECT_EQ(drawn_names(), (std::vector<std::string>{"far_right"}));
    EXPECT_EQ(stage().drawn_last_frame(), 1u);
}

TEST_F(DrawStageTest, DisabledRenderersAndInactiveObjectsDrawNothing) {
    auto& a = sprite_at("a");
    auto& b = sprite_at("b");
    sprite_at("c");
    // Two ways of hiding are covered: a switches off the renderer alone, b its whole object.
    a.set_enabled(false);
    b.object().set_active(false);
    EXPECT_EQ(drawn_names(), (std::vector<std::string>{"c"}));
    a.set_enabled(true);
    b.object().set_active(true);
    // Enabling again registers anew, so equal orders now draw them after c.
    EXPECT_EQ(drawn_names(), (std::vector<std::string>{"c", "a", "b"}));
    engine().destroy_now(a.object());
    EXPECT_EQ(drawn_names(), (std::vector<std::string>{"c", "b"}));
}

TEST_F(DrawStageTest, ClearsWithTheCameraBackgroundAndDrawsOverlaysLast) {
    engine().main_camera()->set_background({0.1f, 0.2f, 0.3f, 1});
    RecordingOverlay first("first"), second("second"), removed("removed");
    stage().add_overlay(first);
    // Added between the other two, so taking it off also shows that the remaining overlays keep
    // their order.
    stage().add_overlay(removed);
    stage().add_overlay(second);
    stage().remove_overlay(removed);
    sprite_at("a");
    std::vector<const PaintCall*> calls = draw();
    // draw() returns only what follows the clear, so the clear itself is read from the painter's
    // full list of calls.
    ASSERT_EQ(painter_.calls().front().kind, PaintCall::Kind::Clear);
    EXPECT_EQ(painter_.calls().front().color, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]->sprite, "a");
    EXPECT_EQ(calls[1]->text, "first");
    EXPECT_EQ(calls[2]->text, "second");
    // The overlays are locals and go out of scope before the fixture's engine does; the stage must
    // not be left referring to them.
    stage().remove_overlay(first);
    stage().remove_overlay(second);
}

TEST_F(DrawStageTest, WithoutACameraOnlyOverlaysDrawOnBlack) {
    RecordingOverlay overlay("menu");
    stage().add_overlay(overlay);
    sprite_at("a");
    // With its object inactive the camera no longer counts, so the sprite is skipped and the clear
    // colour falls back to opaque black.
    engine().main_camera()->object().set_active(false);
    std::vector<const PaintCall*> calls = draw();
    EXPECT_EQ(painter_.calls().front().color, (engine::Color{0, 0, 0, 1}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->text, "menu");
    // Counts sprites only: the overlay was drawn in this frame and the count is still 0.
    EXPECT_EQ(stage().drawn_last_frame(), 0u);
    stage().remove_overlay(overlay);
}

TEST_F(DrawStageTest, MapsWorldUnitsThroughTheCamera) {
    sprite_at("a", {1, 1, 0});
    std::vector<const PaintCall*> calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    // Bottom-left at world (0.5, 0.5), top-right at (1.5, 1.5).
    EXPECT_FLOAT_EQ(calls[0]->corners[0].x, 640 + 36);
    // Pixel y grows upwards here, as world y does: 0.5 units * 72 = 36 pixels above the centre
    // line at 360.
    EXPECT_FLOAT_EQ(calls[0]->corners[0].y, 360 + 36);
    EXPECT_FLOAT_EQ(calls[0]->corners[2].x, 640 + 108);
    EXPECT_FLOAT_EQ(calls[0]->corners[2].y, 360 + 108);
}

// Time is a whole number of microseconds, so small steps add up without rounding: 250 ms is
// 250'000, and one more makes 250'001.
TEST_F(DrawStageTest, TimeAdvancesByExactSteps) {
    stage().advance(engine::millis(250));
    stage().advance(1);
    EXPECT_EQ(stage().time(), 250'001);
}

}  // namespace
