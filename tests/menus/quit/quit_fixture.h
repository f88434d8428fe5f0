/*
 * Gives the quit-flow tests a clean start and a short way to walk the screens. The constructor
 * clears the static state of the settings, the behaviour tracker and the review manager, then adds
 * a listener and steps one frame. Tests publish screen changes through the event aggregator and
 * read the outcome from the simulation's analytics trace. The destructor clears the statics again,
 * because they outlive the test object.
 */
#pragma once
// A 50 fps simulation (20 ms frames) with a UserBehavior listening, and helpers to walk the screens.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"

#include "core/events/event_aggregator.h"
#include "core/events/screen_being_changed.h"
#include "core/global_settings.h"
#include "menus/quit/in_app_review_manager.h"
#include "menus/quit/user_behavior.h"

#include "support/simulation.h"

namespace quit_test {

class QuitFixture : public ::testing::Test {
protected:
    QuitFixture() {
        GlobalSettings::ResetToDefaults();
        tapland::UserBehavior::ResetState();
        tapland::InAppReviewManager::ResetState();
        sim.make_object("Behavior").add_component<tapland::UserBehavior>();
        sim.advance_frames();
    }
    // This body runs before the sim member is destroyed, so the statics are cleared while the
    // simulation still exists.
    ~QuitFixture() override {
        tapland::UserBehavior::ResetState();
        tapland::InAppReviewManager::ResetState();
        tapland::InAppReviewManager::SetClientFactory({});
        GlobalSettings::ResetToDefaults();
    }

    static void Screen(const std::string& name) {
        Events::EventAggregator::Instance().PublishEvent(Events::ScreenBeingChanged(name));
    }
    // Four minutes in the first game scene, then back three times without touching the screen.
    void PlayThenBackToQuit() {
        Screen("Menu");
        Screen("SceneSelector");
        Screen("GameScene1");
        sim.advance_ms(240'000);
        Screen("SceneSelector");
        Screen("Menu");
        Screen("QuitPanel");
    }
    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> names;
        for (const auto& line : sim.trace_of("analytics")) names.push_back(line["name"].get<std::string>());
        return names;
    }
    std::string LastAnalytics() const {
        auto names = AnalyticsNames();
        // With nothing logged yet the result is an empty string, since back() on an empty vector
        // is undefined.
        return names.empty() ? std::string() : names.back();
    }

    tapland::testing::Simulation sim{{.fps = 50}};
};

}  // namespace quit_test
