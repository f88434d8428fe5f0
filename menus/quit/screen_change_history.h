#pragma once
// One entry of the screen history: which screen was entered, when, and how long it stayed.

#include <string>

#include "engine/base/clock.h"

namespace tapland {

class ScreenChangeHistory {
public:
    // Times are on the engine clock, so durations follow the game's own time.
    ScreenChangeHistory(engine::Micros date, std::string sceneName);

    // Seconds from Date to endDate, with fractions.
    void SetDuration(engine::Micros endDate);

    engine::Micros Date;
    std::string ScreenName;
    double DurationInSec = 0.0;
};

}  // namespace tapland
