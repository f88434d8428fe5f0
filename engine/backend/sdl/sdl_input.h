#pragma once
// SDL's input events turned into the engine's input of a frame, as a touch screen reports it:
// one phase per finger per frame (a lift in the frame of the press waits for the next frame, moves
// in one frame merge), held fingers report Stationary, the left mouse button is the primary button.

#include <cstdint>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/backend/sdl/letterbox.h"
#include "engine/base/input.h"

namespace engine {

class SdlInput {
public:
    // `input` is the engine's; it must outlive this.
    explicit SdlInput(InputState& input);

    // Takes in one event; others than touch, mouse and the back keys are ignored. `box` maps window
    // points (SDL_GetWindowSize pixels) to game pixels; presses in its bars are dropped.
    void handle(const SDL_Event& event, const Letterbox& box);
    // Cancels every held finger (focus lost: the system may never report their lift).
    void cancel_touches();
    // Fills the engine's input for the next frame; call after the frame's events, before run_frame.
    void prepare_frame();

    std::size_t fingers_held() const { return fingers_.size(); }

private:
    enum class Kind { Down, Move, Up, Cancel, MouseDown, MouseMove, MouseUp };
    struct Pending {
        Kind kind = Kind::Move;
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        Vec2 position;  // game pixels, y up
    };
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID sdl_id;
        int id;  // the engine's finger id: the smallest free one when it went down
        Vec2 position;
        std::optional<TouchPhase> phase_this_frame;
        bool deferred = false;  // an event of it waits, so later ones must wait too
    };

    Finger* finger(SDL_TouchID touch, SDL_FingerID id);
    bool finger_pending_down(SDL_TouchID touch, SDL_FingerID id) const;
    int free_finger_id() const;
    // Applies one event if its finger or the mouse is free this frame; true when it is used up.
    bool apply(const Pending& p);

    InputState* input_;
    std::vector<Pending> pending_;
    std::vector<Finger> fingers_;
    bool back_ = false;
    bool mouse_edge_ = false;      // the button changed this frame
    bool mouse_deferred_ = false;  // a mouse event waits for a later frame
};

}  // namespace engine
