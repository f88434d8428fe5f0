#pragma once
// A message the desktop shows in a box of its own, before or without a game window.

#include <string>

namespace engine {

// Waits until the player closes the box; false when the desktop cannot show one (no display).
bool show_message_box(const std::string& title, const std::string& text);

}  // namespace engine
