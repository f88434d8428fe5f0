#pragma once
// Plays the states of an animator controller on its object: one state at a time, keyed poses applied each
// frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/base/clock.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

struct AnimatorController;
struct AnimatorState;
struct AnimationTrack;

// Enters the controller's default state when first enabled. A non-looping state with a next state
// switches to it on reaching its length, carrying the overshoot; without one it holds its last pose.
// Every switch records an "anim" trace line {path, state}. Steps only while live (enabled, object active).
// A state's events fire during the animation stage, once each time play time reaches them (again on
// every loop); an event that switches, disables or destroys this animator ends the step for this frame.
class Animator : public Component {
public:
    const ControllerRef& controller() const { return controller_; }
    // Binds the named controller; when live, starts its default state.
    void set_controller(ControllerRef controller);
    // Time scale of the states; 0 freezes the pose. Negative values count as 0.
    float speed() const { return speed_; }
    void set_speed(float speed);

    // Switches now, at time 0; playing the current state restarts it. An unknown state changes nothing.
    void play(std::string_view state);
    // Back to the default state at time 0.
    void reset();
    bool has_state(std::string_view state) const;
    // Empty before the first state was entered or without a controller.
    std::string_view current_state() const;
    // Seconds, as the clip gives, whatever the speed.
    float current_state_length() const;
    // Seconds into the current state, speed applied.
    float state_time() const;
    // The controller version in use; null when none is bound.
    const AnimatorController* bound_controller() const { return bound_.get(); }

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    friend class AnimatorSystem;

    // Called by the system once per frame.
    void advance(Micros delta);
    // The controller of this name was added or replaced while live.
    void rebind(std::shared_ptr<const AnimatorController> controller);
    // Uses this version of the controller, keeping the current state's name when it still exists.
    void take_version(std::shared_ptr<const AnimatorController> controller);
    bool ensure_bound();
    const AnimatorState* state() const;
    void enter(int index, double time_us);
    // Fires the current state's events due by `until_us`; false when one of them switched the state, took
    // the animator down or replaced its controller, so the step must stop.
    bool fire_events(double until_us);
    void apply_pose();
    // The pose relative tracks start from, taken before the first track ever moves the object.
    void capture_rest_pose();
    void apply_track(const AnimationTrack& track, float seconds);

    ControllerRef controller_;
    std::shared_ptr<const AnimatorController> bound_;
    int state_ = -1;
    std::size_t next_event_ = 0;  // events of the current pass before this index have fired
    std::uint64_t entry_ = 0;     // changes on every state entry and controller version
    double time_us_ = 0;          // speed-scaled microseconds into the state
    Micros counted_to_ = 0;       // clock time up to which time_us_ is accounted
    float speed_ = 1;
    int live_slot_ = -1;  // index in the system's live list
    // The object's own pose when first live: what relative tracks start from.
    bool has_rest_ = false;
    Vec3 rest_position_;
    Vec3 rest_scale_{1, 1, 1};
    float rest_turn_ = 0;
};

}  // namespace engine
