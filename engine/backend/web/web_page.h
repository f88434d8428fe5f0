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
// The game has drawn its first picture: the loading screen goes.
void picture_shown();
// The game has ended (it asked to quit): the page shows its play-again picture, and the browser's back
// leaves the page from then on.
void ended();
// Whether the play-again picture was touched since the last call.
bool take_play_again();
// The game could not start or could not go on: the page shows why, in place of the game.
void failed(std::string_view reason);

// The browser took the canvas's WebGL context away (common on phones); every texture is gone.
bool context_lost();
// How often the context came back since the last call; the pictures must then be made anew.
int take_context_restores();

// Asks for the spoken words of a language ("polish") that the first download left out; the page keeps
// them for offline use. A language already there or on its way is not asked for again.
void want_words(std::string_view language);
// A language whose words have been written to the content's Talks folder since the last call; empty
// when none. Call until empty.
std::string take_arrived_words();

}  // namespace engine::web_page
