/*
 * Exercises the event hub: who gets an event, in which order, and when entries of dead subscribers
 * leave its per-type lists. Most tests give recording subscribers a shared journal, publish, and
 * compare the journal with the exact expected sequence. Subscriber counts show what the hub still
 * holds, which can include objects already destroyed, because pruning belongs to publishing. The
 * last tests use the shared instance and the static observer, state that outlives a single test
 * and so has to be renewed or cleared.
 */
#include "core/events/event_aggregator.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include "core/events/global_settings_changed.h"
#include "core/events/screen_being_changed.h"

namespace {

using Events::EventAggregator;
using Events::GlobalSettingsChanged;
using Events::ScreenBeingChanged;

// Who received what, in order: "A:settings", "B:screen Menu".
using Journal = std::vector<std::string>;

// Handles both event types; optional reactions run inside its handlers.
class Probe : public Events::ISubscriber<GlobalSettingsChanged>,
              public Events::ISubscriber<ScreenBeingChanged> {
public:
    // The journal is borrowed and has to outlive the probe. Several probes write to one journal,
    // which is what makes their relative order visible.
    Probe(std::string name, Journal& journal) : _name(std::move(name)), _journal(&journal) {}

    void OnEventHandler(const GlobalSettingsChanged&) override {
        _journal->push_back(_name + ":settings");
        // The reaction runs after the entry is written, so whatever it triggers appears later in
        // the journal. An empty function means no reaction.
        if (OnSettings) OnSettings();
    }
    void OnEventHandler(const ScreenBeingChanged& e) override {
        _journal->push_back(_name + ":screen " + e.NewScreenName);
    }

    std::function<void()> OnSettings;

private:
    std::string _name;
    Journal* _journal;
};

// Handles one type only.
class SettingsOnly : public Events::ISubscriber<GlobalSettingsChanged> {
public:
    explicit SettingsOnly(Journal& journal) : _journal(&journal) {}
    void OnEventHandler(const GlobalSettingsChanged&) override { _journal->push_back("settings-only"); }

private:
    Journal* _journal;
};

// Each test gets its own hub, so lists and counts start from nothing without touching the shared
// instance.
class EventAggregatorTest : public ::testing::Test {
protected:
    void Publish() { hub.PublishEvent(GlobalSettingsChanged(false)); }

    EventAggregator hub;
    Journal journal;
};

TEST_F(EventAggregatorTest, PublishingAnUnsubscribedTypeCreatesAnEmptyList) {
    EXPECT_FALSE(hub.HasSubscriberList<GlobalSettingsChanged>());
    Publish();
    // The list exists although nobody subscribed; publishing made it, and just for the published
    // type, as the last check shows.
    EXPECT_TRUE(hub.HasSubscriberList<GlobalSettingsChanged>());
    EXPECT_EQ(hub.SubscriberCount<GlobalSettingsChanged>(), 0u);
    EXPECT_FALSE(hub.HasSubscriberList<ScreenBeingChanged>());
}

TEST_F(EventAggregatorTest, NewestSubscriberIsServedFirst) {
    Probe a("A", journal), b("B", journal), c("C", journal);
    hub.SubscribeEvent(&a);
    hub.SubscribeEvent(&b);
    hub.SubscribeEvent(&c);
    Publish();
    EXPECT_EQ(journal, (Journal{"C:settings", "B:settings", "A:settings"}));
}

TEST_F(EventAggregatorTest, OneSubscriptionCoversEveryHandledTypeAndIsPrunedPerTypeAfterDestruction) {
    auto probe = std::make_unique<Probe>("A", journal);
    // One call enters the probe in two lists, one for each ISubscriber base it has.
    hub.SubscribeEvent(probe.get());
    Publish();
    hub.PublishEvent(ScreenBeingChanged("Menu"));
    EXPECT_EQ(journal, (Journal{"A:settings", "A:screen Menu"}));

    probe.reset();
    // Destruction by itself removes nothing: the count still includes the dead entry until an
    // event of this type is published.
    EXPECT_EQ(hub.SubscriberCount<GlobalSettingsChanged>(), 1u);
    Publish();
    EXPECT_EQ(hub.SubscriberCount<GlobalSettingsChanged>(), 0u);
    EXPECT_EQ(hub.SubscriberCount<ScreenBeingChanged>(), 1u) << "only the published type's list is pruned";
    hub.PublishEvent(ScreenBeingChanged("Options"));
    EXPECT_EQ(hub.SubscriberCount<ScreenBeingChanged>(), 0u);
    EXPECT_EQ(journal.size(), 2u) << "a destroyed subscriber receives nothing";
}

// The hub does not merge duplicates. Two subscriptions of one object are two entries, each served
// and each pruned.
TEST_F(EventAggregatorTest, SubscribingTwiceDeliversTwiceAndBothEntriesArePruned) {
    auto probe = std::make_unique<SettingsOnly>(journal);
    hub.SubscribeEvent(probe.get());
    hub.SubscribeEvent(probe.get());
    Publish();
    EXPECT_EQ(journal, (Journal{"settings-only", "settings-only"}));
    probe.reset();
    Publish();
    EXPECT_EQ(hub.SubscriberCount<GlobalSettingsChanged>(), 0u);
}

TEST_F(EventAggregatorTest, UnsubscribeRemovesOnlyThatObjectFromEveryListOfItsTypes) {
    Probe kept("kept", journal), gone("gone", journal);
    hub.SubscribeEvent(&kept);
    hub.SubscribeEvent(&gone);
    hub.SubscribeEvent(&gone);
    // One call removes both entries of this object, in the settings list and in the screen list,
    // so it need not be repeated for each subscription.
    hub.UnsubscribeEvent(&gone);
    Publish();
    hub.PublishEvent(ScreenBeingChanged("Menu"));
    EXPECT_EQ(journal, (Journal{"kept:settings", "kept:screen Menu"}));
    EXPECT_EQ(hub.SubscriberCount<ScreenBeingChanged>(), 1u);
}

// Null is accepted by both calls, and an object that was not subscribed is ignored, so callers
// need no check of their own.
TEST_F(EventAggregatorTest, UnsubscribingNullOrAStrangerChangesNothing) {
    Probe a("A", journal), stranger("S", journal);
    hub.SubscribeEvent(&a);
    hub.UnsubscribeEvent(nullptr);
    hub.UnsubscribeEvent(&stranger);
    hub.SubscribeEvent(nullptr);
    Publish();
    EXPECT_EQ(journal, (Journal{"A:settings"}));
}

TEST_F(EventAggregatorTest, AHandlersOwnPublicationCompletesBeforeTheOuterWalkGoesOn) {
    Probe a("A", journal), b("B", journal);
    // B is the newest and is served first. Its handler publishes a screen event, which goes to B
    // and then A in full; after that the settings walk resumes and reaches A.
    b.OnSettings = [&] { hub.PublishEvent(ScreenBeingChanged("Menu")); };
    hub.SubscribeEvent(&a);
    hub.SubscribeEvent(&b);
    Publish();
    EXPECT_EQ(journal, (Journal{"B:settings", "B:screen Menu", "A:screen Menu", "A:settings"}));
}

TEST_F(EventAggregatorTest, AThrowingHandlerStopsDeliveryReachesThePublisherAndSkipsPruning) {
    auto dead = std::make_unique<Probe>("dead", journal);
    Probe older("older", journal), thrower("thrower", journal);
    hub.SubscribeEvent(dead.get());
    hub.SubscribeEvent(&older);
    // Subscribed last, so served first: the exception leaves the older entries unvisited.
    hub.SubscribeEvent(&thrower);
    dead.reset();
    thrower.OnSettings = [] { throw std::runtime_error("handler failed"); };

    EXPECT_THROW(Publish(), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"thrower:settings"}));
    // All three entries remain, the dead one included, because the exception left the publication
    // before it came to pruning.
    EXPECT_EQ(hub.SubscriberCount<GlobalSettingsChanged>(), 3u);

    thrower.OnSettings = nullptr;
    Publish();
    // With the reaction gone the walk runs to its end, and the dead entry is dropped: 3 becomes 2.
    EXPECT_EQ(hub.SubscriberCount<GlobalSettingsChanged>(), 2u);
}

TEST_F(EventAggregatorTest, ADeliveryServesItsSnapshot) {
    Probe a("A", journal), b("B", journal);
    auto late = std::make_unique<Probe>("late", journal);
    // Both changes are made while the hub is delivering. The walk under way keeps the subscribers
    // it began with, so late waits for the next publication and A is still served in this one.
    b.OnSettings = [&] {
        hub.SubscribeEvent(late.get());
        hub.UnsubscribeEvent(&a);
    };
    hub.SubscribeEvent(&a);
    hub.SubscribeEvent(&b);
    Publish();
    EXPECT_EQ(journal, (Journal{"B:settings", "A:settings"})) << "added: not served; removed: still served";

    journal.clear();
    b.OnSettings = nullptr;
    Publish();
    // Now both changes count: late is the newest and goes first, and A is gone.
    EXPECT_EQ(journal, (Journal{"late:settings", "B:settings"}));
}

TEST_F(EventAggregatorTest, ASubscriberDestroyedByAnEarlierHandlerIsNotCalled) {
    auto victim = std::make_unique<Probe>("victim", journal);
    Probe killer("killer", journal);
    // The snapshot fixes who is in the walk, but liveness is checked again before each call, so
    // victim is skipped although it was alive when the publication began.
    killer.OnSettings = [&] { victim.reset(); };
    hub.SubscribeEvent(victim.get());
    hub.SubscribeEvent(&killer);
    Publish();
    EXPECT_EQ(journal, (Journal{"killer:settings"}));
    // The entry of victim is pruned by the very publication during which it died.
    EXPECT_EQ(hub.SubscriberCount<GlobalSettingsChanged>(), 1u);
}

// A scene component: its liveness is the engine's.
class SettingsListener : public engine::Component, public Events::ISubscriber<GlobalSettingsChanged> {
public:
    void OnEventHandler(const GlobalSettingsChanged&) override { ++Received; }
    int Received = 0;

protected:
    // It subscribes to whatever hub is current at creation, so a test that wants a fresh hub must
    // install it before adding the component.
    void on_created() override { EventAggregator::Instance().SubscribeEvent(this); }
};

TEST(EventAggregatorComponentTest, AComponentReceivesUntilTheEngineDestroysIt) {
    // Replaces the shared hub first, so that on_created subscribes to this one and the counts are
    // free of entries from other tests.
    EventAggregator& hub = EventAggregator::NewInstance();
    engine::Engine e;
    e.reset_scene("T");
    engine::SceneObject& object = e.active_scene().create_object("Listener");
    auto& listener = object.add_component<SettingsListener>();
    engine::Ref<SettingsListener> ref(listener);

    // Destruction is only requested here. The component stays alive and keeps receiving until the
    // frame ends, which is why reading listener is still valid below.
    e.destroy(object);
    hub.PublishEvent(GlobalSettingsChanged(true));
    EXPECT_EQ(listener.Received, 1) << "destruction waits for the end of the frame";

    e.run_frame(engine::millis(16));
    // From here on the plain reference must not be used; the engine's Ref is what can tell that
    // the object is gone.
    ASSERT_FALSE(ref);
    hub.PublishEvent(GlobalSettingsChanged(true));
    EXPECT_EQ(hub.SubscriberCount<GlobalSettingsChanged>(), 0u);
}

TEST(EventAggregatorInstanceTest, NewInstanceStartsEmptyWhileTheOldHubKeepsWorking) {
    Journal journal;
    Probe probe("A", journal);
    EventAggregator& old = EventAggregator::Instance();
    EXPECT_EQ(&old, &EventAggregator::Instance());
    old.SubscribeEvent(&probe);

    // The old reference is used again below, so replacing the instance must leave the former hub
    // alive with its subscribers. The fresh one takes over none of them, which the empty journal
    // proves.
    EventAggregator& fresh = EventAggregator::NewInstance();
    EXPECT_NE(&fresh, &old);
    EXPECT_EQ(&fresh, &EventAggregator::Instance());
    fresh.PublishEvent(GlobalSettingsChanged(false));
    EXPECT_TRUE(journal.empty());
    old.PublishEvent(GlobalSettingsChanged(false));
    EXPECT_EQ(journal, (Journal{"A:settings"}));
}

TEST(EventAggregatorObserverTest, TheObserverSeesEveryPublicationBeforeDelivery) {
    Journal journal;
    Probe probe("A", journal);
    EventAggregator hub;
    hub.SubscribeEvent(&probe);
    // The observer is static and sees publications of this local hub too. It writes to the same
    // journal as the probe, which puts observation and delivery into one order.
    EventAggregator::SetPublicationObserver([&](std::string_view type, const nlohmann::ordered_json& fields) {
        journal.push_back("observed " + std::string(type) + " " + fields.dump());
    });
    hub.PublishEvent(GlobalSettingsChanged(true));
    hub.PublishEvent(ScreenBeingChanged("Options"));
    // The lambda holds a reference to the local journal, so it must be removed before the test
    // ends. The publication after it is delivered but no longer observed.
    EventAggregator::SetPublicationObserver(nullptr);
    hub.PublishEvent(GlobalSettingsChanged(false));
    EXPECT_EQ(journal, (Journal{
                           R"(observed GlobalSettingsChanged {"FromSettings":true})",
                           "A:settings",
                           R"(observed ScreenBeingChanged {"NewScreenName":"Options"})",
                           "A:screen Options",
                           "A:settings",
                       }));
}

}  // namespace
