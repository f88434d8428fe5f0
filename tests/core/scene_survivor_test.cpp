// The scene-surviving services: the first lives on alone, later copies go without their neighbours.

#include "core/scene_survivor.h"

#include <array>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;

// A plain component sharing the service's object, as the scenes' "Services" objects hold them.
class Neighbour : public engine::Component {};

// Stands for a component that belongs to the service: it is handed to Keep and StandDown together
// with it, whereas a Neighbour is not.
class Part : public engine::Component {};

// A minimal service with a single live instance. On creation it either records itself and is kept
// across scenes, or finds another one live and stands down.
class Service : public engine::Component {
public:
    // Static, so it outlasts the engine of a single test and has to be cleared between tests.
    static inline engine::Ref<Service> instance;
    bool with_part = false;

protected:
    void on_created() override {
        // Looks up the Part on the same object, which must therefore have been added before the
        // service. Without one the entry is null, so the span below stays empty unless with_part
        // is set.
        std::array<engine::Component*, 1> parts{object().get_component<Part>()};
        std::span<engine::Component* const> mine =
            with_part ? std::span<engine::Component* const>(parts) : std::span<engine::Component* const>();
        // The comparison with this keeps a service from standing down in favour of itself.
        if (instance && instance.get() != this) {
            SceneSurvivor::StandDown(*this, mine);
            return;
        }
        instance = this;
        SceneSurvivor::Keep(*this, mine);
    }
};

class SceneSurvivorTest : public ::testing::Test {
protected:
    // A reference left from an earlier test would make the first service here stand down as a
    // copy.
    SceneSurvivorTest() { Service::instance.reset(); }
    ~SceneSurvivorTest() override { Service::instance.reset(); }

    // "Services" with a neighbour and then a service, as a scene file lists them.
    engine::SceneObject& Services(bool with_part = false) {
        // The position is not the origin, so a test can tell whether it was carried over.
        engine::SceneObject& o = sim_.make_object("Services", {2, 3, 0});
        o.add_component<Neighbour>();
        if (with_part) o.add_component<Part>();
        auto service = std::make_unique<Service>();
        // Set before the component is attached, because on_created runs during add_component and
        // already reads it.
        service->with_part = with_part;
        o.add_component(std::move(service));
        return o;
    }

    Simulation sim_;
};

TEST_F(SceneSurvivorTest, TheFirstServiceLivesOnAloneAndItsNeighbourGoesWithItsScene) {
    engine::Ref<Neighbour> first_neighbour(*Services().get_component<Neighbour>());
    ASSERT_TRUE(Service::instance);
    sim_.engine().reset_scene("Next");
    sim_.advance_frames(1);

    EXPECT_FALSE(first_neighbour) << "the neighbour belonged to the first scene";
    ASSERT_TRUE(Service::instance);
    engine::SceneObject& kept = Service::instance->object();
    // Resetting the active scene leaves the persistent scene in place, so a service kept there
    // survives the change.
    EXPECT_EQ(&kept.scene(), &sim_.engine().persistent_scene());
    EXPECT_EQ(kept.name(), "Services");
    EXPECT_EQ(kept.transform().position(), (engine::Vec3{2, 3, 0}));
    // Only the service came along; a second component here would be the neighbour.
    EXPECT_EQ(kept.components().size(), 1u);
    EXPECT_TRUE(Service::instance->is_active_and_enabled());
}

TEST_F(SceneSurvivorTest, ALaterCopyRemovesOnlyItselfAndLeavesItsNeighbour) {
    Services();
    engine::Ref<Service> live = Service::instance;
    sim_.engine().reset_scene("Next");

    engine::SceneObject& later = Services();
    engine::Ref<engine::SceneObject> later_object(later);
    // Taken before the frame runs, so the check below can tell a removed neighbour from a
    // surviving one.
    engine::Ref<Neighbour> later_neighbour(*later.get_component<Neighbour>());
    sim_.advance_frames(1);

    EXPECT_EQ(Service::instance, live) << "the first one stays the live one";
    ASSERT_TRUE(later_object);
    EXPECT_TRUE(later_neighbour) << "a copy must not take the later scene's other components along";
    EXPECT_EQ(later.get_component<Service>(), nullptr);
}

TEST_F(SceneSurvivorTest, ACopyAloneOnItsObjectTakesTheObjectWithIt) {
    // These objects hold nothing but the service. Once the copy has gone its object would be left
    // empty, so here it must vanish too, unlike in the test above.
    sim_.make_object("Music").add_component<Service>();
    engine::SceneObject& copy = sim_.make_object("Music");
    engine::Ref<engine::SceneObject> copy_object(copy);
    copy.add_component<Service>();
    sim_.advance_frames(1);
    EXPECT_FALSE(copy_object);
}

TEST_F(SceneSurvivorTest, PartsTravelWithTheServiceAndLeaveWithACopy) {
    Services(/*with_part=*/true);
    sim_.engine().reset_scene("Next");
    ASSERT_TRUE(Service::instance);
    // The Part was named in the span given to Keep and travelled along; the Neighbour was not
    // named and stayed behind.
    EXPECT_NE(Service::instance->object().get_component<Part>(), nullptr);
    EXPECT_EQ(Service::instance->object().get_component<Neighbour>(), nullptr);

    // The copy takes its own Part away but leaves the Neighbour, whose presence also keeps the
    // object alive for the two checks that follow.
    engine::SceneObject& later = Services(/*with_part=*/true);
    sim_.advance_frames(1);
    EXPECT_EQ(later.get_component<Part>(), nullptr);
    EXPECT_NE(later.get_component<Neighbour>(), nullptr);
}

}  // namespace
