#pragma once
// A stamp of the wrong shape, made where the child taps after a wrong guess; a tap pops it.

#include <string_view>
#include <vector>

#include "engine/async/task.h"
#include "engine/content/asset_ref.h"

#include "kit/entity_base.h"

namespace tapland {

class ShapeSelectableController : public EntityBase {
public:
    engine::ClipRef OnShowSound;
    std::vector<engine::SpriteRef> Sprites;

    // The first sprite whose name contains `name` (ignoring case); no sprite when none does.
    void SelectShape(std::string_view name);
    // Turns by a whole number of degrees from min to max - 1, relative to the current rotation.
    void RotateRandom(int min, int max);
    // Uniform scale p / 100 for a whole p from minPercent to maxPercent - 1.
    void ScaleRandom(int minPercent, int maxPercent);
    engine::Task<> DestroyAfterSec(int seconds);
    // Own renderer fully transparent; children untouched.
    void HideSpriteAndChildsSprites();

protected:
    void on_first_frame() override;
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    bool _hidden = false;
    SoundManager _showSound;
};

}  // namespace tapland
