#pragma once
// Installation ids: random, never derived from the hardware.

#include <string>
#include <string_view>

namespace engine {

// 128 random bits from std::random_device as 32 lower-case hex digits.
std::string make_device_id();

// True for exactly 32 lower-case hex digits.
bool valid_device_id(std::string_view id);

}  // namespace engine
