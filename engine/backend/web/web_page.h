#pragma once
// The page around the game (web/index.html and web_page.js): the browser's back button, sound that
// may start only after a gesture, the data folder in IndexedDB, full screen, and the figures the
// browser test reads. Main thread only; every call is cheap enough for each frame.

#include <string>
#include <string_view>

namespace engine::web_page {

// Mounts the browser's storage (IndexedDB) at `folder` and starts reading it in; until storage_ready()
// the folder is empty and the game must not start.
void mount_storage(const std::string& folder);
bool storage_ready();
// Once ready: another tab of this browser owns the storage, so this one must not start.
bool storage_taken();
// Shows a sentence for the player in place of the game.
void show_message(const std::string& text);
// The text of a failed read or write of the storage; empty when all went well.
std::string storage_problem();
// Writes the folder back to the storage soon (at most one write runs at a time; a request during one
// makes another after it). The page also writes it when it is hidden or closed.
void save_storage();

// Back presses of the browser (its back button or gesture) since the last call.
int take_back_presses();
// Whether this browser can show the page full screen (phones without it cannot be locked).
bool fullscreen_available();
// While locked the page asks to stay full screen and asks before it is closed.
void set_locked(bool locked);
// Opens the address in a new tab, without giving it a handle on this page.
bool open_url(std::string_view url);

// Prints one line on the browser's console.
void console_line(std::string_view line);
// Called by the frame loop after every frame with how long the frame's work took.
void frame_done(double work_ms);
// The game has ended (it asked to quit): the page says so.
void ended();

}  // namespace engine::web_page
