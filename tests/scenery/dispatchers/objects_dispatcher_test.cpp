/*
 * Exercises a component that spawns copies from a ring of templates, along with a variant that
 * spawns on a timer and one that spawns where the player taps. Each test builds a dispatcher on an
 * object with a box, asks for copies, then compares the names of its children, its own count and
 * the timeline of sounds. A copy's name is the template's name plus a running number, so "C1"
 * tells both which template was used and when. Retiring copies, by limit or all at once, works
 * through a destroyable component, so templates with and without one are used.
 */
#include "kit/objects_dispatcher.h"

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/scene/transform.h"

#include "scenery/dispatchers/on_touch_objects_dispatcher.h"
#include "scenery/dispatchers/time_objects_dispatcher.h"
#include "scenery/props_fixture.h"

#include "kit/responders/destroyable.h"

namespace props_test {
namespace {

using Names = std::vector<std::string>;

// A copy that has begun going away by itself: the limit must pick another one.
class AlreadyGoing : public engine::Component, public tapland::IDestroyable {
public:
    // True from the start, although the copy stays in the scene, so it still shows up among the
    // children while the limit has to pass over it.
    bool DestroyInProgress() const override { return true; }
    engine::Task<> Destroy() override { return {}; }
};

class ObjectsDispatcherTest : public PropsTest {
protected:
    ObjectsDispatcherTest() {
        // A, B and C can be retired and Stone cannot; the tests of the limit and of clearing
        // depend on that difference.
        for (const char* name : {"A", "B", "C"}) Template(name, {{"Destroyable", nlohmann::json::object()}});
        Template("Stone");
        Clip("pop", 0.3);
    }

    template <class T = tapland::ObjectsDispatcher>
    T& Dispatcher(std::vector<std::string> templates, engine::Vec3 at = {}) {
        engine::SceneObject& object = sim.make_object("Dispatcher", at);
        // The box covers 2 units to each side of the object and 1 above and below, which is the
        // area that the tap test aims at.
        object.add_component<engine::BoxCollider>().set_size({4, 2});
        T& d = object.add_component<T>();
        for (auto& t : templates) d.Objects.push_back({t});
        d.SoundOnDispatch = {"pop"};
        return d;
    }

    Names Children(const engine::SceneObject& parent) {
        Names names;
        for (int i = 0; i < parent.transform().child_count(); ++i) {
            const engine::SceneObject& child = parent.transform().child(i).object();
            // An object marked for destruction can still be listed under its parent, so it is left
            // out here.
            if (!child.destroy_pending()) names.push_back(child.name());
        }
        return names;
    }
};

TEST_F(ObjectsDispatcherTest, NextWalksTheRingFromTheSecondTemplateAndNamesCopiesWithOneCounter) {
    auto& d = Dispatcher({"A", "B", "C"});
    StartTimeline();
    for (int i = 0; i < 4; ++i) d.InstaniateNext({1, 2, 0}).detach();
    // The index starts at 0 and moves before the copy is made, giving 1, 2, 0, 1, while the number
    // in the name simply counts up.
    EXPECT_EQ(Children(d.object()), (Names{"B0", "C1", "A2", "B3"}));
    EXPECT_EQ(d.InstantiatedCount(), 4);
    EXPECT_EQ(d.IntantiatedLast()->name(), "B3");
    EXPECT_EQ(d.IntantiatedLast()->transform().position(), (engine::Vec3{1, 2, 0}));
    sim.advance_frames(1);
    EXPECT_EQ(Timeline(),
              (Lines{"0 sound pop 1.0", "0 sound pop 1.0", "0 sound pop 1.0", "0 sound pop 1.0"}));
}

TEST_F(ObjectsDispatcherTest, PrevFromAFreshDispatcherTakesTheLastTemplate) {
    auto& d = Dispatcher({"A", "B", "C"});
    d.InstaniatePrev({}).detach();
    d.InstaniatePrev({}).detach();
    // Stepping back from index 0 wraps to the last of three, index 2, and then goes to 1.
    EXPECT_EQ(Children(d.object()), (Names{"C0", "B1"}));
}

TEST_F(ObjectsDispatcherTest, ParentAndRootParentChooseWhereTheCopyLives) {
    auto& d = Dispatcher({"A"});
    engine::SceneObject& nest = sim.make_object("Nest");
    d.InstaniateCurrent({}, &nest).detach();
    // The last argument wins over the parent given: A1 ends up at the root, though the nest is
    // passed again.
    d.InstaniateCurrent({}, &nest, true).detach();
    EXPECT_EQ(Children(nest), Names{"A0"});
    EXPECT_EQ(engine().find("A1")->parent(), nullptr);
}

TEST_F(ObjectsDispatcherTest, OverTheLimitTheOldestDestroyableCopyGoesSkippingOnesAlreadyGoing) {
    auto& d = Dispatcher({"A", "Stone"});
    d.MaxObjectsCount = 3;
    d.currentIndex = 1;
    d.InstaniateCurrent({}).detach();
    // Stone0 is the oldest copy and now counts as destroyable, so it would be the first choice if
    // its progress were not checked.
    engine().find("Stone0")->add_component<AlreadyGoing>();
    d.currentIndex = 0;
    // Stone0, A1 and A2 fill the limit of 3. A3 makes four, Stone0 is skipped as already going,
    // and A1 is retired.
    for (int i = 0; i < 3; ++i) d.InstaniateCurrent({}).detach();
    sim.advance_frames(1);
    EXPECT_EQ(Children(d.object()), (Names{"Stone0", "A2", "A3"}));
    EXPECT_EQ(d.InstantiatedCount(), 3);
}

TEST_F(ObjectsDispatcherTest, CopiesWithoutADestroyableAreNeverRetiredSoTheListGrowsPastTheLimit) {
    auto& d = Dispatcher({"Stone"});
    d.MaxObjectsCount = 2;
    for (int i = 0; i < 4; ++i) d.InstaniateCurrent({}).detach();
    sim.advance_frames(1);
    // The limit is no hard cap: with nothing that can be retired, all four copies stay although 2
    // are allowed.
    EXPECT_EQ(d.InstantiatedCount(), 4);
}

TEST_F(ObjectsDispatcherTest, CountIgnoresDestroyedCopiesAndDestroyAllRetiresTheRest) {
    auto& d = Dispatcher({"A", "Stone"});
    // From index 0 the ring of two gives Stone0, A1, Stone2 and A3. Destroying Stone0 from outside
    // leaves three to count.
    for (int i = 0; i < 4; ++i) d.InstaniateNext({}).detach();
    engine().destroy(*engine().find("Stone0"));
    sim.advance_frames(1);
    EXPECT_EQ(d.InstantiatedCount(), 3);
    d.DestroyAllInstantiated();
    sim.advance_frames(1);
    // The stones carry nothing to retire them with; they stay, forgotten.
    EXPECT_EQ(Children(d.object()), Names{"Stone2"});
    EXPECT_EQ(d.InstantiatedCount(), 0);
    EXPECT_EQ(d.IntantiatedLast(), nullptr);
}

TEST_F(ObjectsDispatcherTest, NothingToCopyDispatchesNothingAndPlaysNothing) {
    auto& empty = Dispatcher({});
    auto& unset = Dispatcher({""});
    StartTimeline();
    // This ring is empty, so moving to the next index has no size to wrap around.
    empty.InstaniateNext({}).detach();
    unset.InstaniateCurrent({}).detach();
    sim.advance_frames(1);
    EXPECT_EQ(empty.InstantiatedCount() + unset.InstantiatedCount(), 0);
    EXPECT_EQ(Timeline(), Lines{});
}

TEST_F(ObjectsDispatcherTest, TimerDispatchesEveryPeriodInsideTheBox) {
    auto& d = Dispatcher<tapland::TimeObjectsDispatcher>({"A", "B"});
    d.DispatchFrequencyInSecond = 30;
    // The first vector is the centre and the second the reach to each side, as the position check
    // below reads them: x from -2 to 2 and y from 2 to 4. A list with a single vector is rejected
    // with an exception.
    d.SetBoundsFromList({{0, 3, 0}, {2, 1, 0}});
    d.MaxObjectsCount = 10;
    StartTimeline();
    std::vector<long> at;
    // 50 × 95 frames of 20 ms make 95 s, enough for the dispatches at 30, 60 and 90 s and short of
    // a fourth at 120 s.
    for (int frame = 0; frame < 50 * 95; ++frame) {
        const int before = d.InstantiatedCount();
        sim.advance_frames(1);
        if (d.InstantiatedCount() != before) at.push_back(sim.now_ms() - tapAt);
    }
    // Subtracting 20 ms frames in single precision lands within a frame of each period.
    ASSERT_EQ(at.size(), 3u);
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 30000 * static_cast<long>(i + 1), 40) << i;
    EXPECT_EQ(Children(d.object()), (Names{"B0", "A1", "B2"}));
    for (const std::string& name : Children(d.object())) {
        const engine::Vec3 p = engine().find("Dispatcher/" + name)->transform().position();
        EXPECT_TRUE(p.x >= -2 && p.x <= 2 && p.y >= 2 && p.y <= 4 && p.z == 0) << name;
    }
    EXPECT_THROW(d.SetBoundsFromList({{0, 0, 0}}), std::invalid_argument);
}

TEST_F(ObjectsDispatcherTest, ATapOnTheAreaDispatchesThereEvenOverAnAnimalButASwipeDoesNot) {
    auto& d = Dispatcher<tapland::OnTouchObjectsDispatcher>({"A", "B"}, {0, 0, 0});
    Body("Cow", {1, 0, 0});
    sim.advance_frames(1);
    // (1, 0) in the world is 72 px right of the screen centre; the cow stands there too.
    sim.tap({640 + 72, 360});
    EXPECT_EQ(Children(d.object()), Names{"B0"});
    EXPECT_NEAR(engine().find("Dispatcher/B0")->transform().position().x, 1, 1e-4);
    sim.swipe({640, 360}, {640 + 100, 360}, 0.3);
    // The frames give a late dispatch time to appear before the children are compared again.
    sim.advance_frames(2);
    EXPECT_EQ(Children(d.object()), Names{"B0"});
    // Six units right of the centre lies well outside the box, which ends at 2.
    sim.tap({640 + 6 * 72, 360});  // off the area
    EXPECT_EQ(Children(d.object()), Names{"B0"});
}

}  // namespace
}  // namespace props_test
