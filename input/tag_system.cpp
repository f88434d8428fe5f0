/*
 * Fills the registry as Taggable objects are created and answers lookups by tag prefix, so an
 * object can be found only after it has registered.
 */
#include "input/tag_system.h"

#include "input/taggable.h"

namespace tapland {

void TagSystem::AddObjectTags(const Taggable& taggable) {
    for (const std::string& tag : taggable.Tags) {
        auto it = AllTaggedObjects.find(tag);
        if (it == AllTaggedObjects.end()) it = AllTaggedObjects.emplace(tag, Registry::mapped_type{}).first;
        it->second.emplace_back(&taggable.object());
    }
}

std::optional<std::vector<engine::SceneObject*>> TagSystem::FindObjectsWithTag(std::string_view tagToFind) {
    std::vector<engine::SceneObject*> found;
    ForEachObjectWithTag(tagToFind, [&](engine::SceneObject& object) { found.push_back(&object); });
    // Covers both an unknown tag and entries whose objects are all gone.
    if (found.empty()) return std::nullopt;
    return found;
}

}  // namespace tapland
