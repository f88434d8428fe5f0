// tapland_wordcheck WORD LANGUAGE SPOKEN.wav OUT.wav: moves a freshly spoken word into place when it is
// plausible speech; otherwise removes it and fails, naming the word, so a bad spelling fails the build.

#include <exception>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <system_error>

#include "tools/words/speech_check.h"

int main(int argc, char** argv) {
    using namespace tapland::words;
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    if (args.size() != 5) {
        std::cerr << "usage: tapland_wordcheck WORD LANGUAGE SPOKEN.wav OUT.wav\n";
        return 2;
    }
    const std::string word = args[1];
    const std::string language = args[2];
    const std::filesystem::path spoken = args[3];
    const std::filesystem::path out = args[4];
    std::string problem;
    try {
        if (auto why = speech_problem(measure_speech(read_pcm16_wav(spoken)))) problem = *why;
    } catch (const std::exception& error) {
        problem = error.what();
    }
    std::error_code ec;
    if (problem.empty()) {
        std::filesystem::rename(spoken, out, ec);
        if (!ec) return 0;
        problem = "cannot move it to " + out.string() + ": " + ec.message();
    }
    std::filesystem::remove(spoken, ec);
    std::cerr << "tapland_wordcheck: the " << language << " word \"" << word
              << "\" does not come out as speech: " << problem
              << ". Give content/words.json a spelling that speaks well (vowelled text, or "
              << "espeak-ng phonemes in [[...]]).\n";
    return 1;
}
