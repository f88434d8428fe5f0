#pragma once
// The farm's and the jungle's background animals: they read the touches themselves, and a tap that
// hits only the background (objects of this object's name) puts food there and brings an animal in.

#include <optional>
#include <vector>

#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace tapland {

class BackgroundObjectsTouchController : public engine::Component {
public:
    std::vector<engine::TemplateRef> Entities;
    engine::TemplateRef OnClickEntity;
    engine::ClipRef OnClickSound;
    float MinY = 1;
    float MaxY = 4;
    int MaxAmplitudeYEntryInPercent = 50;
    int MaxAmplitudeYExitInPercent = 50;
    int MaxAmplitudeXEntryInPercent = 50;
    int MaxAmplitudeXExitInPercent = 50;
    // Objects a tap may hit together with the background and still bring an animal (the ball's
    // invisible walls standing on the yard).
    std::vector<engine::Ref<engine::SceneObject>> IncludedClickAreas;

    // Food at the screen point and an animal coming to it; the point is checked by the caller.
    void Bring(engine::Vec3 screenPoint);

protected:
    void on_first_frame() override;
    void on_frame() override;
    void on_destroyed() override;

    // How far short of the food the animal stops, from the animal's size: farm and jungle differ.
    virtual engine::Vec3 EndNear(engine::Vec3 food, engine::SceneObject& animal) const = 0;

private:
    // Where a finger came down: only a touch that began on the bare background too can be a tap on it
    // (a finger that swipes the sun down and lifts over the yard brings nothing).
    struct Began {
        int finger;
        bool onBackground;
    };

    void Consider(engine::Vec3 screenPoint);
    bool OnBackground(engine::Vec3 screenPoint);

    std::optional<SoundManager> _mainSoundManager;
    std::vector<engine::Collider*> _hits;
    std::vector<Began> _began;
};

}  // namespace tapland
