#pragma once
// Where navigation leaves what the parental gate runs after a right answer. It lives in core, below the
// gate's menus, because the game manager stores it before opening the gate; the gate reads it as
// CalculatorManager::OnSucces.

#include <functional>

namespace tapland {

struct ParentalGateSuccess {
    ParentalGateSuccess() = delete;
    // Run after a right answer; stored before opening the gate, and never cleared.
    static inline std::function<void()> Action;
};

}  // namespace tapland
