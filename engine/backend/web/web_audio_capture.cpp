/*
 * Forwards microphone requests to an object on the page's JavaScript side and turns its answers
 * into C++ values. This class keeps no state of its own: status, problem text, sample rate and
 * waiting samples are asked for at each call.
 */
#include "engine/backend/web/web_audio_capture.h"

#include <emscripten.h>

namespace engine {

void WebAudioCapture::start() {
    EM_ASM({ Module.taplandMicrophone.start(); });
}

void WebAudioCapture::stop() {
    EM_ASM({ Module.taplandMicrophone.stop(); });
}

AudioCapture::State WebAudioCapture::state() const {
    switch (EM_ASM_INT({ return Module.taplandMicrophone.state(); })) {
        case 1:
            return State::Asking;
        case 2:
            return State::Live;
        case 3:
            return State::Refused;
        case 4:
            return State::Unavailable;
        // Any other number, 0 included, reads as Off.
        default:
            return State::Off;
    }
}

std::string WebAudioCapture::problem() const {
    const int size = EM_ASM_INT({ return lengthBytesUTF8(Module.taplandMicrophone.problem()); });
    std::string text(static_cast<std::size_t>(size), '\0');
    // The size + 1 covers the terminating zero, which lands on the string's own terminator: 5
    // bytes of text write 6.
    EM_ASM({ stringToUTF8(Module.taplandMicrophone.problem(), $0, $1); }, text.data(), size + 1);
    return text;
}

int WebAudioCapture::sample_rate() const {
    return EM_ASM_INT({ return Module.taplandMicrophone.rate(); });
}

void WebAudioCapture::take(std::vector<float>& out) {
    const int waiting = EM_ASM_INT({ return Module.taplandMicrophone.waiting(); });
    if (waiting <= 0) return;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(waiting));
    const int copied =
        EM_ASM_INT({ return Module.taplandMicrophone.take($0, $1); }, out.data() + at, waiting);
    // Trims the room that was not filled: with 100 samples in `out`, 50 waiting and 30 copied, it
    // grows to 150 and ends at 130.
    out.resize(at + static_cast<std::size_t>(copied > 0 ? copied : 0));
}

}  // namespace engine
