/*
 * Checks what a canvas paints by drawing it into a recording painter and comparing the recorded
 * calls. The tests build elements under the fixture's canvas, then either draw the whole stage, to
 * see the order across canvases, or only that canvas's overlay, to see exact positions, colours
 * and text. Together they cover draw order, flat, sprite and shape images, and the placement,
 * wrapping and shrinking of text. Positions are in screen pixels with y growing upwards, so a
 * higher line has the larger y.
 */
#include "engine/ui/canvas.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/draw_stage.h"
#include "engine/graphics/recording_painter.h"
#include "engine/graphics/sprite_asset.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

#include "ui_fixture.h"

namespace {

using engine::Color;
using engine::PaintCall;
using engine::TextAlign;
using engine::Vec2;

class CanvasTest : public ui_test::UiTest {
protected:
    engine::UiImage& image(engine::SceneObject& o, Color c) {
        auto& i = o.add_component<engine::UiImage>();
        i.set_color(c);
        return i;
    }
    engine::UiText& text(engine::SceneObject& o, std::string s, TextAlign align = TextAlign::Center) {
        auto& t = o.add_component<engine::UiText>();
        t.set_text(std::move(s));
        t.set_align(align);
        return t;
    }
    // One word per call: "image r" (the red channel names it) or the text drawn.
    std::vector<std::string> drawn_by_stage() {
        engine::RecordingPainter painter;
        engine().drawing().draw(painter);
        std::vector<std::string> out;
        for (const PaintCall* c : painter.drawn()) {
            if (c->kind == PaintCall::Kind::Text) out.push_back(c->text);
            // Tests give each image its own red value in tenths, so 0.3 reads as "image 3";
            // rounding absorbs the float error.
            if (c->kind == PaintCall::Kind::Triangles)
                out.push_back("image " + std::to_string(std::lround(c->vertices[0].color.r * 10)));
        }
        return out;
    }
    std::vector<PaintCall> draw_canvas() {
        engine::RecordingPainter painter;
        // Goes round the draw stage, so other canvases add no calls and a test can index straight
        // into the result.
        canvas_->draw_overlay(painter);
        return painter.calls();
    }
};

TEST_F(CanvasTest, DrawsActiveElementsParentsFirstImagesBeforeTexts) {
    image(canvas_object_, {0.1f, 0, 0, 1});
    auto& panel = element("Panel", {.size = {600, 400}});
    // The text is added before the image on purpose: "image 2" must still come before "Title" in
    // the result. The child Ok follows both of its parent's parts, and Footer follows the whole
    // Panel branch.
    text(panel, "Title");
    image(panel, {0.2f, 0, 0, 1});
    auto& ok = element("Ok", {}, &panel);
    image(ok, {0.3f, 0, 0, 1});
    text(ok, "OK");
    auto& hidden = element("Hidden", {}, &panel);
    image(hidden, {0.9f, 0, 0, 1});
    hidden.set_active(false);
    auto& quiet = element("Quiet", {}, &panel);
    text(quiet, "off").set_enabled(false);
    image(element("Footer", {}), {0.4f, 0, 0, 1});
    // A nested canvas draws itself, not as part of its parent.
    element("Inner", {}).add_component<engine::Canvas>();
    text(*engine().find("Canvas/Inner"), "inner");

    EXPECT_EQ(drawn_by_stage(),
              (std::vector<std::string>{"image 1", "image 2", "Title", "image 3", "OK", "image 4", "inner"}));
    // Disabling the outer canvas component leaves its object active, so the nested canvas below it
    // still draws.
    canvas_->set_enabled(false);
    EXPECT_EQ(drawn_by_stage(), (std::vector<std::string>{"inner"}));
}

TEST_F(CanvasTest, FlatImagesFillTheirRectAndInvisibleOnesDrawNothing) {
    // Both anchors sit at the screen's bottom-left corner, so the offset (10, 20) and size (100,
    // 50) give a rect from (10, 20) to (110, 70), the opposite corners checked below.
    auto& box = element("Box", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}});
    auto& i = image(box, {1, 0, 0, 0.5f});
    image(element("Clear", {}), Color::clear());
    auto calls = draw_canvas();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].vertices.size(), 4u);
    EXPECT_EQ(calls[0].vertices[0].position, (Vec2{10, 20}));
    EXPECT_EQ(calls[0].vertices[2].position, (Vec2{110, 70}));
    EXPECT_EQ(calls[0].indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    i.set_shade(0.5f);
    // The shade scales the colour but not the alpha: red 1 becomes 0.5 while alpha stays 0.5.
    EXPECT_EQ(draw_canvas()[0].vertices[1].color, (Color{0.5f, 0, 0, 0.5f}));
}

TEST_F(CanvasTest, SpritesStretchOrKeepTheirAspect) {
    engine::SpriteAsset cat;
    cat.name = "cat";
    cat.source = engine::SpriteSource::Svg;
    cat.size = {2, 1};
    engine().sprites().add(cat);
    auto& box = element("Box", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
    auto& i = image(box, Color::white());
    i.set_sprite({"cat"});
    auto calls = draw_canvas();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].sprite, "cat");
    EXPECT_EQ(calls[0].corners,
              (std::array<Vec2, 4>{Vec2{0, 0}, Vec2{200, 0}, Vec2{200, 200}, Vec2{0, 200}}));
    // The picture is 2 x 1, so in a 200 x 200 rect it keeps the full width, becomes 100 high and
    // is centred, leaving 50 px free below and above.
    i.set_preserve_aspect(true);
    EXPECT_EQ(draw_canvas()[0].corners,
              (std::array<Vec2, 4>{Vec2{0, 50}, Vec2{200, 50}, Vec2{200, 150}, Vec2{0, 150}}));
    // An unknown sprite name draws nothing at all, not even the flat rectangle an image without a
    // sprite gets.
    i.set_sprite({"no such picture"});
    EXPECT_TRUE(draw_canvas().empty());
}

TEST_F(CanvasTest, ShapeSpritesDrawAsTrianglesInsideTheRect) {
    engine::SpriteAsset sky;
    sky.name = "sky";
    sky.source = engine::SpriteSource::Shape;
    sky.shape.kind = engine::ShapeKind::Gradient;
    sky.shape.fill = {0, 0, 1, 1};
    sky.shape.fill_to = {1, 1, 1, 1};
    engine().sprites().add(sky);
    auto& box = element("Sky", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    image(box, {1, 1, 1, 0.5f}).set_sprite({"sky"});
    auto calls = draw_canvas();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_FALSE(calls[0].vertices.empty());
    // The rect is anchored to all four screen sides with no extra size, so it is the full 1280 x
    // 720. The gradient's colours are opaque, so the 0.5 alpha can only come from the image's own
    // colour.
    for (const engine::Vertex& v : calls[0].vertices) {
        EXPECT_TRUE(engine::Bounds2({{0, 0}, {1280, 720}}).contains(v.position));
        EXPECT_FLOAT_EQ(v.color.a, 0.5f);
    }
}

struct TextCase {
    const char* name;
    const char* text;
    TextAlign align;
    Vec2 screen;
    std::vector<Vec2> anchors;  // one baseline point per line
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextPlacement : public CanvasTest, public testing::WithParamInterface<TextCase> {};

// The rect is (100,100)-(500,200) in reference pixels; the default 32 px font drops its baseline
// 0.35 of its size below each line's middle, and lines are 1.2 sizes apart.
TEST_P(TextPlacement, AnchorsFollowAlignmentLinesAndScale) {
    const TextCase& c = GetParam();
    engine().set_screen_size(c.screen);
    text(element("Label", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 100}}), c.text, c.align);
    std::vector<Vec2> anchors;
    // The label is the only thing on the canvas, so each call is one line of its text, top line
    // first.
    for (const PaintCall& call : draw_canvas()) anchors.push_back(call.anchor);
    ASSERT_EQ(anchors.size(), c.anchors.size()) << c.name;
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        EXPECT_FLOAT_EQ(anchors[i].x, c.anchors[i].x) << c.name << " line " << i;
        EXPECT_FLOAT_EQ(anchors[i].y, c.anchors[i].y) << c.name << " line " << i;
    }
}

// The rect's middle is y = 150 and a 32 px baseline drops 0.35 x 32 = 11.2. Two lines lie 1.2 x 32
// = 38.4 apart, so their middles are 19.2 above and below 150, giving baselines at 158 and 119.6.
// On the doubled screen everything scales by 2: left side 200, middle 300, drop 22.4.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextPlacement,
    testing::Values(TextCase{"left", "Кошка", TextAlign::Left, {1280, 720}, {{100, 150 - 11.2f}}},
                    TextCase{"centre", "बिल्ली", TextAlign::Center, {1280, 720}, {{300, 150 - 11.2f}}},
                    TextCase{"right", "قطة", TextAlign::Right, {1280, 720}, {{500, 150 - 11.2f}}},
                    TextCase{"two lines",
                             "Kot\nPies",
                             TextAlign::Center,
                             {1280, 720},
                             {{300, 150 + 19.2f - 11.2f}, {300, 150 - 19.2f - 11.2f}}},
                    TextCase{"doubled", "Gato", TextAlign::Left, {2560, 1440}, {{200, 300 - 22.4f}}}));

}  // namespace

TEST_F(CanvasTest, TextsWrapAndShrinkToStayInsideTheirRect) {
    auto& box = element("Box", {.size = {200, 100}});
    auto& label = text(box, "one two three four five");
    // 16 px a letter at size 32 (the recording painter): three lines are too tall, so it shrinks to two.
    auto lines = [&] {
        std::vector<PaintCall> texts;
        for (const PaintCall& c : draw_canvas())
            if (c.kind == PaintCall::Kind::Text) texts.push_back(c);
        return texts;
    };
    auto drawn = lines();
    // At size 32 a 200 px line holds 12 letters, giving "one two", "three four" and "five": 3 x
    // 38.4 = 115.2 px, over the 100 allowed. Once the size is below about 30.8 the 13 letters of
    // "one two three" fit on one line, and two lines are enough.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "one two three");
    EXPECT_EQ(drawn[1].text, "four five");
    EXPECT_GT(drawn[0].anchor.y, drawn[1].anchor.y) << "the first line is on top";
    EXPECT_FLOAT_EQ(drawn[0].anchor.x, 640);
    for (const PaintCall& c : drawn) {
        EXPECT_GT(c.anchor.y, 310);
        EXPECT_LT(c.anchor.y, 410);
    }

    label.set_text("short");
    drawn = lines();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "short");
}
