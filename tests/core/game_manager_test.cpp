/*
 * Drives scene and screen navigation through a simulated engine. A test loads one of three small
 * hand-built scenes, calls the manager or presses back, runs frames for the request to take
 * effect, and then checks the active scene, the canvas children and the trail of events in the
 * watcher. The checks rely on find returning null for a hidden screen, so null here means not
 * shown rather than not built. Scene names, the lock flag, the gate's callback and the analytics
 * hook are static, so tests reach them without going through the manager object.
 */
#include "core/game_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/content/object_data.h"
#include "engine/platform/system_calls.h"
#include "engine/runtime/engine.h"

#include "core/events/event_aggregator.h"
#include "core/events/screen_being_changed.h"
#include "core/events/show_lock_information.h"
#include "core/global_settings.h"
#include "core/menu_analytics.h"
#include "menus/calculator_manager.h"

#include "support/simulation.h"

namespace {

using tapland::GameManager;

// Records screen changes and lock hints from the hub.
class HubWatcher : public Events::ISubscriber<Events::ScreenBeingChanged>,
                   public Events::ISubscriber<Events::ShowLockInformation> {
public:
    // Both kinds of event share one list, so a test can check their order and also that nothing
    // else was announced in between.
    std::vector<std::string> seen;
    void OnEventHandler(const Events::ScreenBeingChanged& e) override { seen.push_back(e.NewScreenName); }
    void OnEventHandler(const Events::ShowLockInformation&) override { seen.push_back("lock"); }
};

engine::ObjectData named(std::string name, bool active = true) {
    engine::ObjectData o;
    o.name = std::move(name);
    o.active = active;
    return o;
}

// A scene with the navigation component, and for the menu its main panel and screens.
engine::SceneData scene(const std::string& name) {
    engine::SceneData s;
    s.name = name;
    // This object name is what the fixture's manager() looks up, so each scene needs its own.
    engine::ObjectData manager = named("GameManager");
    manager.components.push_back({"GameManager", nlohmann::json::object()});
    s.objects.push_back(manager);
    if (name == "Menu") {
        engine::ObjectData canvas = named("Canvas");
        canvas.children.push_back(named("Main"));
        // The screens are built active. They get hidden during the first frame, so a test that
        // skips that frame would find them all showing.
        for (const char* screen : {"Options", "RateUs", "Calculator", "Quit"})
            canvas.children.push_back(named(screen));
        s.objects.push_back(canvas);
    }
    return s;
}

class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        for (const char* name : {"Menu", "SceneSelector", "GameScene3"})
            sim_.engine().content().add_scene(scene(name));
        Events::EventAggregator::Instance().SubscribeEvent(&watcher_);
    }
    // Looked up anew on each call, because a scene change brings in another GameManager object and
    // a kept reference would still point at the old one.
    GameManager& manager() { return *sim_.engine().find("GameManager")->get_component<GameManager>(); }
    std::string active() { return sim_.engine().active_scene().name(); }
    void start_in(const std::string& name) {
        sim_.load_scene(name);
        sim_.advance_frames(1);  // first frame: the menu screens are hidden
    }
    // Back, then the frames a held-back load needs to activate.
    void back_and_settle() {
        sim_.press_back();
        sim_.advance_frames(3);
    }

    tapland::testing::Simulation sim_;
    HubWatcher watcher_;
};

TEST_F(GameManagerTest, BackWalksFromAGameSceneToTheSelectorToTheMenuToTheQuitScreen) {
    start_in("GameScene3");
    back_and_settle();
    EXPECT_EQ(active(), "SceneSelector");
    back_and_settle();
    EXPECT_EQ(active(), "Menu");
    EXPECT_EQ(sim_.engine().find("Canvas/Quit"), nullptr) << "screens start hidden";
    back_and_settle();
    EXPECT_EQ(active(), "Menu");
    EXPECT_NE(sim_.engine().find("Canvas/Quit"), nullptr);
    EXPECT_NE(sim_.engine().find("Canvas/Main"), nullptr) << "the quit screen covers the main panel";
    // The third press loads no scene but is still announced, as "QuitPanel", although the object
    // shown is called Quit.
    EXPECT_EQ(watcher_.seen, (std::vector<std::string>{"SceneSelector", "Menu", "QuitPanel"}));
    EXPECT_EQ(GameManager::CurrentSceneName, "Menu");
    EXPECT_EQ(GameManager::PrevSceneName, "SceneSelector");
}

TEST_F(GameManagerTest, BackClosesAnOpenScreenAndShowsTheMainPanelAgain) {
    start_in("Menu");
    manager().OpenOptions();
    // Options replaces the main panel, unlike the quit screen, which leaves it active underneath.
    EXPECT_EQ(sim_.engine().find("Canvas/Main"), nullptr);
    back_and_settle();
    EXPECT_EQ(active(), "Menu");
    EXPECT_EQ(sim_.engine().find("Canvas/Options"), nullptr);
    EXPECT_NE(sim_.engine().find("Canvas/Main"), nullptr);
}

TEST_F(GameManagerTest, WithTheLockOnBackDoesNothingAndTheSelectorButtonShowsTheLockHint) {
    start_in("GameScene3");
    GlobalSettings::IsLockActive = true;
    back_and_settle();
    EXPECT_EQ(active(), "GameScene3");
    manager().OpenSceneSelector();
    sim_.advance_frames(3);
    EXPECT_EQ(active(), "GameScene3");
    // The single entry proves two things: the locked back press stayed silent, and the refused
    // selector request gave the hint without announcing a scene change.
    EXPECT_EQ(watcher_.seen, (std::vector<std::string>{"lock"}));
}

TEST_F(GameManagerTest, TwoRequestsInOneFrameLoadOnlyTheFirstAndActivationWaitsForTheLoad) {
    start_in("Menu");
    manager().LoadScene("SceneSelector");
    manager().LoadScene("GameScene3");
    // A request does not switch scenes at once; the menu stays active until frames have run.
    EXPECT_EQ(active(), "Menu");
    sim_.advance_frames(3);
    EXPECT_EQ(active(), "SceneSelector");
    EXPECT_EQ(GameManager::CurrentSceneName, "SceneSelector");
    // The fixture loaded the menu directly, not through the manager, so the previous name is still
    // empty after the manager's first load.
    EXPECT_EQ(GameManager::PrevSceneName, "");
}

TEST_F(GameManagerTest, TheGateStandsInFrontOfTheOptions) {
    start_in("Menu");
    manager().OpenOptionsWithCalc();
    EXPECT_NE(sim_.engine().find("Canvas/Calculator"), nullptr);
    EXPECT_EQ(sim_.engine().find("Canvas/Options"), nullptr);
    // The gate keeps what to do next in this static callback; the assertion stops the test before
    // an empty one could be called.
    ASSERT_TRUE(tapland::CalculatorManager::OnSucces);
    tapland::CalculatorManager::OnSucces();  // what a right answer does
    EXPECT_NE(sim_.engine().find("Canvas/Options"), nullptr);
    EXPECT_EQ(watcher_.seen.back(), "Options");
}

TEST_F(GameManagerTest, TheQuitScreensRatingButtonOpensTheRatingScreenBehindTheGateAndSaysSo) {
    std::vector<std::string> events;
    tapland::MenuAnalytics::TrackGameEvent = [&](std::string_view action) { events.emplace_back(action); };
    start_in("Menu");
    manager().OpenQuitPanel();
    manager().OpenRateUsOnQuitWithCalc();
    EXPECT_NE(sim_.engine().find("Canvas/Calculator"), nullptr);
    EXPECT_EQ(sim_.engine().find("Canvas/RateUs"), nullptr) << "an adult screen waits for the gate";
    // Asking for the rating screen tracks nothing yet; the click is reported only once the gate
    // has been passed.
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(tapland::CalculatorManager::OnSucces);
    tapland::CalculatorManager::OnSucces();  // what a right answer does
    EXPECT_NE(sim_.engine().find("Canvas/RateUs"), nullptr);
    EXPECT_EQ(sim_.engine().find("Canvas/Quit"), nullptr)
        << "the rating screen takes the quit screen's place";
    EXPECT_EQ(watcher_.seen.back(), "RateUs");
    EXPECT_EQ(events, std::vector<std::string>{"RateUsOnQuit_Clicked"});
    // The hook holds a reference to the local vector, so it has to be cleared before that vector
    // goes out of scope.
    tapland::MenuAnalytics::TrackGameEvent = nullptr;
}

TEST_F(GameManagerTest, ItKeepsTheScreenAwakeAndOpensStorePagesThroughTheSystem) {
    start_in("Menu");
    EXPECT_EQ(sim_.engine().system().screen_sleep_timeout(), engine::never_sleep);
    // Compared as a difference, so url lines already traced during start-up do not matter.
    auto trace_before = sim_.trace_of("url").size();
    manager().OpenDeveloperPage();
    ASSERT_EQ(sim_.trace_of("url").size(), trace_before + 1);
    EXPECT_EQ(watcher_.seen.back(), "Google:DevelperPage");
}

}  // namespace
