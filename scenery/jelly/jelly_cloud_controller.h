#pragma once
// A soft cloud: a tap rains or thunders, a held finger squeezes it until it bursts (and it comes
// back), a drag that starts on it moves it sideways, and it may drift once at start. It moves the
// physics bodies of its soft body's reference points, found by name; the picture follows them.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class Animator;
class Body2D;
class Collider;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace tapland {

class JellyCloudController : public engine::Component {
public:
    // Size of the mesh bounds on the first frame.
    engine::Vec3 Size() const { return _size; }
    // Index 0 is the central point, then the rim points in the order found.
    std::vector<engine::Ref<engine::Body2D>> PointsRigids;
    int JellyPointsNumber = 0;
    float MoveOnStartDistanceX = 0;
    float MoveOnStartSpeed = 0;
    bool AppearAfterExplode = true;
    bool ExplodeOnSqueeze = true;
    bool ThudnersEnabled = false;
    bool RainEnabled = false;
    engine::ClipRef ThunderSound;
    engine::ClipRef RainSound;
    // Played once as the cloud bursts; none by default.
    engine::ClipRef ExplodeSound;
    // A drag that began on the cloud is in progress.
    bool IsSwipe = false;
    // Raised with the cloud and the collider that entered its trigger.
    std::function<void(JellyCloudController&, engine::Collider&)> OnColision;

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void TouchInspector_OnSwipe(TouchInfo& touchInfo);

    // Looks the reference points up by name; false (try again later) while the centre is missing.
    bool Initialize();
    void MoveCloud(engine::Vec3 endPosition, float speed);
    void StopMoveCloud();
    void MoveCloudInAxisXOnSwipe(const TouchInfo& touchInfo);
    void Squeeze(float speed);
    void StopSqueeze();
    engine::Task<> AfterSqueeze();
    engine::Task<> Explode();
    engine::Task<> Appear();
    engine::Task<> SetThunder();
    engine::Task<> SetRain();
    void Hide();
    void Show();
    engine::Task<> PlayTouchEffect();

    // Moves `body` from a to b at `speed` units per second, one piece per physics step, holding
    // still while a drag is on; runs `callback` on arrival. The first piece moves at once.
    std::shared_ptr<engine::Routine> MoveJointAsync(engine::Body2D& body, engine::Vec2 a, engine::Vec2 b,
                                                    float speed, std::function<void()> callback);

    bool IsInitialized() const { return _isInitialized; }
    bool FaceAnimIsOn() const { return _faceAnimIsOn; }
    bool ExplosionIsRunning() const { return _explosionIsRunning; }

protected:
    void on_first_frame() override;
    void on_frame() override;
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;
    void on_trigger_enter(engine::Collider& other) override;

private:
    void PlayState(const char* state);
    engine::SceneObject* FindChild(const char* name);

    engine::Vec3 _size{};
    bool _isInitialized = false;
    // Empty until first started; a finished routine stays set.
    std::shared_ptr<engine::Routine> _squeezeRoutine1;
    std::shared_ptr<engine::Routine> _squeezeRoutine2;
    std::shared_ptr<engine::Routine> _moveCloudRoutine;
    bool _objectTouched = false;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    std::optional<SoundManager> _soundManager;
    bool _faceAnimIsOn = false;
    bool _explosionIsRunning = false;
    engine::Ref<engine::SceneObject> _rain;
    engine::Ref<engine::SceneObject> _thunder;
};

}  // namespace tapland
