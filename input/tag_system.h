#pragma once
// The process-wide registry of custom tags: tag -> objects that registered under it, in registration order.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"

namespace tapland {

class Taggable;

// Entries are never removed; objects that are gone are skipped when the registry is read. Keys are
// ordered, so the entries a prefix matches form one contiguous range.
class TagSystem {
public:
    using Registry = std::map<std::string, std::vector<engine::Ref<engine::SceneObject>>, std::less<>>;

    inline static Registry AllTaggedObjects;

    // Appends the taggable's object under each of its tags.
    static void AddObjectTags(const Taggable& taggable);
    // Live objects of every entry whose key starts with `tagToFind`, keys ascending; an object under two
    // matching keys is listed twice. nullopt when there are none.
    static std::optional<std::vector<engine::SceneObject*>> FindObjectsWithTag(std::string_view tagToFind);
    // Visits what FindObjectsWithTag would list, in the same order, without building the list.
    template <class Visit>
    static void ForEachObjectWithTag(std::string_view tagToFind, Visit&& visit) {
        for (auto it = AllTaggedObjects.lower_bound(tagToFind);
             it != AllTaggedObjects.end() && std::string_view(it->first).starts_with(tagToFind); ++it) {
            for (const auto& ref : it->second)
                if (engine::SceneObject* object = ref.get()) visit(*object);
        }
    }
    // Empties the registry (tests and fresh headless runs).
    static void Reset() { AllTaggedObjects.clear(); }
};

}  // namespace tapland
