/*
 * Drives the lock button of a game scene through real swipes and direct calls, against a scripted
 * platform that accepts or refuses the pinning of the screen. A drag to the target opens a
 * confirmation panel when unlocked, and unlocks at once when locked. The outcome is read from the
 * global lock setting, the sprites, the panels, the analytics and the requests for ads. The
 * fixture sets static hooks before the controller exists and clears them at the end, since they
 * outlive a single test. Timed tests count frames of 20 ms.
 */
#include "menus/lock_button_controller.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/lock_task.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"

#include "core/events/show_interstitial_ad.h"
#include "core/global_settings.h"
#include "core/menu_analytics.h"
#include "input/touch_inspector.h"
#include "menus/lock_task_mode.h"

#include "support/simulation.h"

namespace {

using engine::LockTaskAnswer;
using engine::Vec3;
using tapland::LockButtonController;
using tapland::LockTaskMode;

struct AdRequests : Events::ISubscriber<Events::ShowInterstitialAd> {
    void OnEventHandler(const Events::ShowInterstitialAd&) override { ++count; }
    int count = 0;
};

// The lock button as a game scene holds it, with 20 ms frames: knob at x -3, target at x 3.
class LockButtonTest : public ::testing::Test {
protected:
    // The order matters: the settings and the platform are in place before the controller is
    // added, its sprites are set before the first frame, and that frame lets it start. Nothing
    // hands it the panels, the target or the shadow, so keep the names and the nesting of these
    // objects as they are.
    LockButtonTest() {
        GlobalSettings::ResetToDefaults();
        platform = std::make_shared<engine::ScriptedLockTask>(LockTaskAnswer::Ok);
        LockTaskMode::SetPlatform(platform);
        tapland::MenuAnalytics::TrackGameEvent = [this](std::string_view a) { analytics.emplace_back(a); };
        sim.engine().audio().add({"Sounds/disabled", "/nonexistent/disabled.wav", 0.5, 22050, 1});

        sim.make_object("Inspector").add_component<tapland::TouchInspector>();
        auto& button = sim.make_object("LockButton");
        auto& knobObject = sim.make_object("Knob", {-3, 0, 0}, &button.transform());
        knobObject.add_component<engine::SpriteRenderer>();
        knobObject.add_component<engine::BoxCollider>();
        auto& container = sim.make_object("TargetContainer", {}, &button.transform());
        target = &sim.make_object("Target", {3, 0, 0}, &container.transform())
                      .add_component<engine::SpriteRenderer>();
        shadow =
            &sim.make_object("ButtonShadow", {}, &button.transform()).add_component<engine::SpriteRenderer>();
        panel = &sim.make_object("Panel", {}, &button.transform());
        panelUnlock = &sim.make_object("PanelUnlock", {}, &button.transform());
        // The unlock panel starts hidden, while the confirmation panel is left showing on purpose,
        // so that the first test can see the controller hide it.
        panelUnlock->set_active(false);
        debugText = &sim.make_object("DebugText").add_component<engine::UiText>();

        knob = &knobObject.add_component<LockButtonController>();
        knob->lockedSprite = {"locked"};
        knob->unlockedSprite = {"unlocked"};
        knob->lockedSpriteTarget = {"lockedTarget"};
        knob->unlockedSpriteTarget = {"unlockedTarget"};
        knob->DisabledSound = {"Sounds/disabled"};
        knob->DebugText = *debugText;
        sim.advance_frames(1);
        Events::EventAggregator::Instance().SubscribeEvent(&ads);
    }
    // The event aggregator holds a pointer to a member and the analytics hook captures this, so
    // both must be undone before the fixture dies, or the next test would call into a dead object.
    ~LockButtonTest() override {
        Events::EventAggregator::Instance().UnsubscribeEvent(&ads);
        LockTaskMode::SetPlatform(nullptr);
        tapland::MenuAnalytics::TrackGameEvent = nullptr;
        GlobalSettings::ResetToDefaults();
    }

    engine::Vec2 Screen(Vec3 world) const {
        Vec3 s = sim_camera()->world_to_screen(world);
        return {s.x, s.y};
    }
    engine::Camera* sim_camera() const {
        // The engine is reached only through a non-const simulation, and the cast lets the const
        // helpers above use the camera.
        return const_cast<LockButtonTest*>(this)->sim.engine().main_camera();
    }
    float KnobX() const { return knob->transform().position().x; }
    // From wherever the knob is now.
    void DragTo(float worldX) {
        // Both ends are given in world units and turned into screen points at the moment of the
        // drag, so the helper keeps working after a change of camera or screen size.
        sim.swipe(Screen(knob->transform().position()), Screen({worldX, 0, 0}), 0.2);
    }

    tapland::testing::Simulation sim{{.fps = 50}};
    std::shared_ptr<engine::ScriptedLockTask> platform;
    std::vector<std::string> analytics;
    AdRequests ads;
    LockButtonController* knob = nullptr;
    engine::SpriteRenderer* target = nullptr;
    engine::SpriteRenderer* shadow = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* panelUnlock = nullptr;
    engine::UiText* debugText = nullptr;
};

TEST_F(LockButtonTest, FirstFrameHidesTheConfirmationPanel) { EXPECT_FALSE(panel->active_self()); }

TEST_F(LockButtonTest, ShortDragReturnsTheKnobAndChangesNothing) {
    // The knob rests at -3 and the target is at 3, so a drag to 0 covers only half the way.
    DragTo(0);
    EXPECT_FLOAT_EQ(KnobX(), -3);
    EXPECT_FALSE(panel->active_self());
    EXPECT_FALSE(GlobalSettings::IsLockActive);
    EXPECT_EQ(platform->start_calls(), 0);
}

TEST_F(LockButtonTest, DragToTheTargetAsksFirstAndConfirmingLocks) {
    // The drag ends at 4, a little past the target at 3, so it does not depend on an exact hit.
    DragTo(4);
    EXPECT_TRUE(panel->active_self());
    EXPECT_FLOAT_EQ(KnobX(), -3);
    EXPECT_FALSE(GlobalSettings::IsLockActive);

    // Calls directly what confirming in the panel leads to. Until this point the drag has changed
    // no setting.
    knob->SetLockAndClosePanel();
    EXPECT_TRUE(GlobalSettings::IsLockActive);
    EXPECT_TRUE(platform->active());
    EXPECT_FALSE(panel->active_self());
    EXPECT_EQ(knob->object().get_component<engine::SpriteRenderer>()->sprite().name, "locked");
    EXPECT_EQ(shadow->sprite().name, "locked");
    EXPECT_EQ(target->sprite().name, "lockedTarget");
    EXPECT_EQ(analytics, std::vector<std::string>{"Lock_TurningOn"});
}

TEST_F(LockButtonTest, AfterTheWindowIsResizedTheKnobRestsAndReachesItsTargetAsBefore) {
    // Full screen on a 4:3 display: the same world, other screen points.
    sim_camera()->fit_to_aspect(6, 5, 1.5f);
    sim.engine().set_screen_size({1024, 768});
    sim.advance_frames(1);
    // The swipe now uses the new screen points, but the rest position is expected in world units,
    // so a controller that kept old screen points would miss -3.
    DragTo(0);
    EXPECT_FLOAT_EQ(KnobX(), -3) << "a short drag puts the knob back at its rest";
    EXPECT_FALSE(panel->active_self());
    DragTo(4);
    EXPECT_TRUE(panel->active_self());
    EXPECT_FLOAT_EQ(KnobX(), -3);
}

TEST_F(LockButtonTest, RefusedPinningShowsWhyAndKeepsTheStateUnlocked) {
    struct Case {
        std::shared_ptr<engine::LockTaskPlatform> platform;
        std::string text;
    };
    // Two different failures must look alike to the player: a platform that refuses, and no
    // platform at all. Each has its own text, which has to reach the label, the last error and the
    // log.
    const std::vector<Case> cases{
        {std::make_shared<engine::ScriptedLockTask>(LockTaskAnswer::Fail),
         std::string(engine::ScriptedLockTask::refused_text)},
        {nullptr, LockTaskMode::NoPlatformText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        analytics.clear();
        LockTaskMode::SetPlatform(c.platform);
        // No drag opens the panel in this test, so it is shown by hand. Otherwise finding it
        // closed afterwards would prove nothing.
        panel->set_active(true);
        knob->SetLockAndClosePanel();
        EXPECT_FALSE(GlobalSettings::IsLockActive);
        EXPECT_FALSE(panel->active_self());
        EXPECT_EQ(debugText->text(), c.text);
        EXPECT_EQ(LockTaskMode::ErrorMsg, c.text);
        EXPECT_TRUE(sim.log_contains(c.text));
        EXPECT_EQ(knob->object().get_component<engine::SpriteRenderer>()->sprite().name, "");
        // The attempt is reported before its outcome is known, so a refusal leaves two events, in
        // this order.
        EXPECT_EQ(analytics, (std::vector<std::string>{"Lock_TurningOn", "Lock_Error"}));
    }
}

TEST_F(LockButtonTest, SuccessClearsTheLastError) {
    platform->set_answer(LockTaskAnswer::Fail);
    // SetLock returns whether the platform agreed. The failure comes first so that there is an
    // error for the later success to clear.
    EXPECT_FALSE(knob->SetLock(true));
    platform->set_answer(LockTaskAnswer::Ok);
    EXPECT_TRUE(knob->SetLock(true));
    EXPECT_EQ(LockTaskMode::ErrorMsg, "");
}

TEST_F(LockButtonTest, DragWhileLockedUnlocksAndShowsTheUnlockPanelFor3000Ms) {
    for (bool adOnUnlock : {false, true}) {
        SCOPED_TRACE(adOnUnlock);
        ads.count = 0;
        GlobalSettings::InterstitalShowAdOnUnlock = adOnUnlock;
        // The drag at the end of each round unlocks, so the next round has to lock again. The
        // events of this step are cleared below, leaving only those of the unlocking.
        ASSERT_TRUE(knob->SetLock(true));
        analytics.clear();

        DragTo(4);
        EXPECT_FALSE(GlobalSettings::IsLockActive);
        EXPECT_FALSE(platform->active());
        // Unlocking asks nothing: the confirmation panel stays closed and the unlock panel appears
        // instead.
        EXPECT_FALSE(panel->active_self());
        EXPECT_EQ(target->sprite().name, "unlockedTarget");
        EXPECT_EQ(analytics, std::vector<std::string>{"Unlock_TurningOn"});
        EXPECT_EQ(ads.count, adOnUnlock ? 1 : 0);
        ASSERT_TRUE(panelUnlock->active_self());
    }
}

TEST_F(LockButtonTest, UnlockPanelHidesExactlyAfterItsDelay) {
    // The delay of 3000 ms is 150 frames of 20 ms. After 149 of them the panel must still show,
    // and the next frame must hide it.
    knob->ShowPanelUnlockAndHideAsync(3000).detach();
    EXPECT_TRUE(panelUnlock->active_self());
    sim.advance_frames(149);  // 2980 ms
    EXPECT_TRUE(panelUnlock->active_self());
    sim.advance_frames(1);
    EXPECT_FALSE(panelUnlock->active_self());
}

TEST_F(LockButtonTest, LockInformationFliesTheKnobToTheLowerMiddleAndBack) {
    // The request comes as an event, as another part of the game would send it, and the sound must
    // start at once, before a frame has run.
    Events::EventAggregator::Instance().PublishEvent(Events::ShowLockInformation());
    EXPECT_TRUE(knob->AnimationIsOn());
    ASSERT_EQ(sim.trace_of("sound").size(), 1u);
    EXPECT_EQ(sim.trace_of("sound")[0]["clip"], "Sounds/disabled");
    const Vec3 lowerMiddle = sim_camera()->screen_to_world({640, 180, 0});

    sim.advance_ms(500);
    EXPECT_GT(KnobX(), -3);
    Events::EventAggregator::Instance().PublishEvent(Events::ShowLockInformation());  // ignored while on
    sim.advance_ms(500);
    // Steps start the frame after the call and the way back takes over at 1000 ms: 48 of 50 steps done.
    EXPECT_NEAR(KnobX(), -3 + (lowerMiddle.x + 3) * 0.96f, 1e-4);
    EXPECT_NEAR(knob->transform().position().y, lowerMiddle.y * 0.96f, 1e-4);

    // With the 1000 ms before it this reaches 1980 ms, one frame before the end. The last 20 ms
    // complete 2000 ms, a second out and a second back.
    sim.advance_ms(980);
    EXPECT_TRUE(knob->AnimationIsOn());
    sim.advance_ms(20);
    EXPECT_FALSE(knob->AnimationIsOn());
    EXPECT_NEAR(KnobX(), -3, 1e-4);
    EXPECT_NEAR(knob->transform().position().y, 0, 1e-4);
    // Still one sound, so the second request during the flight neither restarted the movement nor
    // played it again.
    EXPECT_EQ(sim.trace_of("sound").size(), 1u);
}

TEST_F(LockButtonTest, BackKeyShowsTheLockInformationOnlyWhileLocked) {
    sim.press_back();
    EXPECT_FALSE(knob->AnimationIsOn());
    ASSERT_TRUE(knob->SetLock(true));
    // The same key is pressed in both states, so only the lock can account for the different
    // answer.
    sim.press_back();
    EXPECT_TRUE(knob->AnimationIsOn());
}

TEST_F(LockButtonTest, TouchesAreIgnoredDuringTheLockInformation) {
    knob->ShowLockInformation();
    // One second is the middle of the two-second flight, so the knob is away from its rest and the
    // drag starts from where it is then.
    sim.advance_ms(1000);
    DragTo(4);
    EXPECT_FALSE(panel->active_self());
}

TEST(LockTaskAnswerTest, ParsesTheCommandLineWords) {
    EXPECT_EQ(engine::parse_lock_task_answer("ok"), LockTaskAnswer::Ok);
    EXPECT_EQ(engine::parse_lock_task_answer("fail"), LockTaskAnswer::Fail);
    // The words are matched exactly, so a capital makes them unknown, and an unknown word gives no
    // value instead of a default answer.
    EXPECT_EQ(engine::parse_lock_task_answer("OK"), std::nullopt);
}

}  // namespace
