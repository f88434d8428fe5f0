/*
 * Runs one animal's visit as a coroutine: in along a curve to the food, a timed meal there, then
 * out along a second curve. Both legs go through Follow, which looks the animal up again each
 * frame and reports when it has vanished, so that the visit can end early. OnlyBackgroundHit
 * stands apart from the walk and judges whether a tap landed on the background alone.
 */
#include "scenery/walkers/background_walk.h"

#include <algorithm>
#include <vector>

#include "engine/async/waits.h"
#include "engine/base/clock.h"
#include "engine/graphics/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_host.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

#include "kit/animal_steps.h"
#include "kit/responders/parabolic_move_controller.h"

namespace tapland {

namespace {

void PlayOn(engine::SceneObject* animal, std::string_view state) {
    if (animal) PlayAnimatorState(animal->get_component<engine::Animator>(), state);
}

// Played every frame near the food: restarting it each frame would freeze it on its first pose.
void KeepPlaying(engine::SceneObject* animal, std::string_view state) {
    engine::Animator* animator = animal ? animal->get_component<engine::Animator>() : nullptr;
    if (animator && animator->current_state() != state) animator->play(state);
}

// Moves the animal along one curve until it arrives; false when the animal is gone meanwhile.
engine::Task<bool> Follow(BackgroundWalk& walk, engine::Vec3 from, engine::Vec3 control, engine::Vec3 to,
                          bool eatOnTheWay) {
    // Made anew for each call, so nothing of the entry curve carries over into the exit curve.
    ParabolicMoveController curve;
    while (true) {
        // Other code may destroy the animal while this task waits, so the pointer is fetched every
        // frame and never kept across the co_await.
        engine::SceneObject* animal = walk.animal.get();
        if (!animal) co_return false;
        const float dt = engine::current_host().clock().delta_seconds();
        const float progress = curve.Update(animal->transform(), dt, from, control, to, walk.speed);
        if (eatOnTheWay && progress >= walk.eatFrom) KeepPlaying(animal, walk.eatState);
        if (progress >= 1) co_return true;
        co_await engine::next_frame();
    }
}

}  // namespace

// The walk is taken by value and so lives in the coroutine frame, where Follow's reference to it
// stays valid between frames. Its state names are only views: their text must outlive the walk.
engine::Task<> RunBackgroundWalk(BackgroundWalk walk) {
    engine::SceneHost& engine = engine::current_host();
    if (!co_await Follow(walk, walk.start, walk.control, walk.end, walk.eatFrom < 1)) {
        if (engine::SceneObject* food = walk.food.get()) engine.destroy(*food);
        co_return;
    }
    if (walk.eatSeconds > 0) {
        PlayOn(walk.animal.get(), walk.eatState);
        float left = walk.eatSeconds;
        while (left > 0 && walk.animal) {
            co_await engine::next_frame();
            left -= engine.clock().delta_seconds();
        }
    }
    // Also reached when the animal vanished during the meal, so the food is removed before that is
    // tested.
    if (engine::SceneObject* food = walk.food.get()) engine.destroy(*food);
    if (!walk.animal) co_return;
    PlayOn(walk.animal.get(), walk.leaveState);
    engine::Vec3 control;
    engine::Vec3 to;
    walk.exit(walk.end, control, to);
    if (co_await Follow(walk, walk.end, control, to, false))
        if (engine::SceneObject* animal = walk.animal.get()) engine.destroy(*animal);
}

bool OnlyBackgroundHit(std::string_view name, engine::Vec3 screenPoint, std::vector<engine::Collider*>& hits,
                       std::span<const engine::Ref<engine::SceneObject>> companions) {
    engine::current_host<engine::PhysicsHost>().physics().hits_at_screen_point(screenPoint, hits);
    // Stays false when nothing was hit or every hit was skipped: "moon" alone gives false, "moon"
    // plus an object called `name` gives true.
    bool any = false;
    for (const engine::Collider* hit : hits) {
        const std::string& hitName = hit->object().name();
        if (hitName == "BubblesOnSwipe" || hitName == "moon") continue;
        if (std::ranges::any_of(companions, [&](const auto& c) { return c.get() == &hit->object(); }))
            continue;
        if (hitName != name) return false;
        any = true;
    }
    return any;
}

}  // namespace tapland
