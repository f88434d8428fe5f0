#pragma once
// The trace line for a raised touch callback: which callback, the finger's phase, swipe state and hits.

#include <string_view>

namespace engine {
class SceneHost;
}

namespace tapland {

class TouchInfo;

// Records kind "touch"; hit ids become object paths ("?" for an object that is gone).
void RecordTouchTrace(engine::SceneHost& engine, std::string_view callback, const TouchInfo& touchInfo);

}  // namespace tapland
