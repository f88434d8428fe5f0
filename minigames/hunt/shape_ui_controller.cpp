/*
 * Runs the show that follows a touched small shape: a big copy appears beside a bear, its name is
 * compared with the shape asked for, and the outcome decides animation, sound and rewards.
 * StartAnimationAsync runs one show at a time behind _taskStarted and leaves _success and
 * _selectedShapeName for MainAnimationAsync, which answers taps with a reward or a stamp. A right
 * answer moves the question on and publishes the new shape's name. StopAnimation returns the
 * object to _basePosition, so on_first_frame has to record that position before the first show
 * moves anything.
 */
#include "minigames/hunt/shape_ui_controller.h"

#include <exception>
#include <span>

#include "engine/async/waits.h"
#include "engine/base/random.h"
#include "engine/content/content_host.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_host.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "core/events/event_aggregator.h"
#include "core/events/shape_looking_for_changed.h"
#include "input/touch_inspector.h"
#include "input/touch_inspector_helper.h"
#include "minigames/hunt/shape_big_controller.h"
#include "minigames/hunt/shape_names.h"
#include "minigames/hunt/shape_selectable_controller.h"

namespace tapland {

// _screenWidth holds the world x of the screen's right edge. With the camera centred on x = 0 and
// a view 16 units wide it is 8, and the show places its shape and bears as fractions of that.
void ShapeUiController::on_first_frame() {
    SelectLookingForShape();
    _basePosition = transform().position();
    if (const engine::Camera* camera = engine::graphics_host(*this).main_camera()) {
        const engine::Vec2 screen = host().screen_size();
        _screenWidth = camera->screen_to_world({screen.x, screen.y, 0}).x;
    }
}

// _index keeps counting up and is wrapped only on use. With shapes A, A, B the first call takes A,
// and the second skips the other A by name and takes B. If each entry has the current name, the
// call ends with nothing changed or published.
void ShapeUiController::SelectLookingForShape() {
    if (Shapes.empty()) return;
    const std::string current =
        lookingForShape ? ShapeName(engine::content_host(*this), *lookingForShape) : std::string();
    // Bounded: a list of shapes all of one name would otherwise never let go.
    for (std::size_t tries = 0; tries <= Shapes.size(); ++tries) {
        const engine::TemplateRef& shape = Shapes[static_cast<std::size_t>(_index) % Shapes.size()];
        ++_index;
        if (lookingForShape && ShapeName(engine::content_host(*this), shape) == current) continue;
        // Both fields are updated before the event goes out, so a listener that asks this
        // controller sees the new pair.
        prevLookingForShape = lookingForShape;
        lookingForShape = shape;
        Events::EventAggregator::Instance().PublishEvent(
            Events::ShapeLookingForChanged(ShapeName(engine::content_host(*this), shape)));
        return;
    }
}

std::optional<engine::TemplateRef> ShapeUiController::GetPrevLookingForShapeName() const {
    return prevLookingForShape ? prevLookingForShape : lookingForShape;
}

std::vector<int> ShapeUiController::GetHitsNames(engine::Vec3 touchPosition) {
    return TouchInspector::GetHitsNamesSceneTags(touchPosition);
}

engine::SceneObject* ShapeUiController::Container() const {
    engine::Transform* container = transform().find("shapeContainer");
    return container ? &container->object() : nullptr;
}

// Null when either the container or the named child is missing, so callers have to check the
// result.
engine::SceneObject* ShapeUiController::ContainerChild(std::string_view name) const {
    engine::SceneObject* container = Container();
    if (!container) return nullptr;
    engine::Transform* found = container->transform().find(name);
    return found ? &found->object() : nullptr;
}

// The name is taken by value because the coroutine keeps using it after the caller may have gone
// on. A second call during a show returns at the flag and leaves the running show's state
// untouched.
engine::Task<> ShapeUiController::StartAnimationAsync(std::string shapeName) {
    if (_taskStarted) co_return;
    _taskStarted = true;
    try {
        // A new source for each show keeps an earlier cancel from cutting this one's wait short.
        cts = engine::CancellationSource();
        _selectedShapeName = shapeName;
        const engine::TemplateRef* big = nullptr;
        for (const engine::TemplateRef& shape : Shapes) {
            // Names are matched by containment, and the first match in Shapes wins, so order
            // matters when one shape's name is part of another's.
            if (ContainsIgnoringCase(shapeName, ShapeName(engine::content_host(*this), shape))) {
                big = &shape;
                break;
            }
        }
        engine::SceneObject* container = Container();
        if (big && container) {
            engine::SceneObject& copy = engine::content_host(*this).instantiate(big->name, {0, -1, 0});
            child = copy;
            copy.transform().set_parent(&container->transform(), false);
            if (auto* renderer = copy.get_component<engine::SpriteRenderer>()) {
                renderer->set_sorting_layer("shapes");
                renderer->set_sorting_order(15);
            }
            // z stays 1: a flat scale of 0 would make the pose impossible to invert.
            copy.transform().set_local_scale({1.5f, 1.5f, 1});
            PlayState("Appear");

            engine::Vec3 bottom;
            if (const engine::Camera* camera = engine::graphics_host(*this).main_camera())
                bottom = camera->viewport_to_world({0.5f, 0, 0});
            bottom.z = 0;
            // The whole object moves first. The copy sits under it, so placing the copy before
            // this move would carry it off its spot. With _screenWidth at 8 the shape stands at x
            // = 3.6 and both bears at x = -4.
            transform().set_position(bottom);
            const float W = _screenWidth;
            copy.transform().set_position(
                {0.45f * W, shapeName.find("square") != std::string::npos ? -2.5f : -1.0f, 0});
            engine::SceneObject* bearNo = ContainerChild("bearNo");
            engine::SceneObject* bearYes = ContainerChild("bearYes");
            for (engine::SceneObject* bear : {bearNo, bearYes})
                if (bear) bear->transform().set_position({-0.5f * W, bottom.y, 0});

            engine::Task<> resultSound;
            const std::string bigName = copy.name();
            const std::string asked =
                lookingForShape ? ShapeName(engine::content_host(*this), *lookingForShape) : std::string();
            if (bigName != asked) {
                _success = false;
                // The sound's task is kept and awaited further down, so the bear and the animation
                // do not wait for the sound to end.
                resultSound = _soundManager.PlayOnce(FailureSound, 1);
                if (bearNo) bearNo->set_active(true);
                if (bearYes) bearYes->set_active(false);
                if (auto* animator = copy.get_component<engine::Animator>()) animator->play("No");
                co_await engine::delay(1000);
            } else {
                _success = true;
                resultSound = _soundManager.PlayOnce(SuccessSound, 1);
                if (bearNo) bearNo->set_active(false);
                if (bearYes) bearYes->set_active(true);
                if (!OnClickEntitySuccess.empty()) {
                    // Four rewards in a row at random heights: with W = 8 they stand at x = -6,
                    // -4, -2 and 0.
                    for (int i = -1; i <= 2; ++i) {
                        const float r = host().random().range(-1.0f, 2.0f);
                        engine::content_host(*this).instantiate(
                            OnClickEntitySuccess.name, {W * static_cast<float>(i) * 0.25f - 0.5f * W, r, 0});
                    }
                }
                // Only a right answer moves the question on; after a wrong one the same shape is
                // still asked for.
                SelectLookingForShape();
                co_await engine::delay(1500);
            }
            engine::Task<> speaking;
            // The copy is looked up again through child, because it may have been destroyed during
            // the delay above.
            if (engine::SceneObject* shown = child.get())
                if (auto* speaker = shown->get_component<ShapeBigController>())
                    speaking = speaker->MainAnimationAsync({});
            co_await resultSound;
            co_await speaking;
            // This is the one wait that takes the token, so the reaction and the speech are not
            // cut short by it. A cancel skips the StopAnimation below, which the cancelling tap
            // has already called itself.
            co_await engine::delay(3000, cts.token());
            StopAnimation();
        }
    } catch (...) {
        // A cancelled wait, or a shape that went away with the scene: the presentation simply ends.
    }
    // Reached after a full show, an exception or a name that matched nothing. The old shape is
    // destroyed before the flag lets another show in.
    if (engine::SceneObject* shown = child.get()) host().destroy(*shown);
    child = nullptr;
    _taskStarted = false;
}

engine::Task<> ShapeUiController::MainAnimationAsync(engine::Vec3 touchPoint) {
    const engine::Camera* camera = engine::graphics_host(*this).main_camera();
    if (!camera) co_return;
    engine::Vec3 world = camera->screen_to_world(touchPoint);
    world.z = 0;
    // Read before the first suspension, so one buffer serves every tap.
    TouchInspector::GetHitsNamesSceneTags(touchPoint, _hits);
    const std::span<const int> hits(_hits);
    // Exactly one tagged hit is required; a tap that finds none, or several, is ignored.
    if (TouchInspectorHelper::CountWithSceneTag(hits, "highPriorityTouchShapes") != 1) co_return;
    if (TouchInspectorHelper::CountWithTaggableTag(hits, "cancelButton") == 1) {
        StopAnimation();
        cts.cancel();
        co_return;
    }
    // _success is the outcome of the latest show that got as far as judging a shape.
    if (_success) {
        if (!OnClickEntitySuccess.empty())
            engine::content_host(*this).instantiate(OnClickEntitySuccess.name, world);
        co_return;
    }
    if (OnClickEntityFailure.empty()) co_return;
    engine::SceneObject& stamp = engine::content_host(*this).instantiate(OnClickEntityFailure.name, world);
    // Stamps are remembered so that StopAnimation can remove those that have not yet gone by
    // themselves.
    _failureObjects.emplace_back(stamp);
    if (auto* selectable = stamp.get_component<ShapeSelectableController>()) {
        selectable->SelectShape(_selectedShapeName);
        // The upper bounds are exclusive: the turn is -20 to 19 degrees and the scale 0.60 to
        // 1.59.
        selectable->RotateRandom(-20, 20);
        selectable->ScaleRandom(60, 160);
        selectable->DestroyAfterSec(5).detach();
    }
}

// Runs from the cancel tap as well as at a show's end. Stamps that have already gone are skipped,
// and clearing the list lets a repeated call find nothing left to destroy.
void ShapeUiController::StopAnimation() {
    PlayState("Empty");
    transform().set_position(_basePosition);
    for (const engine::Ref<engine::SceneObject>& stamp : _failureObjects)
        if (engine::SceneObject* alive = stamp.get()) host().destroy(*alive);
    _failureObjects.clear();
}

}  // namespace tapland
