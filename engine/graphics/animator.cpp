/*
 * Plays one controller state at a time and writes its tracks to transforms, sprite renderers and
 * active flags. The animator system calls advance(), which adds scaled clock time to time_us_,
 * fires due events, follows loops and next states, and normally ends in apply_pose(). Binding is
 * lazy: ensure_bound() takes the catalogue's latest version of the named controller, and
 * take_version() carries the current state over by name. Event actions can call back into play()
 * in mid-step, so a change of entry_ tells the running step to stop.
 */
#include "engine/graphics/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/content/actions.h"
#include "engine/content/reference_resolver.h"
#include "engine/graphics/animation_clip.h"
#include "engine/graphics/animator_system.h"
#include "engine/graphics/graphics_host.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// Content rejects cycles of zero-length states; this only bounds a pathological overshoot.
constexpr int max_switches_per_step = 1000;

// Uses the same conversion as event times, so an event placed exactly at the end compares equal to
// the length and still fires. 0.5 s gives 500000.
double length_micros(const AnimatorState& state) {
    return static_cast<double>(seconds_to_micros(state.length));
}

}  // namespace

void Animator::set_controller(ControllerRef controller) {
    controller_ = std::move(controller);
    bound_.reset();
    state_ = -1;
    time_us_ = 0;
    if (is_active_and_enabled() && ensure_bound()) {
        counted_to_ = host().clock().now();
        enter(bound_->default_index, 0);
        apply_pose();
    }
}

// The comparison is false for NaN too, so speed_ is never negative or NaN and cannot push play
// time backwards.
void Animator::set_speed(float speed) { speed_ = speed > 0 ? speed : 0; }

// On an animator that is not live the state is entered but not posed; on_enabled() then finds
// state_ set, keeps it and poses the object.
void Animator::play(std::string_view state) {
    if (!ensure_bound()) return;
    int index = bound_->state_index(state);
    if (index < 0) return;
    counted_to_ = host().clock().now();
    enter(index, 0);
    if (is_active_and_enabled()) apply_pose();
}

void Animator::reset() {
    if (!ensure_bound()) return;
    counted_to_ = host().clock().now();
    enter(bound_->default_index, 0);
    if (is_active_and_enabled()) apply_pose();
}

bool Animator::has_state(std::string_view state) const {
    if (bound_) return bound_->state_index(state) >= 0;
    const AnimatorController* c =
        controller_.empty() ? nullptr : graphics_host(*this).animations().find(controller_.name);
    return c && c->state_index(state) >= 0;
}

// The pointer leads into bound_, so it is good only while that version is alive; the view from
// current_state() has the same limit.
const AnimatorState* Animator::state() const {
    return bound_ && state_ >= 0 ? &bound_->states[static_cast<std::size_t>(state_)] : nullptr;
}

std::string_view Animator::current_state() const {
    const AnimatorState* s = state();
    return s ? std::string_view(s->name) : std::string_view();
}

float Animator::current_state_length() const {
    const AnimatorState* s = state();
    return s ? s->length : 0.0f;
}

float Animator::state_time() const { return static_cast<float>(time_us_ / 1'000'000.0); }

void Animator::on_enabled() {
    AnimatorSystem& system = graphics_host(*this).animations();
    // Registered before the controller is looked up: an unknown name returns early below, and a
    // later add() can still reach this animator through rebind().
    system.register_animator(*this);
    // Time spent disabled does not count.
    counted_to_ = host().clock().now();
    capture_rest_pose();
    if (!ensure_bound()) return;
    if (state_ < 0) enter(bound_->default_index, 0);
    apply_pose();
}

void Animator::on_disabled() { graphics_host(*this).animations().unregister_animator(*this); }

bool Animator::ensure_bound() {
    if (controller_.empty()) return false;
    // A controller replaced while this animator was not live is picked up here.
    std::shared_ptr<const AnimatorController> latest =
        graphics_host(*this).animations().share(controller_.name);
    // With no such name in the catalogue, a version already bound stays in use.
    if (!latest) return bound_ != nullptr;
    if (latest != bound_) take_version(std::move(latest));
    return true;
}

void Animator::rebind(std::shared_ptr<const AnimatorController> controller) {
    take_version(std::move(controller));
    if (state_ < 0) {
        counted_to_ = host().clock().now();
        enter(bound_->default_index, 0);
    }
    apply_pose();
}

void Animator::take_version(std::shared_ptr<const AnimatorController> controller) {
    std::shared_ptr<const AnimatorController> old = std::move(bound_);
    bound_ = std::move(controller);
    // Stops a fire_events() loop that is still walking the old version's events.
    ++entry_;
    if (state_ < 0 || !old) {
        state_ = -1;
        return;
    }
    int same = bound_->state_index(old->states[static_cast<std::size_t>(state_)].name);
    // Only the index changes: a state 400 ms in goes on from 400 ms, even if the new version lists
    // it elsewhere.
    if (same >= 0) {
        state_ = same;
    } else {
        enter(bound_->default_index, 0);
    }
}

// The index must be valid in bound_. The pose and counted_to_ are left alone, because advance()
// enters states in the middle of a step it has already accounted for.
void Animator::enter(int index, double time_us) {
    state_ = index;
    time_us_ = time_us;
    next_event_ = 0;
    ++entry_;
    Trace& trace = host().trace();
    if (trace.enabled()) {
        TraceFields fields = TraceFields::object();
        fields["path"] = object().path();
        fields["state"] = bound_->states[static_cast<std::size_t>(index)].name;
        trace.record("anim", std::move(fields));
    }
}

void Animator::advance(Micros delta) {
    Micros now = host().clock().now();
    // A state entered during this frame starts from zero at its end.
    Micros step = std::clamp<Micros>(now - counted_to_, 0, std::max<Micros>(delta, 0));
    // Moved on even when nothing is bound, so idle time is not played back once a state starts.
    counted_to_ = now;
    if (!bound_ || state_ < 0) return;
    // Events may replace the controller; the states walked here stay alive until the step ends.
    std::shared_ptr<const AnimatorController> keep = bound_;
    time_us_ += static_cast<double>(step) * static_cast<double>(speed_);
    // Each turn uses up one pass. A 300 ms loop at 290 ms given 40 ms reaches 330: events up to
    // 300 fire, 30 remains, events up to 30 fire and the walk ends.
    for (int switches = 0;; ++switches) {
        const AnimatorState& s = *state();
        double length = length_micros(s);
        if (time_us_ < length) {
            if (!fire_events(time_us_)) return;
            break;
        }
        // The whole pass has been played: its remaining events are due before anything follows.
        if (!fire_events(length)) return;
        if (s.loop) {
            // Subtracting a zero length would never bring the time below it.
            if (length <= 0) {
                time_us_ = 0;
                break;
            }
            // Too many passes for one step: whole passes are dropped at once, without firing their
            // events, and the position within a pass is kept.
            if (switches == max_switches_per_step) {
                time_us_ = std::fmod(time_us_, length);
                break;
            }
            time_us_ -= length;
            next_event_ = 0;
            continue;
        }
        // A held state comes back here on later frames; next_event_ is not reset, so its fired
        // events do not repeat.
        if (s.next_index < 0 || switches == max_switches_per_step) {
            time_us_ = length;  // hold the last pose
            break;
        }
        // The finished state ends on its last keys; what the next state does not drive keeps them.
        const double carried = time_us_ - length;
        // With length 500 ms and time 520, the pose is taken at 500 and the next state enters at
        // 20, which the next turn checks against that state's own length.
        time_us_ = length;
        apply_pose();
        enter(s.next_index, carried);
    }
    apply_pose();
}

bool Animator::fire_events(double until_us) {
    const AnimatorState* s = state();
    if (!s || next_event_ >= s->events.size()) return true;
    const Ref<Animator> self(*this);
    const std::uint64_t entry = entry_;
    // Relies on events sorted by time, as the first one not yet due ends the walk.
    while (next_event_ < s->events.size() &&
           static_cast<double>(seconds_to_micros(s->events[next_event_].time)) <= until_us) {
        // Counted before the action runs: play() inside it resets next_event_ to 0, and a later
        // increment would skip the new state's first event.
        const AnimationEvent& event = s->events[next_event_++];
        // Found as content references are, so an event names objects as fields do.
        SceneObject* target = event.target.empty()
                                  ? &object()
                                  : find_referenced(event.target, &object(), object().scene(), host());
        if (!target) {
            host().log().warning("animation event " + event.component + "." + event.action + " of " +
                                 object().path() + ": no object \"" + event.target + "\"");
        } else {
            try {
                invoke_action(*target, event.component, event.action, event.argument);
            } catch (...) {
                host().log().exception(std::current_exception(), "animation event " + event.component + "." +
                                                                     event.action + " of " + object().path());
            }
        }
        // The animator system holds a hook scope, so even a destroyed animator's memory is still ours.
        if (!self || entry_ != entry || !is_active_and_enabled()) return false;
    }
    return true;
}

// Taken once and kept across re-enabling and controller changes. With rest x 5 and a relative key
// of 2 the object stands at 7; capturing again there would make the next pose 9.
void Animator::capture_rest_pose() {
    if (has_rest_) return;
    has_rest_ = true;
    rest_position_ = transform().local_position();
    rest_scale_ = transform().local_scale();
    rest_turn_ = transform().local_euler_degrees().z;
}

void Animator::apply_pose() {
    const AnimatorState* s = state();
    if (!s) return;
    // A controller set while the scene is still being built poses the object before it goes live.
    capture_rest_pose();
    float seconds = state_time();
    for (const AnimationTrack& track : s->tracks) apply_track(track, seconds);
}

void Animator::apply_track(const AnimationTrack& track, float seconds) {
    SceneObject* target = &object();
    if (!track.path.empty()) {
        Transform* t = transform().find(track.path);
        if (!t) return;
        target = &t->object();
    }
    Transform& pose = target->transform();
    bool relative = track.relative && has_rest_;
    switch (track.property) {
        case AnimatedProperty::Position: {
            auto v = track.sample(seconds);
            Vec3 p{v[0], v[1], v[2]};
            pose.set_local_position(relative ? rest_position_ + p : p);
            return;
        }
        case AnimatedProperty::Scale: {
            auto v = track.sample(seconds);
            Vec3 k{v[0], v[1], v[2]};
            pose.set_local_scale(relative ? rest_scale_.scaled(k) : k);
            return;
        }
        case AnimatedProperty::Rotation: {
            // Only the turn in the picture plane; a mirroring turn about y stays.
            Vec3 euler = pose.local_euler_degrees();
            float turn = track.sample(seconds)[0];
            // Built on the rest turn, not the current one, so frames do not add up: rest 30 and
            // key 15 give 45 every time.
            euler.z = relative ? rest_turn_ + turn : turn;
            pose.set_local_euler_degrees(euler);
            return;
        }
        case AnimatedProperty::Color:
        case AnimatedProperty::Alpha: {
            SpriteRenderer* renderer = target->get_component<SpriteRenderer>();
            if (!renderer) return;
            auto v = track.sample(seconds);
            // Starts from the current color so channels the track does not drive survive. Alpha
            // comes from v[0] in an Alpha track but from v[3] in a Color track.
            Color c = renderer->color();
            if (track.property == AnimatedProperty::Alpha) {
                c.a = v[0];
            } else {
                c.r = v[0];
                c.g = v[1];
                c.b = v[2];
                if (track.color_has_alpha) c.a = v[3];
            }
            renderer->set_color(c);
            return;
        }
        case AnimatedProperty::Sprite: {
            SpriteRenderer* renderer = target->get_component<SpriteRenderer>();
            const AnimationKey& key = track.step(seconds);
            // Only on a change: a new name may allocate.
            if (renderer && renderer->sprite().name != key.sprite)
                renderer->set_sprite(SpriteRef{key.sprite});
            return;
        }
        case AnimatedProperty::Active: {
            // The key is a number; above 0.5 means active.
            bool active = track.step(seconds).value[0] > 0.5f;
            if (target->active_self() != active) target->set_active(active);
            return;
        }
    }
}

}  // namespace engine
