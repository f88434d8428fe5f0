#pragma once
// How content writes a word: {"AudioFileName": "cow"} or just "cow".

#include <nlohmann/json.hpp>

#include "engine/content/field_codec.h"

#include "kit/talk/localized_sounds.h"

namespace tapland {

// Found by argument lookup from the engine's field binding.
void read_value(const nlohmann::json& value, LocalizedSounds& out, const engine::ReadScope& scope);
nlohmann::json write_value(const LocalizedSounds& value, const engine::WriteScope& scope);

}  // namespace tapland
