/*
 * Runs the in-app review flow against a scripted client that gives chosen answers and records its
 * calls. The manager requests a ticket as the menu starts, and the quit screen's controller has it
 * launched when the run count passes the remote count. Ticket and initialized flag are static
 * state that outlives a manager object, so scripted answers must be set before the menu is made.
 * Outcomes are read from the client, the log and the analytics trace. The last test exercises the
 * desktop client by itself.
 */
#include "menus/quit/in_app_review_manager.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/in_app_review.h"

#include "menus/quit/in_app_review_controller.h"

#include "quit_fixture.h"

namespace {

using engine::ReviewErrorCode;
using tapland::InAppReviewController;
using tapland::InAppReviewManager;

// A menu with the review manager and, on the hidden quit screen, its controller.
class InAppReviewTest : public quit_test::QuitFixture {
protected:
    InAppReviewTest() {
        client = std::make_shared<engine::ScriptedInAppReviewClient>();
        // The manager gets the same client object that the test holds, so a test can script its
        // answers and count its calls.
        InAppReviewManager::SetClientFactory([this] { return client; });
    }

    void MakeMenu() {
        manager = &sim.make_object("Review").add_component<InAppReviewManager>();
        quit = &sim.make_object("Quit");
        // Hidden before the controller is added, so the frames below serve the manager's ticket
        // request and not a launch.
        quit->set_active(false);
        quit->add_component<InAppReviewController>().InAppReviewManager = manager;
        sim.advance_frames();
    }
    void OpenQuit() {
        PlayThenBackToQuit();
        quit->set_active(true);
        sim.advance_frames();
    }

    std::shared_ptr<engine::ScriptedInAppReviewClient> client;
    InAppReviewManager* manager = nullptr;
    engine::SceneObject* quit = nullptr;
};

TEST_F(InAppReviewTest, LaunchesOnQuitWhenRunsPassTheRemoteCount) {
    // 3 runs exceed the remote count of 2, so the quit screen may launch the review.
    GlobalSettings::ShowInAppReviewOnQuitRunCnt = 2;
    GlobalSettings::RunCntValue = 3;
    MakeMenu();
    EXPECT_TRUE(InAppReviewManager::Initialized());
    EXPECT_TRUE(sim.log_contains("InAppReview init: NoError"));
    OpenQuit();
    ASSERT_EQ(client->launched_tickets().size(), 1u);
    EXPECT_EQ(client->launched_tickets()[0].id, 1u);
    EXPECT_EQ(LastAnalytics(), "InAppReview_Completed");
    EXPECT_TRUE(sim.log_contains("InAppReview launch: NoError"));
    // The ticket is spent; the flag stays.
    EXPECT_FALSE(InAppReviewManager::HasTicket());
    EXPECT_TRUE(InAppReviewManager::Initialized());
    // With the ticket spent, a second launch must not reach the client, so the count stays at 1.
    manager->LaunchInAppReview();
    EXPECT_EQ(client->launched_tickets().size(), 1u);
}

TEST_F(InAppReviewTest, NeverLaunchesWhenRemoteCountIsZero) {
    // Zero turns the launch off as a special case: a plain comparison of 50 runs with 0 would have
    // let it through. The ticket is still requested and stays unspent.
    GlobalSettings::ShowInAppReviewOnQuitRunCnt = 0;
    GlobalSettings::RunCntValue = 50;
    MakeMenu();
    OpenQuit();
    EXPECT_TRUE(client->launched_tickets().empty());
    EXPECT_TRUE(InAppReviewManager::HasTicket());
}

TEST_F(InAppReviewTest, RefusedTicketIsReportedAndNothingLaunches) {
    client->set_request_answer(ReviewErrorCode::PlayStoreNotFound);
    GlobalSettings::ShowInAppReviewOnQuitRunCnt = 2;
    GlobalSettings::RunCntValue = 3;
    MakeMenu();
    EXPECT_FALSE(InAppReviewManager::Initialized());
    EXPECT_EQ(AnalyticsNames().front(), "InAppReview_Error");
    EXPECT_TRUE(sim.log_contains("InAppReview init: PlayStoreNotFound"));
    // The counts would allow a launch (3 against 2), so it is the lack of a ticket that prevents
    // it.
    OpenQuit();
    EXPECT_TRUE(client->launched_tickets().empty());
}

TEST_F(InAppReviewTest, MissingReviewIsExplainedRightAfterItsErrorAndOtherFailuresAreNot) {
    const struct {
        ReviewErrorCode answer;
        bool explained;
    } cases[] = {{ReviewErrorCode::NotAvailable, true},
                 {ReviewErrorCode::PlayStoreNotFound, false},
                 {ReviewErrorCode::InternalError, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::review_error_name(c.answer)));
        // Clears the static state left by the previous case, so that each new manager starts with
        // a request of its own.
        InAppReviewManager::ResetState();
        client->set_request_answer(c.answer);
        // The log keeps growing over the cases; only lines added after this point belong to the
        // current one.
        const std::size_t before = sim.log().size();
        sim.make_object("Review").add_component<InAppReviewManager>();
        sim.advance_frames();
        std::vector<engine::LogEntry> lines(sim.log().begin() + static_cast<std::ptrdiff_t>(before),
                                            sim.log().end());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        EXPECT_EQ(lines[0].message, "InAppReview init: " + std::string(engine::review_error_name(c.answer)));
        // The note counts only as the line directly after the error. The size is tested first
        // because a failure without a note may leave a single line.
        const bool note = lines.size() > 1 && lines[1].message == InAppReviewManager::NotAvailableNote;
        EXPECT_EQ(note, c.explained);
        if (note) {
            EXPECT_EQ(lines[1].level, engine::LogLevel::Info);
        }
    }
}

TEST_F(InAppReviewTest, FailedLaunchIsReportedAsError) {
    client->set_launch_answer(ReviewErrorCode::InternalError);
    GlobalSettings::ShowInAppReviewOnQuitRunCnt = 2;
    GlobalSettings::RunCntValue = 3;
    MakeMenu();
    OpenQuit();
    auto lines = sim.trace_of("analytics");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["name"], "err_InAppReview");
    EXPECT_TRUE(sim.log_contains("InAppReview launch: InternalError"));
    // A failed launch uses up the ticket just as a successful one does.
    EXPECT_FALSE(InAppReviewManager::HasTicket());
}

TEST_F(InAppReviewTest, TicketIsRequestedOncePerProcessAndKeptAcrossMenuVisits) {
    MakeMenu();
    // The first manager is destroyed but its ticket remains, so the second makes no new request
    // and can still launch. The launch is called directly, so the run counts play no part here.
    sim.engine().destroy_now(manager->object());
    auto& again = sim.make_object("Review2").add_component<InAppReviewManager>();
    sim.advance_frames();
    EXPECT_EQ(client->request_calls(), 1);
    again.LaunchInAppReview();
    EXPECT_EQ(client->launched_tickets().size(), 1u);
}

TEST(DesktopInAppReviewClient, AnswersNotAvailable) {
    engine::DesktopInAppReviewClient client;
    // Starts with values opposite to the expected ones, no error and a ticket, so a callback that
    // never ran would fail the checks. They follow at once, so the client has to answer within the
    // call.
    engine::ReviewRequestResult got{ReviewErrorCode::NoError, engine::ReviewTicket{7}};
    client.request_review_flow([&](const engine::ReviewRequestResult& r) { got = r; });
    EXPECT_EQ(got.error, ReviewErrorCode::NotAvailable);
    EXPECT_FALSE(got.ticket);
    ReviewErrorCode launched = ReviewErrorCode::NoError;
    client.launch_review_flow({1}, [&](ReviewErrorCode c) { launched = c; });
    EXPECT_EQ(engine::review_error_name(launched), "NotAvailable");
}

}  // namespace
