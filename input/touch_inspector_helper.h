#pragma once
// Filters for hit lists (transform instance ids) by custom tags or by engine tags.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace tapland {

// Every filter returns a new list, each id at most once, and never changes `source`.
class TouchInspectorHelper {
public:
    // Ids in `source` whose objects carry a custom tag starting with `tag`, in the registry's order.
    static std::vector<int> WithTaggableTag(std::span<const int> source, std::string_view tag);
    // The same into `out` (cleared first; must not be `source`), reusing its storage.
    static void WithTaggableTag(std::span<const int> source, std::string_view tag, std::vector<int>& out);
    // Ids in `source`, in its order, whose objects carry no such custom tag.
    static std::vector<int> WithTaggableNoTag(std::span<const int> source, std::string_view tag);
    // Ids in `source` of active objects with the engine tag `tag`, in the engine's order; empty when the
    // project does not declare the tag.
    static std::vector<int> WithSceneTag(std::span<const int> source, std::string_view tag);
    // How many ids WithSceneTag / WithTaggableTag would list, without building the lists.
    static std::size_t CountWithSceneTag(std::span<const int> source, std::string_view tag);
    static std::size_t CountWithTaggableTag(std::span<const int> source, std::string_view tag);
    // Whether WithSceneTag would list anything, without building the list (touch handlers ask on every tap).
    static bool AnyWithSceneTag(std::span<const int> source, std::string_view tag);
    // The hits a tap is meant for: those tagged "talkBubble" if any, else those tagged "highPriorityTouch" or
    // "highPriorityTouchShapes" if any, else all of `source`.
    static std::vector<int> WithTouchPriority(std::span<const int> source);
    // Whether `id` is among WithTouchPriority(source), asked of the tag index without building lists: every
    // creature's handler asks it on every tap.
    static bool IsTouchTarget(std::span<const int> source, int id);
    // The object's Taggable holds exactly `tag`.
    static bool HasTaggableTag(const engine::SceneObject& obj, std::string_view tag);
};

}  // namespace tapland
