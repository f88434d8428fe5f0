/*
 * Feeds scripted actions into the engine's InputState frame by frame. Actions wait in script_,
 * sorted by time; prepare_frame expands the due ones into simple events in pending_, and apply
 * carries each out or leaves it queued for a later frame. fingers_ holds the touches that are down
 * and is passed to InputState again each frame. prepare_frame has to run before the engine's
 * frame, and finish_frame after it, so that inspected poses show the frame's result.
 */
#include "engine/backend/headless/scripted_input.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/trace_pose.h"

namespace engine {

ScriptedInput::Pending ScriptedInput::event(Kind kind, int finger, Vec2 position) {
    Pending p;
    p.kind = kind;
    p.finger = finger;
    p.position = position;
    return p;
}

void ScriptedInput::add(ScriptAction action) {
    // Inserts after entries with the same time, so actions added later also play later. The search
    // relies on script_ being sorted.
    auto at = std::upper_bound(script_.begin(), script_.end(), action.time,
                               [](Micros t, const ScriptAction& a) { return t < a.time; });
    script_.insert(at, std::move(action));
}

void ScriptedInput::add_all(const std::vector<ScriptAction>& actions) {
    for (auto& a : actions) add(a);
}

bool ScriptedInput::idle() const {
    // A lifted finger stays in fingers_ until the next prepare_frame, so the script is not idle in
    // the frame that reports the lift.
    return script_.empty() && pending_.empty() && fingers_.empty() && !engine_->input().mouse().held;
}

ScriptedInput::Finger* ScriptedInput::finger(int id) {
    for (auto& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void ScriptedInput::expand(const ScriptAction& a) {
    switch (a.verb) {
        case ScriptVerb::Down:
            pending_.push_back(event(Kind::Down, a.finger, a.from));
            break;
        case ScriptVerb::Move:
            pending_.push_back(event(Kind::Move, a.finger, a.from));
            break;
        case ScriptVerb::Up:
            pending_.push_back(event(Kind::Up, a.finger, a.from));
            break;
        case ScriptVerb::Cancel:
            pending_.push_back(event(Kind::Cancel, a.finger, {}));
            break;
        case ScriptVerb::MouseDown:
            pending_.push_back(event(Kind::MouseDown, -1, a.from));
            break;
        case ScriptVerb::MouseMove:
            pending_.push_back(event(Kind::MouseMove, -1, a.from));
            break;
        case ScriptVerb::MouseUp:
            pending_.push_back(event(Kind::MouseUp, -1, a.from));
            break;
        case ScriptVerb::Back:
            pending_.push_back(event(Kind::Back, -1, {}));
            break;
        case ScriptVerb::Tap:
            // Both events are queued at once, but apply takes one per finger per frame, so the
            // press shows in one frame and the release in the next.
            pending_.push_back(event(Kind::Down, 0, a.from));
            pending_.push_back(event(Kind::Up, 0, a.from));
            break;
        case ScriptVerb::TapObject: {
            // Looked up when the action falls due, not when the script is parsed. Press and
            // release share this point even if the object moves between them.
            auto point = screen_point_of_object(*engine_, a.name);
            if (!point) {
                engine_->log().warning("tap-object: no active object named '" + a.name + "' with a collider");
                break;
            }
            pending_.push_back(event(Kind::Down, 0, *point));
            pending_.push_back(event(Kind::Up, 0, *point));
            break;
        }
        case ScriptVerb::Inspect:
            // Not an input event: the name waits for finish_frame.
            inspections_.push_back(a.name);
            break;
        case ScriptVerb::Swipe: {
            Pending p = event(Kind::Swipe, 0, a.from);
            p.to = a.to;
            p.duration = seconds_to_micros(a.seconds);
            pending_.push_back(p);
            break;
        }
    }
}

// True means the event is finished and leaves the queue; false keeps it for the next frame. The
// event is taken by reference because a swipe stores its progress in it.
bool ScriptedInput::apply(Pending& p, Micros frame_time) {
    InputState& in = engine_->input();
    bool is_mouse = p.kind == Kind::MouseDown || p.kind == Kind::MouseMove || p.kind == Kind::MouseUp;
    if (p.kind == Kind::Back) {
        in.press_back();
        return true;
    }
    if (is_mouse) {
        if (mouse_busy_) return false;
        mouse_busy_ = true;
        in.set_mouse_position(Vec3(p.position, 0));
        // A press while held, or a release while not held, only moves the mouse.
        if (p.kind == Kind::MouseDown && !in.mouse().held) in.press_mouse();
        if (p.kind == Kind::MouseUp && in.mouse().held) in.release_mouse();
        return true;
    }
    // A finger reports one phase per frame, so a second event would overwrite the first. Once a
    // finger is busy, all its later events wait too, which keeps them in order.
    if (std::find(busy_fingers_.begin(), busy_fingers_.end(), p.finger) != busy_fingers_.end()) return false;
    busy_fingers_.push_back(p.finger);

    Finger* f = finger(p.finger);
    switch (p.kind) {
        case Kind::Down:
            if (f) {
                // Already down: a second press can only be a move.
                f->position = p.position;
                f->phase_this_frame = TouchPhase::Moved;
            } else {
                fingers_.push_back({p.finger, p.position, TouchPhase::Began});
            }
            return true;
        case Kind::Move:
            // A move for a finger that is not down does nothing, yet still returns true so that it
            // does not stay queued.
            if (f) {
                f->position = p.position;
                f->phase_this_frame = TouchPhase::Moved;
            }
            return true;
        case Kind::Up:
            if (f) {
                f->position = p.position;
                f->phase_this_frame = TouchPhase::Ended;
            }
            return true;
        case Kind::Cancel:
            if (f) f->phase_this_frame = TouchPhase::Canceled;
            return true;
        case Kind::Swipe: {
            // A negative start time marks a swipe not yet begun. Its first frame only puts the
            // finger at the starting point.
            if (p.started < 0) {
                p.started = frame_time;
                if (f) {
                    f->position = p.position;
                    f->phase_this_frame = TouchPhase::Moved;
                } else {
                    fingers_.push_back({p.finger, p.position, TouchPhase::Began});
                }
                return false;
            }
            if (!f) return true;  // cancelled meanwhile
            // Lifting waits one frame after the end point is reached, so the finger is seen moving
            // there before it ends.
            if (p.reached_end) {
                f->position = p.to;
                f->phase_this_frame = TouchPhase::Ended;
                return true;
            }
            // A 0.1 s swipe from x = 0 to 100 with frames 50 ms apart gives began at 0, moved to
            // 50, moved to 100, ended at 100. A zero duration goes straight to the end and avoids
            // dividing by zero.
            double k = p.duration > 0
                           ? static_cast<double>(frame_time - p.started) / static_cast<double>(p.duration)
                           : 1.0;
            if (k >= 1) {
                k = 1;
                p.reached_end = true;
            }
            f->position = {static_cast<float>(p.position.x + (p.to.x - p.position.x) * k),
                           static_cast<float>(p.position.y + (p.to.y - p.position.y) * k)};
            f->phase_this_frame = TouchPhase::Moved;
            return false;
        }
        default:
            return true;
    }
}

void ScriptedInput::finish_frame() {
    for (const std::string& name : inspections_) {
        if (SceneObject* o = find_any_object(*engine_, name))
            record_pose(*engine_, *o);
        else
            engine_->log().warning("inspect: no object named '" + name + "'");
    }
    // Each request is served once, whether or not the object was found.
    inspections_.clear();
}

void ScriptedInput::prepare_frame(Micros frame_time) {
    InputState& in = engine_->input();
    in.begin_frame();
    // Fingers that ended or were cancelled last frame are gone now.
    std::erase_if(fingers_, [](const Finger& f) {
        // Removed here and not in apply, because the final phase had to be reported for one frame.
        // A later press then begins a new touch.
        return f.phase_this_frame == TouchPhase::Ended || f.phase_this_frame == TouchPhase::Canceled;
    });
    // A finger that gets no event this frame keeps an empty phase and is reported below as
    // stationary.
    for (auto& f : fingers_) f.phase_this_frame.reset();
    busy_fingers_.clear();
    mouse_busy_ = false;

    // An action due exactly at the frame's start is included. At 60 fps one set for 0.02 s misses
    // the frame at 16667 microseconds and plays in the one at 33333.
    while (!script_.empty() && script_.front().time <= frame_time) {
        ScriptAction a = std::move(script_.front());
        script_.pop_front();
        expand(a);
    }
    // Runs oldest first, so events held over from earlier frames claim their finger before those
    // just expanded.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (apply(*it, frame_time))
            it = pending_.erase(it);
        else
            ++it;
    }
    for (auto& f : fingers_)
        in.add_touch({f.id, f.position, f.phase_this_frame.value_or(TouchPhase::Stationary)});
}

}  // namespace engine
