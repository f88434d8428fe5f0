/*
 * Checks which renderers TransformHelpers::SetEnabled switches in a small object tree. The fixture
 * builds the tree with an inactive branch and keeps pointers to its renderers. Each test calls the
 * helper on one transform, with or without the objects below it, and reads the enabled flags back.
 */
#include "core/transform_helpers.h"

#include <gtest/gtest.h>

#include "engine/graphics/renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace {

// Root (renderer) > Plain (none) > Child (renderer, inactive) > Grandchild (two renderers)
class TransformHelpersTest : public ::testing::Test {
protected:
    TransformHelpersTest() {
        e.reset_scene("T");
        root = &e.active_scene().create_object("Root");
        rootRenderer = &root->add_component<engine::Renderer>();
        engine::SceneObject& plain = root->create_child("Plain");
        engine::SceneObject& child = plain.create_child("Child");
        childRenderer = &child.add_component<engine::Renderer>();
        engine::SceneObject& grandchild = child.create_child("Grandchild");
        grandchildRenderers[0] = &grandchild.add_component<engine::Renderer>();
        grandchildRenderers[1] = &grandchild.add_component<engine::Renderer>();
        // Only the object is deactivated; its renderers keep their own enabled flag, which is what
        // the tests read.
        child.set_active(false);
    }

    engine::Engine e;
    engine::SceneObject* root;
    engine::Renderer* rootRenderer;
    engine::Renderer* childRenderer;
    // Two renderers on one object show that all of them are switched, not just the first one
    // found.
    engine::Renderer* grandchildRenderers[2];
};

TEST_F(TransformHelpersTest, WithoutChildsOnlyTheObjectsRendererChanges) {
    TransformHelpers::SetEnabled(root->transform(), false, false);
    EXPECT_FALSE(rootRenderer->enabled());
    EXPECT_TRUE(childRenderer->enabled());
    EXPECT_TRUE(grandchildRenderers[0]->enabled());
    EXPECT_TRUE(grandchildRenderers[1]->enabled());
}

TEST_F(TransformHelpersTest, WithChildsEveryRendererBelowChangesInactiveOnesIncluded) {
    // Renderers start enabled, so false comes first: starting with true would pass even if the
    // helper did nothing.
    for (bool enabled : {false, true}) {
        TransformHelpers::SetEnabled(root->transform(), enabled, true);
        for (engine::Renderer* r :
             {rootRenderer, childRenderer, grandchildRenderers[0], grandchildRenderers[1]})
            EXPECT_EQ(r->enabled(), enabled) << r->object().name();
    }
}

TEST_F(TransformHelpersTest, AnObjectWithoutRendererIsSkippedButItsChildrenAreNot) {
    // Plain is the root's only child, so index 0 is certain to be it.
    engine::SceneObject& plain = *root->children()[0];
    // With no renderer on Plain and the children left out, there is nothing to switch, and the
    // call must simply return.
    TransformHelpers::SetEnabled(plain.transform(), false, false);
    EXPECT_TRUE(childRenderer->enabled());
    TransformHelpers::SetEnabled(plain.transform(), false, true);
    EXPECT_FALSE(childRenderer->enabled());
    EXPECT_TRUE(rootRenderer->enabled()) << "the parent is not below";
}

}  // namespace
