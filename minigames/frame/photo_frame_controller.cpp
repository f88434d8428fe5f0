/*
 * Switches a framed picture between its place on the wall and a screen-filling view, and steps
 * through its album. The first frame stores the wall pose that MinimizeToBase restores, so it has
 * to run before any enlarging. Taps received while enabled lead to Maximize or MinimizeToBase. The
 * album methods choose an entry, record it in _index and leave the actual change to ShowSprite,
 * whose result they return.
 */
#include "minigames/frame/photo_frame_controller.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_host.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "core/transform_helpers.h"
#include "input/touch_inspector.h"
#include "minigames/hunt/shape_names.h"

namespace tapland {

void PhotoFrameController::on_enabled() {
    TouchInspector::OnTouch.Add<&PhotoFrameController::TouchInspector_OnTouch>(this);
}

void PhotoFrameController::on_disabled() {
    TouchInspector::OnTouch.Remove<&PhotoFrameController::TouchInspector_OnTouch>(this);
}

void PhotoFrameController::on_first_frame() {
    _buttonCancel = transform().find("buttonCancel");
    _basePosition = transform().local_position();
    _baseScale = transform().local_scale();
    _index = 0;
    TakePhotoRenderer();
    // Comes last, so the pose, button and renderer are already stored when the frame is activated
    // later.
    if (HideOnStart) object().set_active(false);
}

void PhotoFrameController::TakePhotoRenderer() {
    if (engine::Transform* photo = transform().find("photo"))
        _spriteRenderer = photo->object().get_component<engine::SpriteRenderer>();
}

// Reads the renderer instead of _index, so it also reports a picture set directly through
// ShowSprite.
std::optional<std::string> PhotoFrameController::SpriteName() const {
    const engine::SpriteRenderer* renderer = _spriteRenderer.get();
    if (!renderer || renderer->sprite().empty()) return std::nullopt;
    return renderer->sprite().name;
}

void PhotoFrameController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    // The button is tested first and returns in either case, so a tap on it can't go on to enlarge
    // the frame, even when MinimizeOnClose is off.
    if (_buttonCancel && touchInfo.WasOnlyClicked(*_buttonCancel)) {
        if (MinimizeOnClose) MinimizeToBase();
        return;
    }
    if (touchInfo.WasOnlyClicked(transform())) Maximize();
}

void PhotoFrameController::Maximize() {
    Rescale(0.9f);
    Center();
    if (_buttonCancel) TransformHelpers::SetEnabled(*_buttonCancel, true, true);
    Maximized = true;
}

void PhotoFrameController::MinimizeToBase() {
    transform().set_local_position(_basePosition);
    transform().set_local_scale(_baseScale);
    if (_buttonCancel) TransformHelpers::SetEnabled(*_buttonCancel, false, true);
    Maximized = false;
}

void PhotoFrameController::Rescale(float scaleToScreenWidth) {
    const engine::Camera* camera = engine::graphics_host(*this).main_camera();
    const auto* frame = object().get_component<engine::SpriteRenderer>();
    if (!camera || !frame) return;
    const float H = 2 * camera->half_height();
    const float W = H * camera->aspect();
    const engine::Vec2 box = frame->world_bounds().size();
    // Both sizes are divisors below; a frame without extent keeps its scale.
    if (box.x <= 0 || box.y <= 0) return;
    // The factor multiplies the current scale, measured from the current bounds, so repeating it
    // changes nothing more. With a half height of 5 and an aspect of 1.6 the screen is 16 by 10;
    // at 0.9 a 4 by 2 frame gets 3.6 and becomes 14.4 by 7.2. A 4 by 4 frame would be 14.4 high,
    // so it gets 2.25 and becomes 9 by 9.
    float f = W * scaleToScreenWidth / box.x;
    if (box.y * f > H) f = H * 0.9f / box.y;
    transform().set_local_scale(transform().local_scale() * f);
}

void PhotoFrameController::Center() {
    const engine::Camera* camera = engine::graphics_host(*this).main_camera();
    if (!camera) return;
    const engine::Vec3 eye = camera->transform().position();
    transform().set_position({eye.x, eye.y, transform().position().z});
}

bool PhotoFrameController::ShowSpriteFromAlbumByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(Photos.size())) return false;
    _index = index;
    return ShowSprite(Photos[static_cast<std::size_t>(index)]);
}

bool PhotoFrameController::ShowSpriteFromAlbumNext() {
    if (Photos.empty()) return false;
    // Wraps at the end: with three photos, index 2 goes to 0. The index moves even if ShowSprite
    // refuses an empty entry, so the next call steps past it.
    _index = _index + 1 >= static_cast<int>(Photos.size()) ? 0 : _index + 1;
    return ShowSprite(Photos[static_cast<std::size_t>(_index)]);
}

bool PhotoFrameController::ShowSpriteFromAlbumPrev() {
    if (Photos.empty()) return false;
    _index = _index - 1 < 0 ? static_cast<int>(Photos.size()) - 1 : _index - 1;
    return ShowSprite(Photos[static_cast<std::size_t>(_index)]);
}

bool PhotoFrameController::ShowSpriteFromAlbumByName(std::string_view spriteNameStartWith) {
    const std::string prefix = LowerCase(spriteNameStartWith);
    for (std::size_t i = 0; i < Photos.size(); ++i) {
        // The first match in album order decides, and an empty prefix matches the first photo.
        // Without a match the picture and _index stay as they were.
        if (LowerCase(Photos[i].name).starts_with(prefix)) {
            _index = static_cast<int>(i);
            return ShowSprite(Photos[i]);
        }
    }
    return false;
}

bool PhotoFrameController::ShowSprite(const engine::SpriteRef& photo) {
    if (photo.empty()) return false;
    // Looks the renderer up on demand, since a photo may be requested before on_first_frame has
    // run.
    if (!_spriteRenderer) TakePhotoRenderer();
    engine::SpriteRenderer* renderer = _spriteRenderer.get();
    if (!renderer) return false;
    renderer->set_sprite(photo);
    return true;
}

}  // namespace tapland
