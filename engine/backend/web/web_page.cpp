/*
 * Carries the game's requests to the page's JavaScript and brings the answers back as plain C++
 * values. Yes-or-no answers cross as 1 or 0, and text going out is read from the program's memory
 * during the call. Text coming back takes two steps: it is first parked in the page's
 * `textAnswer`, then measured and copied into a string.
 */
#include "engine/backend/web/web_page.h"

#include <emscripten.h>

namespace engine::web_page {

// The page's side lives in web_page.js (Module.taplandPage); each call here is one step into it.

void mount_storage(const std::string& folder) {
    EM_ASM({ Module.taplandPage.mountStorage(UTF8ToString($0)); }, folder.c_str());
}

bool storage_ready() {
    return EM_ASM_INT({ return Module.taplandPage.storageReady() ? 1 : 0; }) != 0;
}

bool storage_taken() {
    return EM_ASM_INT({ return Module.taplandPage.storageTaken() ? 1 : 0; }) != 0;
}

void show_message(const std::string& text) {
    EM_ASM({ Module.taplandPage.showMessage(UTF8ToString($0)); }, text.c_str());
}

namespace {

// The page's last answer to a text question, copied out (the question was asked just before).
std::string take_text_answer() {
    int size = EM_ASM_INT({ return lengthBytesUTF8(Module.taplandPage.textAnswer); });
    if (size <= 0) return {};
    // One byte more than the text, because stringToUTF8 also writes a terminating zero; the resize
    // below drops it again. A 5-byte answer uses a 6-byte buffer.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    EM_ASM({ stringToUTF8(Module.taplandPage.textAnswer, $0, $1); }, text.data(), size + 1);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

}  // namespace

std::string storage_problem() {
    // Asked once and parked, so that the length and the copy taken next come from the same text.
    EM_ASM({ Module.taplandPage.textAnswer = Module.taplandPage.storageProblem(); });
    return take_text_answer();
}

void save_storage() {
    EM_ASM({ Module.taplandPage.saveStorage(); });
}

int take_back_presses() {
    return EM_ASM_INT({ return Module.taplandPage.takeBackPresses(); });
}

bool fullscreen_available() {
    return EM_ASM_INT({ return Module.taplandPage.fullscreenAvailable() ? 1 : 0; }) != 0;
}

void set_locked(bool locked) {
    EM_ASM({ Module.taplandPage.setLocked($0 != 0); }, locked ? 1 : 0);
}

bool open_url(std::string_view url) {
    // A string_view need not end in a zero, and UTF8ToString without a length reads up to one,
    // hence the copy.
    std::string text(url);
    return EM_ASM_INT({ return Module.taplandPage.openUrl(UTF8ToString($0)) ? 1 : 0; }, text.c_str()) != 0;
}

void console_line(std::string_view line) {
    // Passing the length avoids a copy of the view; reading still stops early at a zero byte
    // inside it.
    EM_ASM({ console.log(UTF8ToString($0, $1)); }, line.data(), line.size());
}

void frame_done(double work_ms) {
    EM_ASM({ Module.taplandPage.frameDone($0); }, work_ms);
}

void picture_shown() {
    EM_ASM({ Module.taplandPage.pictureShown(); });
}

void ended() {
    EM_ASM({ Module.taplandPage.ended(); });
}

bool take_play_again() {
    return EM_ASM_INT({ return Module.taplandPage.takePlayAgain() ? 1 : 0; }) != 0;
}

void failed(std::string_view reason) {
    EM_ASM({ Module.taplandPage.failed(UTF8ToString($0, $1)); }, reason.data(), reason.size());
}

bool context_lost() {
    return EM_ASM_INT({ return Module.taplandPage.contextLost() ? 1 : 0; }) != 0;
}

int take_context_restores() {
    return EM_ASM_INT({ return Module.taplandPage.takeContextRestores(); });
}

void want_words(std::string_view language) {
    EM_ASM({ Module.taplandPage.wantWords(UTF8ToString($0, $1)); }, language.data(), language.size());
}

std::string take_arrived_words() {
    // Nearly every frame has none: one cheap question, and no string made.
    if (EM_ASM_INT({ return Module.taplandPage.arrivedWords.length; }) == 0) return {};
    // Takes the oldest language off the queue, so each call hands out one and repeated calls drain
    // it in order of the array.
    EM_ASM({ Module.taplandPage.textAnswer = Module.taplandPage.arrivedWords.shift(); });
    return take_text_answer();
}

}  // namespace engine::web_page
