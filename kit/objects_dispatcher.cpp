/*
 * Dispatches copies from a ring of templates and tracks them in _instantiated, oldest first. The
 * next and previous calls move currentIndex and hand over to InstaniateCurrent, which drops dead
 * entries, makes and names the copy, then retires an older one if the list is too long. The list
 * holds handles that turn empty when a copy is destroyed elsewhere, so its readers test each
 * handle before using it.
 */
#include "kit/objects_dispatcher.h"

#include <algorithm>
#include <string>

#include "engine/content/content_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "kit/numbered_name.h"
#include "kit/responders/destroyable.h"

namespace tapland {

// Empty handles can linger until the next cleanup, so the list's size alone would count too many.
int ObjectsDispatcher::InstantiatedCount() const {
    return static_cast<int>(std::count_if(_instantiated.begin(), _instantiated.end(),
                                          [](const auto& copy) { return bool(copy); }));
}

engine::SceneObject* ObjectsDispatcher::IntantiatedLast() const {
    return _instantiated.empty() ? nullptr : _instantiated.back().get();
}

// The index moves before the copy is made: with three templates and the initial index 0, the first
// call dispatches Objects[1], and index 2 wraps to 0.
engine::Task<engine::Ref<engine::SceneObject>> ObjectsDispatcher::InstaniateNext(engine::Vec3 position,
                                                                                 engine::SceneObject* parent,
                                                                                 bool rootParent) {
    ++currentIndex;
    if (currentIndex >= static_cast<int>(Objects.size())) currentIndex = 0;
    return InstaniateCurrent(position, parent, rootParent);
}

engine::Task<engine::Ref<engine::SceneObject>> ObjectsDispatcher::InstaniatePrev(engine::Vec3 position,
                                                                                 engine::SceneObject* parent,
                                                                                 bool rootParent) {
    --currentIndex;
    // For an empty ring size - 1 would be -1; the index is held at 0 and InstaniateCurrent then
    // finds nothing to copy.
    if (currentIndex < 0) currentIndex = std::max(0, static_cast<int>(Objects.size()) - 1);
    return InstaniateCurrent(position, parent, rootParent);
}

engine::Task<engine::Ref<engine::SceneObject>> ObjectsDispatcher::InstaniateCurrent(
    engine::Vec3 position, engine::SceneObject* parent, bool rootParent) {
    // Must come before the limit check below, or copies already gone would count towards it and
    // cost a living one its place.
    CleanupDestroyedObjects();
    // An empty ring or an unset template dispatches nothing, silently, as missing content does.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(Objects.size())) co_return {};
    const engine::TemplateRef& original = Objects[static_cast<std::size_t>(currentIndex)];
    if (original.empty()) co_return {};
    _soundManager.PlayOnce(SoundOnDispatch, 1.0f).detach();

    // rootParent wins even when a parent is passed.
    engine::SceneObject* under = rootParent ? nullptr : (parent != nullptr ? parent : &object());
    engine::SceneObject& copy = engine::content_host(*this).instantiate(
        original.name, position, engine::Quat::identity(), under != nullptr ? &under->transform() : nullptr);
    NumberName(copy, instantiatedNo);
    ++instantiatedNo;
    const engine::Ref<engine::SceneObject> made(copy);
    _instantiated.push_back(made);

    // The new copy is already counted: with a limit of 5, the sixth entry starts a retirement. At
    // most one copy is retired per dispatch, and copies without IDestroyable are passed over.
    if (static_cast<int>(_instantiated.size()) > MaxObjectsCount) {
        for (const engine::Ref<engine::SceneObject>& oldest : _instantiated) {
            engine::SceneObject* candidate = oldest.get();
            if (candidate == nullptr) continue;
            IDestroyable* destroyable = candidate->get_component<IDestroyable>();
            if (destroyable == nullptr || destroyable->DestroyInProgress()) continue;
            // A handle of its own, because the list may be changed during the wait and the loop's
            // reference would then dangle. For the same reason the loop must end after the wait.
            const engine::Ref<engine::SceneObject> chosen = oldest;
            co_await destroyable->Destroy();
            // Other dispatches may have changed the list meanwhile: remove the entry itself.
            const auto at = std::ranges::find(_instantiated, chosen);
            if (at != _instantiated.end()) _instantiated.erase(at);
            break;
        }
    }
    co_return made;
}

void ObjectsDispatcher::DestroyAllInstantiated() {
    for (auto it = _instantiated.rbegin(); it != _instantiated.rend(); ++it) {
        engine::SceneObject* copy = it->get();
        if (copy == nullptr) continue;
        // Detached, so all destructions start in this call without waiting for one another; a copy
        // without IDestroyable is just forgotten.
        if (IDestroyable* destroyable = copy->get_component<IDestroyable>()) destroyable->Destroy().detach();
    }
    // Every existing entry is removed; entries of copies already gone stay for the next cleanup.
    std::erase_if(_instantiated, [](const auto& copy) { return bool(copy); });
}

void ObjectsDispatcher::CleanupDestroyedObjects() {
    std::erase_if(_instantiated, [](const auto& copy) { return !copy; });
}

}  // namespace tapland
