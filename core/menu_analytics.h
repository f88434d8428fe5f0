#pragma once
// Where the menus send their game-category analytics events; the app points it at the analytics service.

#include <functional>
#include <string_view>

namespace tapland {

class MenuAnalytics {
public:
    MenuAnalytics() = delete;

    // Receives the event's action name ("Lock_TurningOn"); empty: events are dropped.
    static inline std::function<void(std::string_view action)> TrackGameEvent;

    static void Track(std::string_view action) {
        if (TrackGameEvent) TrackGameEvent(action);
    }
};

}  // namespace tapland
