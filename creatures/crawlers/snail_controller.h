#pragma once
// A snail: a crawler that hides in its shell for three seconds when touched and comes out the other
// way; it stays when out of view, and when its dispatcher retires it, it hurries off for eight seconds.

#include "engine/async/task.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"

#include "creatures/crawlers/worm_controller.h"

#include "kit/responders/destroyable.h"

namespace tapland {

class SnailController : public WormController, public IDestroyable {
public:
    bool HideOnClick = true;
    engine::ClipRef WhenHiddenSound;

    bool DestroyInProgress() const override { return _destroyInProgress; }
    engine::Task<> Destroy() override;
    bool IsHidden() const { return _isHidden; }

protected:
    void OnClick() override;
    void on_became_invisible() override {}

private:
    engine::Task<> Hide();

    engine::Vec2 _velocity{};
    bool _isHidden = false;
    bool _destroyInProgress = false;
};

}  // namespace tapland
