/*
 * Builds a history entry and later fills in its duration, turning microseconds into seconds:
 * 2'500'000 gives 2.5.
 */
#include "menus/quit/screen_change_history.h"

#include <utility>

namespace tapland {

ScreenChangeHistory::ScreenChangeHistory(engine::Micros date, std::string sceneName)
    : Date(date), ScreenName(std::move(sceneName)) {}

void ScreenChangeHistory::SetDuration(engine::Micros endDate) {
    DurationInSec = static_cast<double>(endDate - Date) / 1'000'000.0;
}

}  // namespace tapland
