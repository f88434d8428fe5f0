/*
 * Walks the rating dialogue through its four panels and checks which one is visible after each
 * step. Activating the rating screen opens it at the first panel and logs that. From there a test
 * moves forward by calling the show methods and back with BackButton, which goes up one level at a
 * time until the screen closes and the main screen returns. The last test covers the store and
 * mail links.
 */
#include "menus/quit/rate_us_manager.h"

#include <gtest/gtest.h>

#include "engine/platform/system_calls.h"

#include "core/build_settings.h"

#include "quit_fixture.h"

namespace {

using tapland::RateUsManager;

// "Main" hidden behind the rating screen, which holds the four panels.
class RateUsManagerTest : public quit_test::QuitFixture {
protected:
    RateUsManagerTest() {
        main = &sim.make_object("Main");
        main->set_active(false);
        rateUs = &sim.make_object("RateUs");
        // The screen is inactive while it is put together, so the activation at the end of the
        // constructor is the first one to find the panel fields set.
        rateUs->set_active(false);
        enjoy = &sim.make_object("DoYouEnjoy", {}, &rateUs->transform());
        no = &sim.make_object("No", {}, &rateUs->transform());
        yes = &sim.make_object("Yes", {}, &rateUs->transform());
        sorry = &sim.make_object("Sorry", {}, &rateUs->transform());
        rate = &rateUs->add_component<RateUsManager>();
        rate->PanelDoYouEnjoy = enjoy;
        rate->PanelNo = no;
        rate->PanelYes = yes;
        rate->PanelSorry = sorry;
        rateUs->set_active(true);
    }
    // DoYouEnjoy, No, Yes, Sorry.
    std::vector<bool> Shown() const {
        // The order here must match the expected lists in the tests, which compare by position.
        return {enjoy->active_self(), no->active_self(), yes->active_self(), sorry->active_self()};
    }

    engine::SceneObject* main = nullptr;
    engine::SceneObject* rateUs = nullptr;
    engine::SceneObject *enjoy = nullptr, *no = nullptr, *yes = nullptr, *sorry = nullptr;
    RateUsManager* rate = nullptr;
};

TEST_F(RateUsManagerTest, OpensAtTheFirstPanel) {
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(LastAnalytics(), "Rate_Open");
}

TEST_F(RateUsManagerTest, NoReasonThenBackWalksUpAndCloses) {
    rate->ShowPanelNo();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));
    // The reason given becomes part of the analytics name, so "Boring" is logged as
    // "Rate_Boring_Clicked".
    rate->ShowPanelSorry("Boring");
    EXPECT_EQ(LastAnalytics(), "Rate_Boring_Clicked");
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true}));
    rate->BackButton();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));
    // The way back from Sorry leads through No, not straight to the first panel.
    rate->BackButton();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(rateUs->active_self());
    // On the first panel there is no level left above, so this step closes the screen and shows
    // the main one again.
    rate->BackButton();
    EXPECT_FALSE(rateUs->active_self());
    EXPECT_TRUE(main->active_self());
}

TEST_F(RateUsManagerTest, YesThenBackReturnsToFirstPanel) {
    rate->ShowPanelYes();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false}));
    rate->BackButton();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(rateUs->active_self());
}

TEST_F(RateUsManagerTest, ReopeningAfterLeavingFromSorryShowsOnlyTheFirstPanel) {
    rate->ShowPanelNo();
    rate->ShowPanelSorry("Ads");
    // The screen is left from its deepest panel without BackButton, so the reset has to come from
    // the next activation.
    rateUs->set_active(false);
    rateUs->set_active(true);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(RateUsManagerTest, LinksGoToStorePageAndSupportMail) {
    BuildSettings::StorePageUrlPrefix = "https://play.google.com/store/apps/details?id=";
    BuildSettings::SupportMailAddress = "help@example.org";
    rate->OpenGoogleRate();
    rate->WriteAnEmail();
    auto& system = dynamic_cast<engine::RecordingSystemCalls&>(sim.engine().system());
    const std::vector<std::string> expected{
        "https://play.google.com/store/apps/details?id=" + system.package_id(), "mailto:help@example.org"};
    // Comparing the whole list checks the order of the two calls too, and that nothing else was
    // opened.
    EXPECT_EQ(system.opened_urls(), expected);
    EXPECT_TRUE(engine::is_openable_url(expected[1]));
}

}  // namespace
