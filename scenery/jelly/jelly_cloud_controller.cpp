/*
 * Drives a soft cloud made of a centre point and rim points, which are separate scene objects
 * found by name. Holding a finger on it squeezes two rim points towards the centre, and a squeeze
 * that arrives may burst the cloud; a short tap starts rain or thunder, and a swipe drags all
 * points along. Timed moves go through MoveJointAsync, which pauses while IsSwipe is set. The
 * flags _faceAnimIsOn and _explosionIsRunning keep the effects from overlapping. Nothing moves
 * until Initialize has found the centre.
 */
#include "scenery/jelly/jelly_cloud_controller.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "engine/async/waits.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/content/content_host.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_host.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "core/scene_object_helper.h"
#include "input/touch_inspector.h"

namespace tapland {

namespace {

// World units per second: a rim point 1.2 away from the centre needs about 2 s.
constexpr float squeeze_speed = 0.6f;

// Puts a point where it is told, without the speed it had: a placed point must not fly off later.
void PutBody(engine::Body2D& body, engine::Vec2 at) {
    engine::Transform& t = body.transform();
    t.set_position({at.x, at.y, t.position().z});
    body.set_velocity({});
}

}  // namespace

void JellyCloudController::on_first_frame() {
    _animator = object().get_component<engine::Animator>();
    _meshRenderer = object().get_component<engine::MeshRenderer>();
    if (engine::SceneObject* explosion = FindChild("Cloud Particle Explosion"))
        _particleSystem = explosion->get_component<engine::ParticleSystem>();
    // May stay null; the users of both children check for that.
    _rain = FindChild("Rain");
    _thunder = FindChild("Thunder");
    // Made only now, so code that can run before the first frame has to test it.
    _soundManager.emplace();
    if (engine::MeshRenderer* mesh = _meshRenderer.get()) {
        engine::Vec2 size = mesh->world_bounds().size();
        _size = {size.x, size.y, 0};
    }
}

void JellyCloudController::on_frame() {
    // Tried again every frame until the centre point exists, since the points may enter the scene
    // later than the cloud.
    if (!_isInitialized) Initialize();
    // The routine pointer is never cleared once set, so the starting drift happens at most once,
    // and not at all if something else has moved the cloud before.
    if (_isInitialized && !_moveCloudRoutine && MoveOnStartDistanceX != 0 && MoveOnStartSpeed > 0) {
        if (engine::Body2D* centre = PointsRigids[0].get()) {
            engine::Vec2 at = centre->position();
            MoveCloud({at.x + MoveOnStartDistanceX, at.y, 0}, MoveOnStartSpeed);
        }
    }
    if (PointsRigids.size() >= 2) {
        // Rain and thunder ride on the first rim point found, keeping their own z so that the
        // drawing order stays.
        if (engine::Body2D* rim = PointsRigids[1].get()) {
            engine::Vec2 at = rim->position();
            for (engine::SceneObject* child : {_rain.get(), _thunder.get()}) {
                if (!child) continue;
                engine::Vec3 was = child->transform().position();
                child->transform().set_position({at.x, at.y, was.z});
            }
        }
    }
}

void JellyCloudController::on_enabled() {
    TouchInspector::OnTouch.Add<&JellyCloudController::TouchInspector_OnTouch>(this);
    TouchInspector::OnSwipeMoving.Add<&JellyCloudController::TouchInspector_OnSwipe>(this);
}

void JellyCloudController::on_disabled() {
    TouchInspector::OnTouch.Remove<&JellyCloudController::TouchInspector_OnTouch>(this);
    TouchInspector::OnSwipeMoving.Remove<&JellyCloudController::TouchInspector_OnSwipe>(this);
}

void JellyCloudController::on_destroyed() {
    if (_soundManager) _soundManager->Dispose();
}

void JellyCloudController::on_trigger_enter(engine::Collider& other) {
    if (OnColision) OnColision(*this, other);
}

engine::SceneObject* JellyCloudController::FindChild(const char* name) {
    // Looks at direct children only and takes the first match.
    for (const auto& child : object().children())
        if (child->name() == name) return child.get();
    return nullptr;
}

void JellyCloudController::PlayState(const char* state) {
    if (engine::Animator* animator = _animator.get()) animator->play(state);
}

bool JellyCloudController::Initialize() {
    engine::ContentHost& e = engine::content_host(*this);
    const std::string& name = object().name();
    engine::SceneObject* centre = e.find(name + " Central Ref Point");
    // Leaves before anything is changed, so the next frame can simply try again.
    if (!centre) return false;
    PointsRigids.clear();
    // Slot 0 belongs to the centre even when it has no body and the reference is null; the other
    // methods rely on that index.
    PointsRigids.emplace_back(centre->get_component<engine::Body2D>());
    // The upper end is included: a JellyPointsNumber of 8 tries the names 0 to 8. A skipped point
    // moves the later ones up, so a place in the list is not the number in the name.
    for (int i = 0; i <= JellyPointsNumber; ++i) {
        // A point that is missing, or has no body, is left out.
        engine::SceneObject* point = e.find(name + " Ref Point " + std::to_string(i));
        if (!point) continue;
        if (auto* body = point->get_component<engine::Body2D>()) PointsRigids.emplace_back(body);
    }
    _isInitialized = true;
    return true;
}

// Moves a body in a straight line from a to b at a steady speed, one piece per physics step, and
// calls back on arrival. The returned pointer is never null, and stopping the routine early also
// drops the callback.
std::shared_ptr<engine::Routine> JellyCloudController::MoveJointAsync(engine::Body2D& body, engine::Vec2 a,
                                                                      engine::Vec2 b, float speed,
                                                                      std::function<void()> callback) {
    struct Move {
        engine::Ref<engine::Body2D> body;
        engine::Vec2 a, b;
        float step = 0;
        float t = 0;
        std::function<void()> callback;
        bool arrived = false;
    };
    // Shared, because the function object is copied into the routine and all copies must advance
    // the same state.
    auto move = std::make_shared<Move>();
    move->body = body;
    move->a = a;
    move->b = b;
    const float distance = (b - a).length();
    // The step is held in microseconds. At 20000 of them, a distance of 3 and speed 0.6, t grows
    // by 0.004 each time, so the way takes 250 steps or 5 s.
    const float seconds = static_cast<float>(engine::Clock::physics_step) / 1e6f;
    // No way to go (or no speed): the first piece already covers it.
    move->step = distance > 0 && speed > 0 ? speed / distance * seconds : 2.0f;
    move->callback = std::move(callback);

    // One piece of the way; true once the move is over.
    auto piece = [this, move]() {
        engine::Body2D* target = move->body.get();
        if (!target || move->arrived) return true;
        if (move->t <= 1) {
            // A swipe holds t still, so the move later goes on along its old line from where it
            // paused.
            if (!IsSwipe) {
                move->t += move->step;
                // The last piece may overshoot: 0.9 plus 0.3 is clamped to 1 and lands on b, not
                // beyond it.
                PutBody(*target, move->a + (move->b - move->a) * std::clamp(move->t, 0.0f, 1.0f));
            }
            return false;
        }
        if (IsSwipe) return false;
        PutBody(*target, move->b);
        // Reached one step after t has passed 1, which gives the callback a step of its own.
        move->arrived = true;
        if (move->callback) move->callback();
        return true;
    };
    // Created before it is started so that the step function can hold a weak pointer to it; a
    // strong one would make the routine keep itself alive.
    auto routine = std::make_shared<engine::Routine>();
    // The first piece runs at once, without waiting for a physics step. The callback cannot come
    // from here, since t starts at 0.
    if (piece()) return routine;
    // The routine ends itself on arrival; its handle may already be gone by then.
    *routine = engine::Routine::start(
        *this,
        [piece, self = std::weak_ptr<engine::Routine>(routine)]() {
            if (!piece()) return;
            if (std::shared_ptr<engine::Routine> r = self.lock()) r->stop();
        },
        engine::StepKind::PhysicsStep);
    return routine;
}

void JellyCloudController::MoveCloud(engine::Vec3 endPosition, float speed) {
    if (!_isInitialized || PointsRigids.empty()) return;
    engine::Body2D* centre = PointsRigids[0].get();
    if (!centre) return;
    // Two routines placing the same body would pull it to and fro, so the old one ends first.
    if (_moveCloudRoutine) _moveCloudRoutine->stop();
    _moveCloudRoutine =
        MoveJointAsync(*centre, centre->position(), {endPosition.x, endPosition.y}, speed, {});
}

void JellyCloudController::StopMoveCloud() {
    // The pointer is kept on purpose of the test in on_frame: clearing it would let the starting
    // drift begin again.
    if (_moveCloudRoutine) _moveCloudRoutine->stop();
}

void JellyCloudController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    // Remembered for the swipe handler, which only takes hold of a cloud the finger was on.
    _objectTouched = touchInfo.EndsOn(transform());
    const bool ended = touchInfo.Phase == engine::TouchPhase::Ended;
    if (ended) {
        IsSwipe = false;
        if (!touchInfo.IsSwipe && _objectTouched && !_faceAnimIsOn && !_explosionIsRunning) {
            std::mt19937 generator = host().random().make_generator();
            // Four of the nine numbers are even and ask for thunder. With thunder off these fall
            // through to rain, so a 4 then rains if rain is enabled.
            const int r = std::uniform_int_distribution<int>(1, 9)(generator);
            if (r % 2 == 0 && ThudnersEnabled)
                static_cast<void>(SetThunder());
            else if (RainEnabled)
                static_cast<void>(SetRain());
        }
    }
    // A finger resting on the cloud squeezes it; each further report starts the squeeze anew from
    // where the points are now.
    if (!touchInfo.IsSwipe && _objectTouched && !ended) {
        Squeeze(squeeze_speed);
        return;
    }
    // Lifting, swiping or leaving the cloud ends the squeeze, and a squeeze cut short does not
    // burst it.
    if (_squeezeRoutine1 && _squeezeRoutine2) StopSqueeze();
}

void JellyCloudController::TouchInspector_OnSwipe(TouchInfo& touchInfo) {
    const engine::TouchPhase phase = touchInfo.Phase;
    // Stays set until a touch ends, and meanwhile holds back the timed moves, which would fight
    // the finger.
    if ((phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved) && _objectTouched)
        IsSwipe = true;
    MoveCloudInAxisXOnSwipe(touchInfo);
}

void JellyCloudController::MoveCloudInAxisXOnSwipe(const TouchInfo& touchInfo) {
    if (!IsSwipe || PointsRigids.empty()) return;
    engine::Body2D* centre = PointsRigids[0].get();
    if (!centre) return;
    float target = touchInfo.EndPositionWorldPoint().x;
    // A finger sliding off the glass leaves the cloud at the edge, whole and in reach, not beyond it.
    if (const engine::Camera* camera = engine::graphics_host(*this).main_camera()) {
        // How far the touch area reaches either side of the centre point. The box rides on the object,
        // which follows the centre, so it gives the reach; the rim points do not: a fast drag leaves
        // them springing far behind, and their spread would make the cloud seem wider than the view.
        float left = 0;
        float right = 0;
        if (const auto* box = object().get_component<engine::BoxCollider>()) {
            const engine::Bounds2 area = box->world_bounds();
            const float x = transform().position().x;
            left = std::max(0.0f, x - area.min.x);
            right = std::max(0.0f, area.max.x - x);
        } else {
            // Without a box the spread of the points is the best measure at hand; the centre
            // itself adds 0.
            for (const engine::Ref<engine::Body2D>& point : PointsRigids)
                if (const engine::Body2D* body = point.get()) {
                    const float away = body->position().x - centre->position().x;
                    left = std::max(left, -away);
                    right = std::max(right, away);
                }
        }
        const engine::Bounds2 view = camera->world_view();
        // With a view from -10 to 10 and a reach of 3 on both sides, the centre may go from -7 to
        // 7, so a finger at 12 leaves it at 7.
        const float lowest = view.min.x + left;
        const float highest = view.max.x - right;
        // A view narrower than the cloud still keeps its middle in sight.
        target = lowest <= highest ? std::clamp(target, lowest, highest) : (lowest + highest) / 2;
    }
    // One shift for all points keeps the cloud's shape, and leaving y alone keeps its height.
    const float dx = target - centre->position().x;
    for (const engine::Ref<engine::Body2D>& point : PointsRigids) {
        if (engine::Body2D* body = point.get()) {
            engine::Vec2 at = body->position();
            body->move_position({at.x + dx, at.y});
        }
    }
}

void JellyCloudController::Squeeze(float speed) {
    // Needs the centre and two rim points.
    if (PointsRigids.size() < 3) return;
    engine::Body2D* centre = PointsRigids[0].get();
    engine::Body2D* first = PointsRigids[1].get();
    engine::Body2D* second = PointsRigids[2].get();
    if (!centre || !first || !second) return;
    // Taken once, so both points head for where the centre was when the squeeze began.
    const engine::Vec2 middle = centre->position();
    if (_squeezeRoutine1) _squeezeRoutine1->stop();
    if (_squeezeRoutine2) _squeezeRoutine2->stop();
    _squeezeRoutine1 = MoveJointAsync(*first, first->position(), middle, speed, {});
    // Only the second move carries the callback, so one squeeze leads to one AfterSqueeze.
    _squeezeRoutine2 = MoveJointAsync(*second, second->position(), middle, speed,
                                      [this]() { static_cast<void>(AfterSqueeze()); });
}

void JellyCloudController::StopSqueeze() {
    if (_squeezeRoutine1) _squeezeRoutine1->stop();
    if (_squeezeRoutine2) _squeezeRoutine2->stop();
}

engine::Task<> JellyCloudController::AfterSqueeze() {
    // A second squeeze of the hidden cloud must not burst it again while it is away.
    if (!ExplodeOnSqueeze || _explosionIsRunning) co_return;
    // Set before the first wait, so that it also keeps taps from starting rain or thunder while
    // the cloud is away.
    _explosionIsRunning = true;
    co_await Explode();
    if (AppearAfterExplode) {
        // Added to the particle time: with particles living 2 s the cloud is back 5 s after the
        // burst.
        co_await engine::delay(3000);
        co_await Appear();
    }
    _explosionIsRunning = false;
}

engine::Task<> JellyCloudController::Explode() {
    // Only the mesh goes dark; the object stays active and can still be touched.
    Hide();
    int lifetimeMs = 0;
    if (engine::ParticleSystem* particles = _particleSystem.get()) {
        particles->play();
        // Seconds to milliseconds, 1.5 becoming 1500; without particles the wait is 0.
        lifetimeMs = static_cast<int>(particles->start_lifetime * 1000);
    }
    // Not awaited, so the length of the sound has no say in when the cloud returns or goes.
    if (_soundManager) static_cast<void>(_soundManager->PlayOnce(ExplodeSound, 1.0f));
    co_await engine::delay(lifetimeMs);
    if (!AppearAfterExplode) host().destroy(object());
}

engine::Task<> JellyCloudController::Appear() {
    Show();
    PlayState("Appear");
    // Gives the "Appear" state 450 ms before the face goes back to "Empty".
    co_await engine::delay(450);
    PlayState("Empty");
}

engine::Task<> JellyCloudController::SetRain() {
    _faceAnimIsOn = true;
    engine::SceneObject* rain = SceneObjectHelper::FindInActiveObjectByName("Rain", object().name());
    // The child can be destroyed while the sound plays, so it is reached through a reference that
    // then reads null.
    const engine::Ref<engine::SceneObject> held(rain);
    if (rain) rain->set_active(true);
    PlayState("Rain");
    // The rain lasts as long as its sound does.
    if (_soundManager) co_await _soundManager->PlayOnce(RainSound, 0.8f);
    PlayState("Empty");
    if (engine::SceneObject* alive = held.get()) alive->set_active(false);
    _faceAnimIsOn = false;
}

engine::Task<> JellyCloudController::SetThunder() {
    _faceAnimIsOn = true;
    engine::SceneObject* thunder = SceneObjectHelper::FindInActiveObjectByName("Thunder", object().name());
    const engine::Ref<engine::SceneObject> held(thunder);
    if (thunder) thunder->set_active(true);
    PlayState("Thunders");
    if (_soundManager) co_await _soundManager->PlayOnce(ThunderSound, 1.0f);
    // Thunder stays for another 1.5 s after its sound, and _faceAnimIsOn blocks new effects for
    // that time too.
    co_await engine::delay(1500);
    PlayState("Empty");
    if (engine::SceneObject* alive = held.get()) alive->set_active(false);
    _faceAnimIsOn = false;
}

void JellyCloudController::Hide() {
    if (engine::MeshRenderer* mesh = _meshRenderer.get()) mesh->set_enabled(false);
}

void JellyCloudController::Show() {
    if (engine::MeshRenderer* mesh = _meshRenderer.get()) mesh->set_enabled(true);
}

engine::Task<> JellyCloudController::PlayTouchEffect() {
    engine::ParticleSystem* particles = _particleSystem.get();
    if (!particles) co_return;
    const engine::Ref<engine::ParticleSystem> held(particles);
    particles->play();
    // A third of the particle lifetime: 3 s gives a puff of 1000 ms.
    co_await engine::delay(static_cast<int>(particles->start_lifetime * 1000 / 3));
    if (engine::ParticleSystem* alive = held.get()) alive->stop();
}

}  // namespace tapland
