/*
 * Checks what the analytics service sends to a recording client and when it starts the remote
 * configuration. The static tracking calls need no running service, so their tests call them
 * directly. The tests of the component start it with StartService, which runs one frame, and then
 * read the readiness checks, the fetch count and the user property that a worker thread sets in
 * real time.
 */
#include "services/analytics_service.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "core/global_settings.h"
#include "services/service_clients.h"

#include "support/simulation.h"

namespace tapland {
namespace {

using engine::AnalyticsParameter;
using engine::DependencyStatus;

class AnalyticsServiceTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the clients go in after sim has reset the
    // process state. The destructor swaps them out while sim still holds its engine.
    AnalyticsServiceTest() { Services::UseClients(analytics, remote); }
    ~AnalyticsServiceTest() override { Services::UseRecordingClients(); }

    // The frame lets the component start before the caller looks at it. The reference is good only
    // while the object lives.
    AnalyticsService& StartService(const std::string& name = "Analytics") {
        auto& service = sim.make_object(name).add_component<AnalyticsService>();
        sim.advance_frames(1);
        return service;
    }

    testing::Simulation sim;
    std::shared_ptr<engine::RecordingAnalyticsClient> analytics =
        std::make_shared<engine::RecordingAnalyticsClient>();
    std::shared_ptr<engine::ScriptedRemoteConfigClient> remote =
        std::make_shared<engine::ScriptedRemoteConfigClient>();
};

TEST_F(AnalyticsServiceTest, TrackEventSendsTheCategoryThenValueThenLabel) {
    // With no value and no label given, only the category is sent.
    AnalyticsService::TrackEvent(GACategories::System, "Rate_Open");
    AnalyticsService::TrackEvent(GACategories::Timing, "Loaded", 250, "Menu");
    // A missing value leaves its parameter out, but an empty label is still sent as an empty
    // string.
    AnalyticsService::TrackEvent(GACategories::Game, "Lock_TurningOn", std::nullopt, "");

    ASSERT_EQ(analytics->events().size(), 3u);
    EXPECT_EQ(analytics->events()[0].name, "Rate_Open");
    EXPECT_EQ(analytics->events()[0].parameters,
              (std::vector<AnalyticsParameter>{{"item_category", "System"}}));
    EXPECT_EQ(analytics->events()[1].parameters,
              (std::vector<AnalyticsParameter>{
                  {"item_category", "Timing"}, {"value", std::int64_t{250}}, {"label", "Menu"}}));
    EXPECT_EQ(analytics->events()[2].parameters,
              (std::vector<AnalyticsParameter>{{"item_category", "Game"}, {"label", ""}}));

    std::vector<engine::TraceFields> lines = sim.trace_of("analytics");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["name"], "Loaded");
    // The dumped text pins the order of the keys as well as their values, and shows 250 traced as
    // a number without quotes.
    EXPECT_EQ(lines[1]["parameters"].dump(), R"({"item_category":"Timing","value":250,"label":"Menu"})");
}

TEST_F(AnalyticsServiceTest, TrackErrorSendsErrPlusSourceInTheExceptionCategory) {
    AnalyticsService::TrackError("InAppReview");
    // The optional reason is sent as text under "value", not under "label".
    AnalyticsService::TrackError("InAppReview", "NoNetwork");
    ASSERT_EQ(analytics->events().size(), 2u);
    EXPECT_EQ(analytics->events()[0].name, "err_InAppReview");
    EXPECT_EQ(analytics->events()[0].parameters,
              (std::vector<AnalyticsParameter>{{"item_category", "Exception"}}));
    EXPECT_EQ(analytics->events()[1].parameters,
              (std::vector<AnalyticsParameter>{{"item_category", "Exception"}, {"value", "NoNetwork"}}));
}

TEST_F(AnalyticsServiceTest, AReportingFailureIsLoggedAndSwallowed) {
    analytics->set_log_error("disk full");
    EXPECT_NO_THROW(AnalyticsService::TrackEvent(GACategories::Game, "Rate_Open"));
    EXPECT_NO_THROW(AnalyticsService::TrackError("InAppReview"));
    // Guards the back() call below, which must not be made on an empty log.
    ASSERT_FALSE(sim.log().empty());
    EXPECT_EQ(sim.log().back().level, engine::LogLevel::Error);
    EXPECT_TRUE(sim.log_contains("disk full"));
}

TEST_F(AnalyticsServiceTest, AReadyClientIsInitialisedAndStartsTheOneRemoteFetch) {
    // Set before the service starts, so the property that arrives later has a known value: the
    // count 7 as the text "7".
    GlobalSettings::RunCntValue = 7;
    AnalyticsService& service = StartService();

    EXPECT_EQ(analytics->readiness_checks(), 1);
    EXPECT_EQ(service.dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(service.AnalyticsInitialized());
    EXPECT_EQ(analytics->collection_enabled(), true);
    EXPECT_EQ(remote->fetch_count(), 1);
    EXPECT_TRUE(sim.log_contains("analytics initialized"));
    // The user property comes from a worker thread a second (of real time) later.
    EXPECT_EQ(analytics->user_property("RunCnt"), std::nullopt);
    EXPECT_EQ(analytics->wait_for_user_property("RunCnt", std::chrono::seconds(10)), "7");

    // Further frames must not check or fetch again, so the count stays at 1.
    sim.advance_frames(3);
    EXPECT_EQ(remote->fetch_count(), 1);
}

TEST_F(AnalyticsServiceTest, AnUnavailableClientLeavesAnalyticsAndRemoteConfigurationOff) {
    analytics->set_status(DependencyStatus::UnavailableMissing);
    AnalyticsService& service = StartService();
    EXPECT_FALSE(service.AnalyticsInitialized());
    EXPECT_EQ(service.dependencyStatus, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(remote->fetch_count(), 0);
    // No value means the collection switch was never touched, which differs from its having been
    // set to false.
    EXPECT_EQ(analytics->collection_enabled(), std::nullopt);
    EXPECT_TRUE(sim.log_contains("Could not resolve all analytics dependencies: UnavailableMissing"));
}

TEST_F(AnalyticsServiceTest, TheFirstServiceSurvivesSceneLoadsAndLaterCopiesGo) {
    AnalyticsService& first = StartService();
    // Replaces the scene the service was created in. The instance must still be the same object
    // afterwards, not a new one.
    sim.engine().reset_scene("Next");
    EXPECT_EQ(AnalyticsService::Instance(), &first);

    // The copy's object is gone after two frames. Both counts below stay at 1, so the copy neither
    // checked the client nor fetched.
    sim.make_object("Copy").add_component<AnalyticsService>();
    sim.advance_frames(2);
    EXPECT_EQ(AnalyticsService::Instance(), &first);
    EXPECT_EQ(sim.engine().find("Copy"), nullptr);
    EXPECT_NE(sim.engine().find("Analytics"), nullptr);
    EXPECT_EQ(analytics->readiness_checks(), 1);
    EXPECT_EQ(remote->fetch_count(), 1);
}

TEST_F(AnalyticsServiceTest, AServiceDestroyedBeforeTheDelayNeverSetsTheUserProperty) {
    StartService();
    // Measured on the real clock, because the worker's delay does not follow simulated frames. Had
    // the destruction waited the delay out, the elapsed time would reach the constant and the
    // check would fail.
    auto started = std::chrono::steady_clock::now();
    sim.engine().destroy_now(*sim.engine().find("Analytics"));
    // The worker was stopped and joined without waiting out its delay.
    EXPECT_LT(std::chrono::steady_clock::now() - started,
              std::chrono::milliseconds(AnalyticsService::UserPropertiesDelayInMs));
    EXPECT_EQ(analytics->user_property("RunCnt"), std::nullopt);
    EXPECT_EQ(AnalyticsService::Instance(), nullptr);
}

}  // namespace
}  // namespace tapland
