/*
 * Narrows lists of transform instance ids to those whose objects carry a tag. Custom tags are
 * looked up through TagSystem and engine tags through the content host; in both cases the tagged
 * objects are walked and each id is searched for in the hit list, so results mostly follow the tag
 * index rather than the order of the hits. On top of this, WithTouchPriority picks the hits a tap
 * is meant for, and IsTouchTarget answers the same question for one id by walking the same tiers.
 */
#include "input/touch_inspector_helper.h"

#include <algorithm>

#include "engine/content/content_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

#include "input/tag_system.h"
#include "input/taggable.h"

namespace tapland {

namespace {

// A linear search, so a filter's cost grows with the tagged objects times the length of the list.
bool Contains(std::span<const int> ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

// Tag searches reuse one buffer per thread, so a tap's filter allocates nothing once warm.
std::vector<engine::SceneObject*>& TagBuffer() {
    // Every caller on the thread shares this list, so finish reading it before anything else on
    // the thread asks for it again.
    thread_local std::vector<engine::SceneObject*> buffer;
    return buffer;
}

// The tiers of WithTouchPriority, highest first.
constexpr std::string_view kBubbleTags[] = {"talkBubble"};
// Both tags form one tier, neither outranking the other. WithTouchPriority spells the same tags
// out itself, so a change here must be made there too.
constexpr std::string_view kPriorityTags[] = {"highPriorityTouch", "highPriorityTouchShapes"};

bool AnyTagged(std::span<const int> ids, std::span<const std::string_view> tags) {
    for (std::string_view tag : tags)
        if (TouchInspectorHelper::AnyWithSceneTag(ids, tag)) return true;
    return false;
}

}  // namespace

std::vector<int> TouchInspectorHelper::WithTaggableTag(std::span<const int> source, std::string_view tag) {
    std::vector<int> result;
    WithTaggableTag(source, tag, result);
    return result;
}

void TouchInspectorHelper::WithTaggableTag(std::span<const int> source, std::string_view tag,
                                           std::vector<int>& out) {
    // Clearing comes before `source` is read, which is why the two must not share storage.
    out.clear();
    TagSystem::ForEachObjectWithTag(tag, [&](engine::SceneObject& object) {
        const int id = object.transform().instance_id();
        // An object can be visited more than once, when several of its tags start with `tag`; the
        // second test drops the repeats.
        if (Contains(source, id) && !Contains(out, id)) out.push_back(id);
    });
}

std::vector<int> TouchInspectorHelper::WithTaggableNoTag(std::span<const int> source, std::string_view tag) {
    // Finds the tagged ids first and then subtracts them: {5, 7, 5, 9} with 7 tagged gives {5, 9}.
    const std::vector<int> tagged = WithTaggableTag(source, tag);
    std::vector<int> result;
    for (int id : source)
        if (!Contains(tagged, id) && !Contains(result, id)) result.push_back(id);
    return result;
}

std::vector<int> TouchInspectorHelper::WithSceneTag(std::span<const int> source, std::string_view tag) {
    std::vector<int> result;
    // An undeclared tag counts as carried by nobody, so the content host is not asked about it.
    if (source.empty() || !engine::current_host().tag_declared(tag)) return result;
    std::vector<engine::SceneObject*>& objects = TagBuffer();
    engine::current_host<engine::ContentHost>().find_all_with_tag(tag, objects);
    for (const engine::SceneObject* object : objects) {
        const int id = object->transform().instance_id();
        if (Contains(source, id) && !Contains(result, id)) result.push_back(id);
    }
    return result;
}

std::size_t TouchInspectorHelper::CountWithSceneTag(std::span<const int> source, std::string_view tag) {
    if (source.empty() || !engine::current_host().tag_declared(tag)) return 0;
    // An object is listed once however often `source` holds it, and objects are distinct.
    std::size_t count = 0;
    engine::current_host<engine::ContentHost>().for_each_with_tag(
        tag, [&](const engine::SceneObject& object) {
            if (Contains(source, object.transform().instance_id())) ++count;
        });
    return count;
}

std::size_t TouchInspectorHelper::CountWithTaggableTag(std::span<const int> source, std::string_view tag) {
    if (source.empty()) return 0;
    // The registry lists an object once per tag it holds that starts with `tag`: count distinct ids.
    thread_local std::vector<int> ids;
    // The buffer belongs to this function alone, so it cannot be the caller's `source`, and the
    // call empties it of the last count.
    WithTaggableTag(source, tag, ids);
    return ids.size();
}

bool TouchInspectorHelper::AnyWithSceneTag(std::span<const int> source, std::string_view tag) {
    if (source.empty() || !engine::current_host().tag_declared(tag)) return false;
    bool found = false;
    engine::current_host<engine::ContentHost>().for_each_with_tag(
        tag, [&](const engine::SceneObject& object) {
            // The walk is not cut short at a match, but once `found` is set the list is no longer
            // searched.
            found = found || Contains(source, object.transform().instance_id());
        });
    return found;
}

// For hits {3, 8, 5} with 8 tagged "highPriorityTouch" and 5 tagged "highPriorityTouchShapes" the
// result is {8, 5}; if 3 is tagged "talkBubble", it is {3} alone.
std::vector<int> TouchInspectorHelper::WithTouchPriority(std::span<const int> source) {
    std::vector<int> chosen = WithSceneTag(source, "talkBubble");
    if (!chosen.empty()) return chosen;
    chosen = WithSceneTag(source, "highPriorityTouch");
    const std::vector<int> shapes = WithSceneTag(source, "highPriorityTouchShapes");
    chosen.insert(chosen.end(), shapes.begin(), shapes.end());
    if (chosen.empty()) chosen.assign(source.begin(), source.end());
    return chosen;
}

bool TouchInspectorHelper::IsTouchTarget(std::span<const int> source, int id) {
    if (!Contains(source, id)) return false;
    // `id` is chosen unless a hit of a higher tier exists that it is not part of.
    using Tier = std::span<const std::string_view>;
    const std::span<const int> self(&id, 1);
    // The first tier that any hit belongs to decides. With hits {3, 8} and only 8 tagged
    // "highPriorityTouch", id 8 gets true and id 3 false.
    for (Tier tier : {Tier(kBubbleTags), Tier(kPriorityTags)}) {
        if (AnyTagged(source, tier)) return AnyTagged(self, tier);
    }
    // No hit belongs to a tier, so every hit is a target, and `id` was found among them at the
    // start.
    return true;
}

bool TouchInspectorHelper::HasTaggableTag(const engine::SceneObject& obj, std::string_view tag) {
    const Taggable* taggable = obj.get_component<Taggable>();
    // An object without a Taggable carries no custom tags, so the answer is false.
    return taggable && taggable->HasTag(tag);
}

}  // namespace tapland
