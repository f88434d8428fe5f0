// Objects share the text of their name and tag, renames and copies keep them right, and a floor's host
// is found for each engine even when a later one takes an earlier one's place in memory.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content_host.h"
#include "engine/graphics/graphics_host.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace {

TEST(SharedNames, ObjectsOfOneNameShareItsTextThroughCopiesAndRenames) {
    engine::Engine e;
    // This test uses a bare engine, so it declares the tag itself before any object may carry it.
    e.declare_project({"highPriorityTouchShapes"}, {});
    engine::SceneObject& a = e.active_scene().create_object("Stamp");
    engine::SceneObject& b = a.create_child("Stamp");
    // Compares addresses, not characters: both objects must refer to one stored text.
    EXPECT_EQ(&a.name(), &b.name());
    a.set_tag("highPriorityTouchShapes");
    engine::SceneObject& copy = engine::host_as<engine::ContentHost>(e).clone(a, {1, 0, 0});
    EXPECT_EQ(copy.name(), "Stamp");
    EXPECT_EQ(&copy.name(), &a.name());
    EXPECT_EQ(&copy.tag(), &a.tag());
    EXPECT_TRUE(copy.compare_tag("highPriorityTouchShapes"));
    // The original and its copy; the child named Stamp has no such tag.
    EXPECT_EQ(e.find_all_with_tag("highPriorityTouchShapes").size(), 2u);

    // The new name is put together at run time. Renaming must point the copy at another text and
    // leave the shared one alone, since the original still reads it.
    copy.set_name("Stamp" + std::to_string(7));
    EXPECT_EQ(copy.name(), "Stamp7");
    EXPECT_EQ(a.name(), "Stamp");
    EXPECT_EQ(copy.path(), "Stamp7");
    EXPECT_EQ(e.find("Stamp7"), &copy);
    copy.set_tag("Untagged");
    EXPECT_EQ(copy.tag(), "Untagged");
    // Retagging takes the copy out of the search at once, leaving the original.
    EXPECT_EQ(e.find_all_with_tag("highPriorityTouchShapes").size(), 1u);
    EXPECT_THROW(copy.set_tag("undeclared"), engine::TagError);
}

TEST(SharedNames, EachEngineIsItsOwnFloorsHost) {
    // Each round destroys its engine before the next is made, so the allocator may hand out the
    // same address again. An answer remembered by address alone could then belong to an engine
    // that is gone.
    for (int round = 0; round < 3; ++round) {
        auto e = std::make_unique<engine::Engine>();
        // Seen only as a SceneHost, the engine must be led back to its other bases.
        engine::SceneHost& host = *e;
        EXPECT_EQ(&engine::host_as<engine::GraphicsHost>(host), static_cast<engine::GraphicsHost*>(e.get()));
        EXPECT_EQ(&engine::host_as<engine::ContentHost>(host), static_cast<engine::ContentHost*>(e.get()));
    }
    auto first = std::make_unique<engine::Engine>();
    auto second = std::make_unique<engine::Engine>();
    EXPECT_NE(first->serial(), second->serial());
    // With both engines alive, asking for one must not return the other's host.
    EXPECT_EQ(&engine::host_as<engine::GraphicsHost>(*first),
              static_cast<engine::GraphicsHost*>(first.get()));
    EXPECT_EQ(&engine::host_as<engine::GraphicsHost>(*second),
              static_cast<engine::GraphicsHost*>(second.get()));
}

}  // namespace
