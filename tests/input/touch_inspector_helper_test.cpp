/*
 * Checks the filters that narrow a list of hit transform ids by tag. Two kinds of tag are
 * involved: custom ones held in a Taggable and searched by key prefix, and the single engine tag
 * set on the scene object itself. The positive filters return ids in registry or engine order,
 * while the negative one keeps the order of the list passed in; repeated ids are dropped in both
 * directions. Whole lists are compared, so order counts.
 */
#include "input/touch_inspector_helper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/taggable.h"

#include "support/simulation.h"

namespace {

using tapland::TouchInspectorHelper;
using Ids = std::vector<int>;

class TouchInspectorHelperTest : public ::testing::Test {
protected:
    // Returns the transform's instance id, the form in which the filters take hits. With no custom
    // tags the object gets no Taggable at all, rather than an empty one.
    int Make(std::string name, std::vector<std::string> customTags, std::string engineTag = "Untagged") {
        auto& object = sim.make_object(std::move(name));
        object.set_tag(std::move(engineTag));
        if (!customTags.empty()) object.add_component<tapland::Taggable>(std::move(customTags));
        return object.transform().instance_id();
    }

    tapland::testing::Simulation sim;
};

TEST_F(TouchInspectorHelperTest, CustomTagFiltersKeepRegistryOrderAndListEachIdOnce) {
    const int plain = Make("Plain", {});
    const int shapes = Make("Shapes", {"highPriorityTouchShapes"});
    const int touch = Make("Touch", {"highPriorityTouch", "highPriorityTouchShapes"});
    const int cancel = Make("Cancel", {"cancelButton"});
    // Shapes appears twice and the order differs from creation order, so a result shows both which
    // order was followed and whether repeats were dropped.
    const Ids source = {cancel, shapes, plain, shapes, touch};
    const Ids before = source;  // NOLINT(performance-unnecessary-copy-initialization): the list as it was

    struct Case {
        const char* tag;
        Ids with;
        Ids without;
    };
    const Case cases[] = {
        // Key "highPriorityTouch" first (Touch), then "...Shapes" (Shapes, Touch again: listed once).
        {"highPriorityTouch", {touch, shapes}, {cancel, plain}},
        {"highPriorityTouchShapes", {shapes, touch}, {cancel, plain}},
        {"cancelButton", {cancel}, {shapes, plain, touch}},
        {"nobody", {}, {cancel, shapes, plain, touch}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TouchInspectorHelper::WithTaggableTag(source, c.tag), c.with) << c.tag;
        // The complement follows source, not the registry: for cancelButton, {cancel, shapes,
        // plain, shapes, touch} leaves {shapes, plain, touch}.
        EXPECT_EQ(TouchInspectorHelper::WithTaggableNoTag(source, c.tag), c.without) << c.tag;
    }
    EXPECT_EQ(source, before);
}

TEST_F(TouchInspectorHelperTest, CustomTagFilterLeavesOutTaggedObjectsThatWereNotHit) {
    const int hit = Make("Hit", {"cancelButton"});
    // Shares Hit's registry key, but its id is not passed in, so finding it in the registry must
    // not be enough.
    Make("Elsewhere", {"cancelButton"});
    EXPECT_EQ(TouchInspectorHelper::WithTaggableTag(Ids{hit}, "cancelButton"), (Ids{hit}));
    EXPECT_EQ(TouchInspectorHelper::WithTaggableTag(Ids{}, "cancelButton"), Ids{});
}

TEST_F(TouchInspectorHelperTest, SceneTagFilterFollowsTheEngineOrderAndSkipsInactiveObjects) {
    const int first = Make("First", {}, "talkBubble");
    const int other = Make("Other", {}, "fish");
    const int second = Make("Second", {}, "talkBubble");
    const int inactive = Make("Inactive", {}, "talkBubble");
    sim.engine().find("Inactive")->set_active(false);
    Make("NotHit", {}, "talkBubble");

    // Second stands before First and is repeated; the result is still {first, second}, the order
    // in which they were made.
    const Ids source = {second, other, inactive, first, second};
    EXPECT_EQ(TouchInspectorHelper::WithSceneTag(source, "talkBubble"), (Ids{first, second}));
    EXPECT_EQ(TouchInspectorHelper::WithSceneTag(source, "fish"), (Ids{other}));
    EXPECT_EQ(TouchInspectorHelper::WithSceneTag(source, "highPriorityTouch"), Ids{});
    // The question the touch handlers ask on every tap, answered from the tag index alone.
    EXPECT_TRUE(TouchInspectorHelper::AnyWithSceneTag(source, "talkBubble"));
    EXPECT_TRUE(TouchInspectorHelper::AnyWithSceneTag(Ids{other}, "fish"));
    // The yes-or-no form has to agree with the list form: an inactive object does not count even
    // when its id is passed in.
    EXPECT_FALSE(TouchInspectorHelper::AnyWithSceneTag(Ids{inactive}, "talkBubble"));
    EXPECT_FALSE(TouchInspectorHelper::AnyWithSceneTag(source, "highPriorityTouch"));
    EXPECT_FALSE(TouchInspectorHelper::AnyWithSceneTag(Ids{}, "talkBubble"));
}

TEST_F(TouchInspectorHelperTest, SceneTagFilterWithAnUndeclaredTagIsEmpty) {
    const int id = Make("Any", {});
    EXPECT_EQ(TouchInspectorHelper::WithSceneTag(Ids{id}, "neverDeclared"), Ids{});
    EXPECT_FALSE(TouchInspectorHelper::AnyWithSceneTag(Ids{id}, "neverDeclared"));
}

TEST_F(TouchInspectorHelperTest, HasTaggableTagNeedsAnExactTagOnATaggable) {
    Make("Tagged", {"singleTouch_p10"});
    Make("Bare", {});
    const auto& tagged = *sim.engine().find("Tagged");
    const auto& bare = *sim.engine().find("Bare");
    EXPECT_TRUE(TouchInspectorHelper::HasTaggableTag(tagged, "singleTouch_p10"));
    EXPECT_FALSE(TouchInspectorHelper::HasTaggableTag(tagged, "singleTouch_p1"));
    // Having no Taggable counts as not having the tag.
    EXPECT_FALSE(TouchInspectorHelper::HasTaggableTag(bare, "singleTouch_p10"));
}

}  // namespace
