#pragma once
// Text quoted from outside (file names, keys, content) made safe to show: bytes that are not UTF-8
// are written as \xHH, so a message is always valid text for terminals and JSON.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The length of the valid UTF-8 sequence at the start of `text` (1 to 4), or 0 when it is not one.
std::size_t utf8_sequence_length(std::string_view text);

bool is_valid_utf8(std::string_view text);

// Replaces `out` with `text`, its invalid bytes escaped; reuses `out`'s storage.
void assign_escaped_utf8(std::string& out, std::string_view text);

std::string escaped_utf8(std::string_view text);

}  // namespace engine
