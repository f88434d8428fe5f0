#pragma once
// A framed picture on a wall: a tap enlarges it to nearly fill the screen, its cancel button shrinks it
// back; it holds an album it can step through or pick from by index or name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace tapland {

class PhotoFrameController : public engine::Component {
public:
    std::vector<engine::SpriteRef> Photos;
    bool MinimizeOnClose = false;
    bool HideOnStart = false;
    bool Maximized = false;

    // The picture "photo" shows; none without a renderer or a picture.
    std::optional<std::string> SpriteName() const;

    void Maximize();
    void MinimizeToBase();
    // Scales the frame so it covers `scaleToScreenWidth` of the screen's width, or 90 % of its height
    // when it would be taller than the screen.
    void Rescale(float scaleToScreenWidth);
    // To the camera's x and y; the frame keeps its own depth so it stays in front of the camera.
    void Center();

    bool ShowSpriteFromAlbumByIndex(int index);
    bool ShowSpriteFromAlbumNext();
    bool ShowSpriteFromAlbumPrev();
    bool ShowSpriteFromAlbumByName(std::string_view spriteNameStartWith);
    bool ShowSprite(const engine::SpriteRef& photo);

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;

private:
    void TakePhotoRenderer();

    engine::Transform* _buttonCancel = nullptr;
    engine::Vec3 _basePosition;
    engine::Vec3 _baseScale{1, 1, 1};
    int _index = 0;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

}  // namespace tapland
