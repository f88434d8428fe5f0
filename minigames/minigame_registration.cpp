/*
 * Ties the string names of the mini-games' components and fields to their C++ types and members.
 * register_minigame_components is the single entry point: it calls the hunt and painting helpers
 * and registers the balloons and the photo frame itself. Entity types are passed through
 * EntityBase::AddEntityFields before their own fields are chained on, while the other components
 * list just their own.
 */
#include "minigames/minigame_registration.h"

#include "engine/content/component_registry.h"
#include "engine/graphics/paint_layer.h"

#include "minigames/balloons/balloon_controller.h"
#include "minigames/balloons/baloon_controller.h"
#include "minigames/frame/photo_frame_controller.h"
#include "minigames/hunt/shape_big_controller.h"
#include "minigames/hunt/shape_looking_for_controller.h"
#include "minigames/hunt/shape_mini_container.h"
#include "minigames/hunt/shape_selectable_controller.h"
#include "minigames/hunt/shape_small_controller.h"
#include "minigames/hunt/shape_ui_bear_controller.h"
#include "minigames/hunt/shape_ui_controller.h"
#include "minigames/painting/paint_brush_controller.h"
#include "minigames/painting/paint_bucket_controller.h"
#include "minigames/painting/paintable.h"

#include "kit/talk/localized_sounds_field.h"

namespace tapland {

namespace {

// A field added to a hunt component has to be listed here as well to be registered; declaring it
// in the class is not enough.
void register_hunt(engine::ComponentRegistry& registry) {
    registry.add<ShapeMiniContainer>("ShapeMiniContainer")
        .field("ShapeMiniPrefab", &ShapeMiniContainer::ShapeMiniPrefab)
        .field("Sprites", &ShapeMiniContainer::Sprites)
        .field("HidingPlaces", &ShapeMiniContainer::HidingPlaces)
        .field("HidingOffsets", &ShapeMiniContainer::HidingOffsets);
    // Only the authored settings are listed. prevLookingForShape and lookingForShape are public
    // too, but they are running state that SelectLookingForShape fills in, so they stay out.
    EntityBase::AddEntityFields(registry.add<ShapeUiController>("ShapeUiController"))
        .field("Shapes", &ShapeUiController::Shapes)
        .field("SuccessSound", &ShapeUiController::SuccessSound)
        .field("FailureSound", &ShapeUiController::FailureSound)
        .field("OnClickEntitySuccess", &ShapeUiController::OnClickEntitySuccess)
        .field("OnClickEntityFailure", &ShapeUiController::OnClickEntityFailure);
    // Adds no fields of its own: the class's two references are private and are not set through
    // the registry.
    EntityBase::AddEntityFields(registry.add<ShapeSmallController>("ShapeSmallController"));
    EntityBase::AddEntityFields(registry.add<ShapeBigController>("ShapeBigController"))
        .field("Talks", &ShapeBigController::Talks);
    EntityBase::AddEntityFields(registry.add<ShapeSelectableController>("ShapeSelectableController"))
        .field("OnShowSound", &ShapeSelectableController::OnShowSound)
        .field("Sprites", &ShapeSelectableController::Sprites);
    registry.add<ShapeLookingForController>("ShapeLookingForController")
        .field("Sprites", &ShapeLookingForController::Sprites);
    // The class has an empty body, yet it still needs its own entry to be known under its own
    // name.
    EntityBase::AddEntityFields(registry.add<ShapeUiBearController>("ShapeUiBearController"));
}

// None of the three painting types goes through AddEntityFields; the bucket and the brush derive
// straight from engine::Component, as does Paintable.
void register_painting(engine::ComponentRegistry& registry) {
    // Brush here refers to a brush component in the scene, whereas Paintable's field of the same
    // name is a template to copy. ColorChanged is a listener list and is not registered.
    registry.add<PaintBucketController>("PaintBucketController")
        .field("Colors", &PaintBucketController::Colors)
        .field("Brush", &PaintBucketController::Brush);
    registry.add<PaintBrushController>("PaintBrushController")
        .field("Color", &PaintBrushController::Color)
        .field("EnableDynamicRigidBody", &PaintBrushController::EnableDynamicRigidBody)
        .field("OnClickSound", &PaintBrushController::OnClickSound)
        .field("StrokeLayer", &PaintBrushController::StrokeLayer)
        .field("KeepTrailPoints", &PaintBrushController::KeepTrailPoints);
    registry.add<Paintable>("Paintable")
        .field("Brush", &Paintable::Brush)
        .field("BrushColor", &Paintable::BrushColor)
        .field("BrushSortingOrder", &Paintable::BrushSortingOrder)
        .field("BrushSize", &Paintable::BrushSize);
}

}  // namespace

void register_minigame_components(engine::ComponentRegistry& registry) {
    register_hunt(registry);
    EntityBase::AddEntityFields(registry.add<BalloonController>("BalloonController"))
        .field("OnShowSound", &BalloonController::OnShowSound)
        .field("Sprites", &BalloonController::Sprites)
        .field("Strength", &BalloonController::Strength);
    // A separate type from BalloonController above, despite the one-letter difference. The two
    // have different fields, and only the other is registered with the entity fields, so the
    // spellings must not be merged.
    registry.add<BaloonController>("BaloonController")
        .field("PopSound", &BaloonController::PopSound)
        .field("OnShowSound", &BaloonController::OnShowSound)
        .field("Strength", &BaloonController::Strength)
        .field("ColorIndex", &BaloonController::ColorIndex)
        .field("RandomColor", &BaloonController::RandomColor);
    register_painting(registry);
    registry.add<PhotoFrameController>("PhotoFrameController")
        .field("Photos", &PhotoFrameController::Photos)
        .field("MinimizeOnClose", &PhotoFrameController::MinimizeOnClose)
        .field("HideOnStart", &PhotoFrameController::HideOnStart);
}

}  // namespace tapland
