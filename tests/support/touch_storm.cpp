/*
 * Feeds a random but seeded stream of touches, taps, swipes, mouse actions and back presses into a
 * scripted input. Each step moves the storm's own held fingers on, then may give finger 0 a tap or
 * a swipe, then the mouse, then the back key. Presses and lifts stay paired because the state of
 * each finger and of the mouse button is remembered between steps, and release_all lifts what is
 * still held.
 */
#include "support/touch_storm.h"

#include <algorithm>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_hit.h"

namespace tapland::testing {

namespace {

// Chances per frame: a toddler's hands are busy, but a storm must also let the game play out.
constexpr float finger_down_chance = 0.05f;
// Rolled only while a finger is held and not yet due for release.
constexpr float finger_move_chance = 0.5f;
// Rolled only at the moment of release, so about one release in a hundred is a cancel instead of a
// lift.
constexpr float cancel_chance = 0.01f;
// Taps, object taps and swipes share one draw, so their chances add up: 0.04 + 0.04 + 0.015 means
// a free finger 0 acts in about 9.5 % of frames.
constexpr float tap_chance = 0.04f;
constexpr float swipe_chance = 0.015f;
constexpr float object_tap_chance = 0.04f;
constexpr float mouse_chance = 0.02f;
// About once in eight seconds at 60 frames a second, so a walk goes deep before it backs out.
constexpr float back_chance = 0.002f;

}  // namespace

// Keeps plain pointers, so the engine and the input must outlive the storm.
TouchStorm::TouchStorm(engine::Engine& engine, engine::ScriptedInput& input, std::uint64_t seed)
    : engine_(&engine), input_(&input), random_(seed) {}

float TouchStorm::chance() { return std::uniform_real_distribution<float>(0, 1)(random_); }

engine::Vec2 TouchStorm::random_point() {
    // A little past the edges too: fingers slide off the glass.
    engine::Vec2 size = engine_->screen_size();
    // On a screen 1280 wide this gives -25.6 to 1305.6.
    std::uniform_real_distribution<float> x(-0.02f * size.x, 1.02f * size.x);
    std::uniform_real_distribution<float> y(-0.02f * size.y, 1.02f * size.y);
    // Braces evaluate from left to right, so x always takes the first random number and y the
    // second.
    return {x(random_), y(random_)};
}

void TouchStorm::add(engine::ScriptVerb verb, engine::Micros at, int finger, engine::Vec2 from,
                     engine::Vec2 to, double seconds) {
    engine::ScriptAction a;
    a.verb = verb;
    a.time = at;
    a.finger = finger;
    a.from = from;
    a.to = to;
    a.seconds = seconds;
    input_->add(std::move(a));
    ++actions_;
}

void TouchStorm::step_finger(int index, engine::Micros now) {
    Finger& f = fingers_[static_cast<std::size_t>(index)];
    // Finger 0 belongs to the scripted taps and swipes, so the held fingers are numbered from 1.
    const int id = index + 1;
    if (!f.down) {
        if (chance() >= finger_down_chance) return;
        f.down = true;
        f.position = random_point();
        // The length of the hold, 30 ms to 2.5 s, is drawn once at the press and not rolled again.
        f.release_at = now + std::uniform_int_distribution<engine::Micros>(engine::millis(30),
                                                                           engine::millis(2500))(random_);
        add(engine::ScriptVerb::Down, now, id, f.position);
        return;
    }
    // Checked before any move, so the finger lifts exactly where it was last reported.
    if (now >= f.release_at) {
        f.down = false;
        add(chance() < cancel_chance ? engine::ScriptVerb::Cancel : engine::ScriptVerb::Up, now, id,
            f.position);
        return;
    }
    if (chance() < finger_move_chance) {
        // Each move is a small step from the last position, with a spread of 12 pixels, and
        // nothing holds the walk inside the screen.
        std::normal_distribution<float> jitter(0, 12);
        f.position = {f.position.x + jitter(random_), f.position.y + jitter(random_)};
        add(engine::ScriptVerb::Move, now, id, f.position);
    }
}

void TouchStorm::tap_named_object(engine::Micros now) {
    // Whatever can be tapped right now, by the path a script would name it by.
    std::vector<std::string> names;
    engine_->for_each_object([&](engine::SceneObject& object) {
        if (!object.active_in_hierarchy()) return;
        if (engine::ui_center(object) || object.get_component<engine::Collider>())
            names.push_back(object.path());
    });
    // Also protects the draw below, where size() - 1 would wrap round on an empty list.
    if (names.empty()) return;
    const std::string& name = names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(random_)];
    // Built by hand because add() takes no name, so the action is counted here too.
    engine::ScriptAction a;
    a.verb = engine::ScriptVerb::TapObject;
    a.time = now;
    a.name = name;
    input_->add(std::move(a));
    ++actions_;
    ++object_taps_;
}

void TouchStorm::step(engine::Micros now) {
    for (int i = 0; i < own_fingers; ++i) step_finger(i, now);

    // Finger 0 does one thing at a time. A tap keeps it busy for 100 ms, and a swipe of 0.5 s for
    // 600 ms, so gestures do not overlap.
    if (now >= script_finger_free_at_) {
        // One number picks the gesture: below 0.04 a tap, below 0.08 an object tap, below 0.095 a
        // swipe, and otherwise nothing.
        const float pick = chance();
        if (pick < tap_chance) {
            add(engine::ScriptVerb::Tap, now, 0, random_point());
            script_finger_free_at_ = now + engine::millis(100);
        } else if (pick < tap_chance + object_tap_chance) {
            tap_named_object(now);
            script_finger_free_at_ = now + engine::millis(100);
        } else if (pick < tap_chance + object_tap_chance + swipe_chance) {
            double seconds = std::uniform_real_distribution<double>(0.03, 1.2)(random_);
            add(engine::ScriptVerb::Swipe, now, 0, random_point(), random_point(), seconds);
            script_finger_free_at_ = now + engine::seconds_to_micros(seconds) + engine::millis(100);
        }
    }

    if (chance() < mouse_chance) {
        const engine::Vec2 at = random_point();
        // A raised button can only be pressed. Once down, it moves six times in ten and is
        // otherwise let go, so two presses never follow each other without a lift.
        if (!mouse_down_) {
            add(engine::ScriptVerb::MouseDown, now, 0, at);
            mouse_down_ = true;
        } else if (chance() < 0.6f) {
            add(engine::ScriptVerb::MouseMove, now, 0, at);
        } else {
            add(engine::ScriptVerb::MouseUp, now, 0, at);
            mouse_down_ = false;
        }
    }
    if (chance() < back_chance) add(engine::ScriptVerb::Back, now);
}

// Finger 0 is left out, since its taps and swipes lift by themselves. The flags are cleared as
// well, so a later step starts with new presses.
void TouchStorm::release_all(engine::Micros now) {
    for (int i = 0; i < own_fingers; ++i) {
        Finger& f = fingers_[static_cast<std::size_t>(i)];
        if (!f.down) continue;
        f.down = false;
        add(engine::ScriptVerb::Up, now, i + 1, f.position);
    }
    if (mouse_down_) add(engine::ScriptVerb::MouseUp, now, 0, random_point());
    mouse_down_ = false;
}

}  // namespace tapland::testing
