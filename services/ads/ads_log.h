#pragma once
// Log lines of the advertising wrappers.

#include <string_view>

namespace tapland {

// To the running engine's log; nothing without an engine.
void AdsLog(std::string_view message);

}  // namespace tapland
