/*
 * Queues SDL's touch and mouse events as they arrive, then spends them frame by frame on the
 * engine's input. Handling an event only filters it, maps it to game pixels and appends it to the
 * queue. Preparing a frame ages the finger list, offers each queued event to apply in arrival
 * order and keeps the refused ones for the next frame. Each finger held is then reported once.
 */
#include "engine/backend/sdl/sdl_input.h"

#include <algorithm>

namespace engine {

namespace {

bool is_back_key(const SDL_KeyboardEvent& key) {
    return key.keysym.scancode == SDL_SCANCODE_ESCAPE || key.keysym.scancode == SDL_SCANCODE_AC_BACK ||
           key.keysym.sym == SDLK_AC_BACK;
}

}  // namespace

SdlInput::SdlInput(InputState& input) : input_(&input) {
    pending_.reserve(64);
    fingers_.reserve(16);
}

SdlInput::Finger* SdlInput::finger(SDL_TouchID touch, SDL_FingerID id) {
    for (auto& f : fingers_)
        if (f.touch == touch && f.sdl_id == id) return &f;
    return nullptr;
}

// Between a press arriving and the next prepare_frame, the finger exists only in the queue.
// Without this check a quick tap's lift would be dropped and the finger would stay held.
bool SdlInput::finger_pending_down(SDL_TouchID touch, SDL_FingerID id) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) {
        return p.kind == Kind::Down && p.touch == touch && p.finger == id;
    });
}

// With ids 0 and 2 in use this gives 1. A lifted finger keeps its id until the next prepare_frame
// removes it, so an id is not reused within the frame that reports its end.
int SdlInput::free_finger_id() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }))
            return id;
}

void SdlInput::handle(const SDL_Event& e, const Letterbox& box) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // In a 1280x800 window showing 1280x720, the scale is 1 and the top bar is 40 high. A
            // touch at height 0.5 is window y 400 and game y 360, while one at 0.02 is window y
            // 16, inside the bar.
            Vec2 window_point = finger_to_window(e.tfinger.x, e.tfinger.y, box.window);
            Pending p;
            p.touch = e.tfinger.touchId;
            p.finger = e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN) {
                // A press in the bars belongs to no point of the scene.
                auto inside = box.to_game(window_point);
                if (!inside) return;
                p.kind = Kind::Down;
                p.position = *inside;
            } else {
                // A held finger keeps reporting where it is, even beyond the picture's edge.
                if (!finger(p.touch, p.finger) && !finger_pending_down(p.touch, p.finger)) return;
                p.kind = e.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
                p.position = box.to_game_unchecked(window_point);
            }
            pending_.push_back(p);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as synthesized mouse events; the finger events already cover them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            Vec2 window_point{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            Pending p;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                auto inside = box.to_game(window_point);
                if (!inside) return;
                p.kind = Kind::MouseDown;
                p.position = *inside;
            } else {
                // Queued even when the press was dropped in a bar; apply releases the button only
                // if it is held.
                p.kind = Kind::MouseUp;
                p.position = box.to_game_unchecked(window_point);
            }
            pending_.push_back(p);
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Pending p;
            p.kind = Kind::MouseMove;
            p.position =
                box.to_game_unchecked({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            pending_.push_back(p);
            return;
        }
        case SDL_KEYDOWN:
            // Key repeats are skipped, so holding the key counts once, and several presses between
            // two frames merge into one.
            if (!e.key.repeat && is_back_key(e.key)) back_ = true;
            return;
        default:
            return;
    }
}

// Fingers already delivered get a queued Cancel, which the next prepare_frame turns into their
// final phase. Moves and lifts left behind by an erased press find no finger in apply and are used
// up without effect.
void SdlInput::cancel_touches() {
    for (const auto& f : fingers_) {
        Pending p;
        p.kind = Kind::Cancel;
        p.touch = f.touch;
        p.finger = f.sdl_id;
        pending_.push_back(p);
    }
    // Presses not yet delivered will never see their lift either.
    std::erase_if(pending_, [](const Pending& p) { return p.kind == Kind::Down; });
}

bool SdlInput::apply(const Pending& p) {
    switch (p.kind) {
        case Kind::MouseMove:
            if (mouse_deferred_) return false;
            input_->set_mouse_position(Vec3(p.position, 0));
            return true;
        case Kind::MouseDown:
        case Kind::MouseUp:
            if (mouse_deferred_ || mouse_edge_) {
                // Once one button change has to wait, later moves wait too, or the pointer would
                // reach a later position before the earlier click is delivered there.
                mouse_deferred_ = true;
                return false;
            }
            input_->set_mouse_position(Vec3(p.position, 0));
            if (p.kind == Kind::MouseDown && !input_->mouse().held) input_->press_mouse();
            if (p.kind == Kind::MouseUp && input_->mouse().held) input_->release_mouse();
            // Set even when the button was already in that state, so the frame's one change is
            // spent either way.
            mouse_edge_ = true;
            return true;
        default:
            break;
    }

    Finger* f = finger(p.touch, p.finger);
    if (f && f->deferred) return false;
    if (p.kind == Kind::Down && !f) {
        fingers_.push_back({p.touch, p.finger, free_finger_id(), p.position, TouchPhase::Began, false});
        return true;
    }
    if (!f) return true;  // lifted or cancelled already
    auto phase = f->phase_this_frame;
    bool ended = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    if (p.kind == Kind::Down || p.kind == Kind::Move) {
        // A finger that has ended cannot begin again in the same frame. The new press waits until
        // prepare_frame has removed the old entry, then starts a fresh finger.
        if (ended) {
            f->deferred = true;
            return false;
        }
        // Moves within one frame merge into its one phase.
        f->position = p.position;
        if (!phase) f->phase_this_frame = TouchPhase::Moved;
        return true;
    }
    // An end needs a frame of its own. For a press, move and lift in one batch, the first frame
    // reports Began at the moved position and the second reports Ended.
    if (phase) {
        f->deferred = true;
        return false;
    }
    // A Cancel carries no position, so the finger stays where it was last seen.
    if (p.kind == Kind::Up) f->position = p.position;
    f->phase_this_frame = p.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
    return true;
}

void SdlInput::prepare_frame() {
    input_->begin_frame();
    // Fingers lifted or cancelled last frame are gone now.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.phase_this_frame == TouchPhase::Ended || f.phase_this_frame == TouchPhase::Canceled;
    });
    for (auto& f : fingers_) {
        f.phase_this_frame.reset();
        f.deferred = false;
    }
    mouse_edge_ = false;
    mouse_deferred_ = false;
    if (back_) input_->press_back();
    back_ = false;

    // Stable compaction: what waits keeps its order for the next frame.
    std::size_t kept = 0;
    // Since kept never exceeds i, the copy cannot overwrite an event that has not been tried yet.
    for (std::size_t i = 0; i < pending_.size(); ++i)
        if (!apply(pending_[i])) pending_[kept++] = pending_[i];
    pending_.resize(kept);
    for (const auto& f : fingers_)
        input_->add_touch({f.id, f.position, f.phase_this_frame.value_or(TouchPhase::Stationary)});
}

}  // namespace engine
