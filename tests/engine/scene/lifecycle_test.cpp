#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;

// Writes every hook it receives to a shared journal.
class Probe : public engine::Component {
public:
    Probe(std::vector<std::string>& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}
    std::function<void(Probe&)> on_frame_action;

protected:
    void note(const char* hook) { journal_->push_back(tag_ + "." + hook); }
    void on_created() override { note("created"); }
    void on_enabled() override { note("enabled"); }
    void on_disabled() override { note("disabled"); }
    void on_first_frame() override { note("first"); }
    void on_frame() override {
        note("frame");
        if (on_frame_action) on_frame_action(*this);
    }
    void on_destroyed() override { note("destroyed"); }

private:
    std::vector<std::string>* journal_;
    std::string tag_;
};

TEST(Lifecycle, HooksRunInTheDocumentedOrder) {
    std::vector<std::string> j;  // outlives the simulation, whose teardown still writes to it
    Simulation sim;
    auto& o = sim.make_object("A");
    o.add_component<Probe>(j, "a");
    EXPECT_EQ(j, (std::vector<std::string>{"a.created", "a.enabled"}));
    sim.advance_frames(2);
    EXPECT_EQ(j, (std::vector<std::string>{"a.created", "a.enabled", "a.first", "a.frame", "a.frame"}));
    j.clear();
    o.set_active(false);
    sim.advance_frames(1);
    o.set_active(true);
    EXPECT_EQ(j, (std::vector<std::string>{"a.disabled", "a.enabled"}));
}

TEST(Lifecycle, InactiveObjectsAreCreatedWhenFirstActivated) {
    std::vector<std::string> j;  // outlives the simulation, whose teardown still writes to it
    Simulation sim;
    auto& parent = sim.make_object("P");
    parent.set_active(false);
    auto& child = sim.make_object("C", {}, &parent.transform());
    child.add_component<Probe>(j, "c");
    sim.advance_frames(1);
    EXPECT_TRUE(j.empty());
    parent.set_active(true);
    EXPECT_EQ(j, (std::vector<std::string>{"c.created", "c.enabled"}));
    parent.set_active(false);
    EXPECT_EQ(j.back(), "c.disabled");
}

TEST(Lifecycle, DestroyWaitsForTheFrameEndAndGoesChildrenFirst) {
    std::vector<std::string> j;  // outlives the simulation, whose teardown still writes to it
    Simulation sim;
    auto& parent = sim.make_object("P");
    parent.add_component<Probe>(j, "p");
    auto& child = sim.make_object("C", {}, &parent.transform());
    child.add_component<Probe>(j, "c");
    sim.advance_frames(1);
    engine::Ref<engine::SceneObject> ref(parent);
    engine::Ref<engine::SceneObject> child_ref(child);
    j.clear();
    sim.engine().destroy(parent);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(j.empty());
    sim.advance_frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(child_ref);
    EXPECT_EQ(j, (std::vector<std::string>{"p.frame", "c.frame", "c.disabled", "c.destroyed", "p.disabled",
                                           "p.destroyed"}));
    EXPECT_EQ(sim.engine().find("P"), nullptr);
}

TEST(Lifecycle, AHookMayDestroyItsOwnObjectAtOnce) {
    std::vector<std::string> j;  // outlives the simulation, whose teardown still writes to it
    Simulation sim;
    auto& o = sim.make_object("A");
    auto& probe = o.add_component<Probe>(j, "a");
    probe.on_frame_action = [&](Probe& p) { sim.engine().destroy_now(p.object()); };
    engine::Ref<engine::SceneObject> ref(o);
    sim.advance_frames(1);  // the sanitizers catch any use of freed memory here
    EXPECT_FALSE(ref);
    EXPECT_EQ(j.back(), "a.destroyed");
    EXPECT_EQ(sim.engine().find("A"), nullptr);
}

TEST(Lifecycle, ComponentsAddedDuringAFrameStartInTheNext) {
    std::vector<std::string> j;  // outlives the simulation, whose teardown still writes to it
    Simulation sim;
    auto& o = sim.make_object("A");
    auto& probe = o.add_component<Probe>(j, "a");
    bool added = false;
    probe.on_frame_action = [&](Probe& p) {
        if (!added) p.object().add_component<Probe>(j, "b");
        added = true;
    };
    sim.advance_frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"a.created", "a.enabled", "a.first", "a.frame", "b.created",
                                           "b.enabled"}));
    sim.advance_frames(1);
    EXPECT_EQ(j.back(), "b.frame");
}

TEST(Lifecycle, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    std::vector<std::string> j;  // outlives the simulation, whose teardown still writes to it
    Simulation sim;
    auto& a = sim.make_object("A").add_component<Probe>(j, "a");
    a.on_frame_action = [](Probe&) { throw std::runtime_error("boom"); };
    sim.make_object("B").add_component<Probe>(j, "b");
    sim.advance_frames(1);
    EXPECT_EQ(j.back(), "b.frame");
    ASSERT_FALSE(sim.log().empty());
    EXPECT_EQ(sim.log().back().level, engine::LogLevel::Exception);
    EXPECT_EQ(sim.log().back().message, "boom");
}

// Destroys its own object as soon as it is created, as a later copy of a singleton does.
class SelfRemover : public engine::Component {
protected:
    void on_created() override { engine().destroy_now(object()); }
};

TEST(Lifecycle, AnObjectDestroyedByItsCreationHookDuringAnActivationWalkIsFreedAfterTheWalk) {
    Simulation sim;
    auto& parent = sim.make_object("P");
    parent.set_active(false);
    auto& first = sim.make_object("First", {}, &parent.transform());
    first.add_component<SelfRemover>();
    engine::Ref<engine::SceneObject> first_ref(first);
    auto& second = sim.make_object("Second", {}, &parent.transform());
    second.add_component<SelfRemover>();
    parent.set_active(true);  // the walk goes on past both; the sanitizers catch any freed memory it touches
    EXPECT_FALSE(first_ref);
    EXPECT_TRUE(parent.children().empty());
    EXPECT_EQ(sim.engine().find("First"), nullptr);
}

}  // namespace
