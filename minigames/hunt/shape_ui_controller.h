#pragma once
// The shape hunt's presentation on "ShapeUI": which shape is asked for, and the show of a touched
// shape at the bottom of the screen (big shape, bear saying yes or no, rewards or stamps).

#include <optional>
#include <string>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"
#include "kit/sound/sound_manager.h"

namespace engine {
class SceneObject;
}

namespace tapland {

class ShapeUiController : public EntityBase {
public:
    // Big shapes; their root names are the hunt's shape names. At least two, named differently.
    std::vector<engine::TemplateRef> Shapes;
    engine::ClipRef SuccessSound;
    engine::ClipRef FailureSound;
    engine::TemplateRef OnClickEntitySuccess;
    engine::TemplateRef OnClickEntityFailure;

    std::optional<engine::TemplateRef> prevLookingForShape;
    std::optional<engine::TemplateRef> lookingForShape;

    // The next shape in the cyclic order of Shapes that differs from the current one; announced on the hub.
    void SelectLookingForShape();
    // One presentation for the touched small shape; finishes at once while another runs.
    engine::Task<> StartAnimationAsync(std::string shapeName);
    // Puts the presentation away: "Empty", back to the resting place, stamps gone.
    void StopAnimation();
    // The shape asked for before the current one, or the current one when there was none before.
    std::optional<engine::TemplateRef> GetPrevLookingForShapeName() const;
    // Instance ids of every collider's transform under a screen point.
    static std::vector<int> GetHitsNames(engine::Vec3 touchPosition);

    bool TaskStarted() const { return _taskStarted; }
    bool Success() const { return _success; }
    engine::SceneObject* Child() const { return child.get(); }
    const std::vector<engine::Ref<engine::SceneObject>>& FailureObjects() const { return _failureObjects; }
    engine::Vec3 BasePosition() const { return _basePosition; }

protected:
    void on_first_frame() override;
    // A tap on the presentation: cancel, or a reward after a success, or a stamp after a wrong guess.
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::SceneObject* Container() const;
    engine::SceneObject* ContainerChild(std::string_view name) const;

    engine::Vec3 _basePosition;
    float _screenWidth = 0;
    bool _taskStarted = false;
    bool _success = false;
    std::string _selectedShapeName;
    std::vector<engine::Ref<engine::SceneObject>> _failureObjects;
    std::vector<int> _hits;  // the hits of the tap being handled
    int _index = 0;
    engine::Ref<engine::SceneObject> child;
    engine::CancellationSource cts;
    SoundManager _soundManager;
};

}  // namespace tapland
