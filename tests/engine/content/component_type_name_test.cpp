/*
 * Checks that a component reports the name its class is registered under, or its class name
 * without namespaces if it is not registered.
 */
#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/runtime/engine.h"

#include "probe_components.h"

namespace {

struct Plain : engine::Component {};

template <class T>
struct Wrapped : engine::Component {};

TEST(ComponentTypeName, RegisteredNameElseTheClassNameWithoutNamespaces) {
    engine::Engine e;
    e.registry().add<content_test::Marker>("Pin");
    auto& object = e.reset_scene("T").create_object("A");
    EXPECT_EQ(object.add_component<content_test::Marker>().type_name(), "Pin");
    EXPECT_EQ(object.add_component<content_test::Unlisted>().type_name(), "Unlisted");
    EXPECT_EQ(object.add_component<Plain>().type_name(), "Plain");
    // Only the class's own namespace goes; the one inside the template argument stays.
    EXPECT_EQ(object.add_component<Wrapped<content_test::Mood>>().type_name(), "Wrapped<content_test::Mood>");
}

}  // namespace
