/*
 * Drives a tree's falling leaves and its sounds from touch events. A touch starts the leaves at
 * once, and its release starts a countdown that stops them unless another touch takes over; a flag
 * and a touch counter, shared by the handler and the countdown, decide that. Swipes play a
 * separate sound with its own busy flag.
 */
#include "scenery/jelly/tree_jelly_controller.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/graphics/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"

#include "kit/animal_in_tree_controller.h"

namespace tapland {

void TreeJellyController::on_created() { _soundManager.emplace(); }

void TreeJellyController::on_first_frame() {
    if (engine::Transform* leaves = transform().find("Leafs/Particle System"))
        if (auto* particles = leaves->object().get_component<engine::ParticleSystem>())
            _leafsParticle = *particles;
    // The first child found to hold an animal wins; with none, touches fall back to OnTouchSound.
    for (const auto& child : object().children())
        if (auto* animal = child->get_component_in_children<AnimalInTreeController>()) {
            _animalInTree = *animal;
            break;
        }
}

void TreeJellyController::on_enabled() {
    TouchInspector::OnTouch.Add<&TreeJellyController::TouchInspector_OnTouch>(this);
    TouchInspector::OnSwipe.Add<&TreeJellyController::TouchInspector_OnSwipe>(this);
}

void TreeJellyController::on_disabled() {
    TouchInspector::OnTouch.Remove<&TreeJellyController::TouchInspector_OnTouch>(this);
    TouchInspector::OnSwipe.Remove<&TreeJellyController::TouchInspector_OnSwipe>(this);
}

void TreeJellyController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.Phase == engine::TouchPhase::Began) {
        // Only a touch on the tree alone: a bird or a fruit in front of it takes the touch.
        if (!touchInfo.BeganOnlyOn(transform())) return;
        if (engine::ParticleSystem* leaves = _leafsParticle.get()) leaves->play();
        _leafFallingStarted = true;
        ++_touchesBegun;
        if (AnimalInTreeController* animal = _animalInTree.get())
            animal->PlayMainAnimation().detach();
        else if (_soundManager)
            _soundManager->PlayOnce(OnTouchSound, 1.0f).detach();
    } else if (touchInfo.Phase == engine::TouchPhase::Ended && touchInfo.BeganOn(transform())) {
        // Cleared before the countdown makes its checks: a flag still set would end it at the
        // first one, and the leaves would keep falling.
        _leafFallingStarted = false;
        StopLeavesLater().detach();
    }
}

engine::Task<> TreeJellyController::StopLeavesLater() {
    // A touch that began since, however short, hands the leaves on to its own countdown; the flag
    // alone would miss a quick tap that fell between two checks.
    const int touches = _touchesBegun;
    // 20 checks 100 ms apart make the 2 s. If a new tap begins at 450 ms and ends at 480 ms, the
    // check at 500 ms sees the flag down but the count changed, so this countdown quits and the
    // tap's own runs on to about 2480 ms.
    for (int i = 0; i < 20; ++i) {
        co_await engine::delay(100);
        if (_leafFallingStarted || _touchesBegun != touches) co_return;
    }
    if (engine::ParticleSystem* leaves = _leafsParticle.get()) leaves->stop();
}

void TreeJellyController::TouchInspector_OnSwipe(TouchInfo& touchInfo) {
    if (!touchInfo.IsSwipe || !touchInfo.BeganOn(transform()) || _playingSoundLeavesFalling) return;
    PlayLeavesSound().detach();
}

engine::Task<> TreeJellyController::PlayLeavesSound() {
    // Raised before the wait, so swipe events that arrive during the clip do not start a second
    // one.
    _playingSoundLeavesFalling = true;
    if (_soundManager) co_await _soundManager->PlayOnce(FallingLeavesSound, 1.0f);
    _playingSoundLeavesFalling = false;
}

}  // namespace tapland
