/*
 * Checks painting by touch, from the finger on the screen to the colour left on a surface. A
 * loaded scene supplies the surfaces, the bucket and the camera; tests turn world points into
 * screen points, feed them in as touches, and read the result from the paint layer, the components
 * and the touch trace. One group swipes over a paintable wall, with and without a paint layer. The
 * other taps a bucket that steps through colours and throws a brush, then drags that brush so its
 * trail is baked into a layer.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/graphics/paint_layer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/trail_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"
#include "minigames/painting/paint_brush_controller.h"
#include "minigames/painting/paint_bucket_controller.h"
#include "minigames/painting/paintable.h"

#include "support/simulation.h"

namespace tapland::testing {
namespace {

class Painting : public ::testing::Test {
protected:
    // The scene is a parameter so that a derived fixture can load another one. It is loaded in
    // this constructor, so a derived constructor can already look objects up.
    explicit Painting(const char* scene = "GameScene6")
        : sim({.fps = 50, .screen = {2400, 1080}, .load_content = true}) {
        sim.load_scene(scene);
        sim.advance_frames(2);
    }
    engine::Vec2 Screen(engine::Vec3 world) {
        // The projection uses the scene's main camera, so a scene must be loaded first. Depth is
        // dropped because touches are flat.
        const engine::Vec3 s = sim.engine().main_camera()->world_to_screen(world);
        return {s.x, s.y};
    }
    int SwipeMoves() {
        int moves = 0;
        for (const auto& line : sim.trace_of("touch")) moves += line["callback"] == "OnSwipeMoving";
        return moves;
    }
    Simulation sim;
};

TEST_F(Painting, ASwipeOverTheBarnWallLeavesOneDotPerMoveOnlyWhileOverIt) {
    engine::SceneObject* wall = sim.engine().find("barnPaint");
    auto* paintable = wall->get_component<Paintable>();
    auto* layer = wall->get_component<engine::PaintLayer>();
    // From the middle of the barn wall out past its right edge.
    sim.touch_down(0, Screen({-6.2f, 0.0f, 0}));
    // Steps of 0.35 put moves 1 to 4 at x -5.85, -5.5, -5.15 and -4.8, and move 5 at -4.45, just
    // past the edge. With the first move spent on the threshold, three dots remain.
    for (int i = 1; i <= 12; ++i) sim.touch_move(0, Screen({-6.2f + 0.35f * static_cast<float>(i), 0.0f, 0}));
    sim.touch_up(0, Screen({-2.0f, 0.0f, 0}));
    // The wall ends at x -4.5; the first move only crosses the swipe threshold.
    int over = 0;
    for (const auto& line : sim.trace_of("touch")) {
        if (line["callback"] != "OnSwipeMoving") continue;
        const auto& hits = line["end"];
        // The expected number of dots comes from the trace, by asking whether the wall was under
        // the end of each move, so the test does not depend on the exact swipe threshold.
        over += std::find(hits.begin(), hits.end(), "barnPaint") != hits.end();
    }
    EXPECT_GT(over, 2);
    EXPECT_LT(over, SwipeMoves());
    EXPECT_EQ(paintable->Dots(), over);
    EXPECT_EQ(layer->stamps(), over);
    EXPECT_EQ(layer->color_at({-4.8f, 0.0f}), paintable->BrushColor);
    EXPECT_EQ(layer->color_at({-3.2f, 0.0f}).a, 0.0f) << "past the wall nothing is painted";
}

TEST(PaintableDots, WithoutAPaintLayerEachDotIsACopyOfTheBrushUnderTheSurface) {
    Simulation sim({.load_content = true});
    // No scene is loaded here, so the object that handles touches has to be added by hand.
    sim.make_object("Input").add_component<TouchInspector>();
    engine::SceneObject& wall = sim.make_object("Wall");
    // The box reaches from x -3 to 3 and the swipe runs from -2 to 1, so it stays on the surface
    // throughout.
    wall.add_component<engine::BoxCollider>().set_size({6, 2});
    auto& paintable = wall.add_component<Paintable>();
    paintable.Brush = {"Paint/Dot"};
    paintable.BrushColor = {0, 0, 1, 1};
    paintable.BrushSortingOrder = 7;
    sim.advance_frames(1);
    const auto screen = [&](float x) {
        const engine::Vec3 s = sim.engine().main_camera()->world_to_screen({x, 0, 0});
        return engine::Vec2{s.x, s.y};
    };
    sim.touch_down(0, screen(-2));
    for (int i = 1; i <= 6; ++i) sim.touch_move(0, screen(-2 + 0.5f * static_cast<float>(i)));
    sim.touch_up(0, screen(1));
    ASSERT_GT(paintable.Dots(), 0);
    // The wall starts without children, so each child found now must be a dot.
    EXPECT_EQ(static_cast<long>(wall.children().size()), paintable.Dots());
    for (const auto& dot : wall.children()) {
        EXPECT_FLOAT_EQ(dot->transform().local_scale().x, 0.1f);
        const auto* renderer = dot->get_component<engine::SpriteRenderer>();
        EXPECT_EQ(renderer->sorting_order(), 7);
        EXPECT_EQ(renderer->color(), (engine::Color{0, 0, 1, 1}));
    }
}

class Bucket : public Painting {
protected:
    // The base constructor has loaded the scene by the time this body runs, which the lookups rely
    // on.
    Bucket() : Painting("GameScene3") {
        bucket = sim.engine().find("PaintCorner/PaintBucket")->get_component<PaintBucketController>();
        paint = sim.engine()
                    .find("PaintCorner/PaintBucket/paint_bucket_colors")
                    ->get_component<engine::SpriteRenderer>();
    }
    void TapBucket() {
        sim.tap_object("PaintCorner/PaintBucket");
        sim.advance_frames(1);
    }
    PaintBucketController* bucket = nullptr;
    engine::SpriteRenderer* paint = nullptr;
};

TEST_F(Bucket, TapsStepThroughTheColoursAndTheFirstThrowsTheBrushOnce) {
    const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    bucket->Colors = {red, green, blue};
    EXPECT_EQ(bucket->CurrentColor(), red);
    std::vector<engine::Color> shown;
    for (int i = 0; i < 4; ++i) {
        TapBucket();
        shown.push_back(paint->color());
    }
    // The bucket starts on red at index 0, so four taps show indices 1, 2, 0 and 1: the third
    // wraps round and the fourth ends on green. The brush thrown by the first tap has to follow to
    // that same green.
    EXPECT_EQ(shown, (std::vector<engine::Color>{green, blue, red, green}));
    PaintBrushController* brush = bucket->BrushInstantiated();
    ASSERT_NE(brush, nullptr);
    EXPECT_TRUE(brush->object().active_self());
    EXPECT_FALSE(sim.engine().find("PaintCorner/PaintBucket/paint_brush_small"));
    EXPECT_EQ(brush->Color, green);
}

TEST_F(Bucket, WithoutColoursTheBucketShowsWhite) {
    // An empty list leaves no next index to step to, so the getter and the tap both have to cope
    // with a size of zero.
    bucket->Colors.clear();
    EXPECT_EQ(bucket->CurrentColor(), engine::Color::white());
    TapBucket();
    EXPECT_EQ(paint->color(), engine::Color::white());
}

TEST_F(Bucket, DraggingTheBrushPaintsAndOldStrokesAreBakedWithoutChangingColour) {
    TapBucket();
    sim.advance_ms(2500);  // thrown, fallen to the floor
    PaintBrushController* brush = bucket->BrushInstantiated();
    auto* trail = brush->object().get_component<engine::TrailRenderer>();
    auto* body = brush->object().get_component<engine::Body2D>();
    auto* strokes = sim.engine().find("PaintCorner/BrushStrokes")->get_component<engine::PaintLayer>();
    EXPECT_EQ(body->type(), engine::BodyType::Dynamic);
    const engine::Vec3 start = brush->object().transform().position();
    // This is a copy, because the brush's own colour changes with the tap at the end.
    const engine::Color first = brush->Color;
    sim.touch_down(0, Screen(start));
    EXPECT_TRUE(trail->emitting);
    // While held, the brush follows the finger as a kinematic body; after the release it must be
    // dynamic again so that it can fall.
    EXPECT_EQ(body->type(), engine::BodyType::Kinematic);
    // The 120 moves go right by 0.04 each while y climbs to 0.38 and drops back to 0 every
    // twentieth move, which makes a long zigzag with far more points than a straight drag needs.
    for (int i = 1; i <= 120; ++i)
        sim.touch_move(0, Screen(start + engine::Vec3{0.04f * static_cast<float>(i),
                                                      0.02f * static_cast<float>(i % 20), 0}));
    // The live trail stays short because older points move into the paint layer as stamps; the
    // extra one allows for the newest point.
    EXPECT_LE(trail->trail_points().size(), static_cast<std::size_t>(brush->KeepTrailPoints) + 1);
    EXPECT_GT(strokes->stamps(), 0);
    // The probe is where move 2 went, (0.08, 0.04) from the start, among the oldest of the stroke
    // and so baked by now. The same spot is read again after the colour changes.
    EXPECT_EQ(strokes->color_at({start.x + 0.08f, start.y + 0.04f}), first);
    sim.touch_up(0, Screen(start + engine::Vec3{4.8f, 0, 0}));
    sim.advance_ms(300);
    EXPECT_FALSE(trail->emitting);
    EXPECT_EQ(body->type(), engine::BodyType::Dynamic);
    // A new colour paints on from now; what is on the wall keeps its colour.
    TapBucket();
    EXPECT_NE(brush->Color, first);
    EXPECT_EQ(strokes->color_at({start.x + 0.08f, start.y + 0.04f}), first);
}

}  // namespace
}  // namespace tapland::testing
