/*
 * Checks that component methods can be run by name, first directly through invoke_action and then
 * from a button's clicks. The fixture registers a small recording component with three actions of
 * different signatures and puts one on an object named Bell. The tests then compare its list of
 * calls, or the log when an action is refused.
 */
#include "engine/ui/click_action.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/actions.h"
#include "engine/content/component_registry.h"
#include "engine/ui/button.h"

#include "ui_fixture.h"

namespace {

// Records what content asked of it.
class Doorbell : public engine::Component {
public:
    void Ring() { calls.push_back("Ring"); }
    bool RingWith(std::string tune) {
        calls.push_back("RingWith " + tune);
        return true;
    }
    void RingRef(const std::string& tune) { calls.push_back("RingRef " + tune); }
    std::vector<std::string> calls;
};

class ClickActionTest : public ui_test::UiTest {
protected:
    ClickActionTest() {
        engine()
            .registry()
            .add<Doorbell>("Doorbell")
            .action("Ring", &Doorbell::Ring)
            .action("RingWith", &Doorbell::RingWith)
            .action("RingRef", &Doorbell::RingRef);
        bell_ = &sim_.make_object("Bell").add_component<Doorbell>();
    }
    Doorbell* bell_ = nullptr;
};

TEST_F(ClickActionTest, ActionsRunByNameWithOrWithoutTheArgument) {
    engine::SceneObject& bell = bell_->object();
    // Ring takes no parameter, so the argument is dropped and the call still succeeds. The two
    // others receive it, one by value and one by const reference.
    EXPECT_TRUE(engine::invoke_action(bell, "Doorbell", "Ring", "ignored"));
    EXPECT_TRUE(engine::invoke_action(bell, "Doorbell", "RingWith", "ding"));
    EXPECT_TRUE(engine::invoke_action(bell, "Doorbell", "RingRef", "dong"));
    EXPECT_EQ(bell_->calls, (std::vector<std::string>{"Ring", "RingWith ding", "RingRef dong"}));
}

TEST_F(ClickActionTest, WhatCannotRunIsRefusedWithAWarningNamingTheObject) {
    struct Case {
        const char* component;
        const char* action;
        const char* on;
        const char* says;
    };
    sim_.make_object("Plain");
    // Each case fails one step later than the one before: unknown type, known type without that
    // action, then a valid action on an object that lacks the component.
    for (const Case& c : {Case{"Nothing", "Ring", "Bell", "no such component type"},
                          Case{"Doorbell", "Knock", "Bell", "no such action"},
                          Case{"Doorbell", "Ring", "Plain", "the object has no Doorbell"}}) {
        EXPECT_FALSE(engine::invoke_action(*engine().find(c.on), c.component, c.action)) << c.says;
        EXPECT_TRUE(sim_.log_contains(std::string("on ") + c.on + ": " + c.says)) << c.says;
    }
    EXPECT_TRUE(bell_->calls.empty());
}

TEST_F(ClickActionTest, EachClickRunsEveryActionOfTheButtonOnItsTarget) {
    engine::SceneObject& ok = element("Ok", {.size = {200, 100}});
    ok.add_component<engine::Button>();
    auto& first = ok.add_component<engine::ClickAction>();
    first.target = engine::Ref<engine::SceneObject>(bell_->object());
    first.component = "Doorbell";
    first.action = "RingWith";
    first.argument = "twice";
    auto& second = ok.add_component<engine::ClickAction>();
    second.target = first.target;
    second.component = "Doorbell";
    second.action = "Ring";
    sim_.advance_frames(1);

    // The middle of the 1280 x 720 screen, where the 200 x 100 button lies.
    sim_.tap({640, 360});
    sim_.advance_frames(1);
    // Both actions sit on the same object and run in the order they were added.
    EXPECT_EQ(bell_->calls, (std::vector<std::string>{"RingWith twice", "Ring"}));

    // A disabled action no longer listens.
    second.set_enabled(false);
    sim_.tap({640, 360});
    sim_.advance_frames(1);
    // Two calls from the first tap plus one from the second, where only the RingWith action still
    // listens.
    EXPECT_EQ(bell_->calls.size(), 3u);
}

}  // namespace
