#pragma once
// The recording of a word in the current language.

#include <string>

namespace engine {
struct AudioClip;
}

namespace tapland {

// A word's base name; Get() picks its recording for GlobalSettings.CurrentLanguage.
class LocalizedSounds {
public:
    std::string AudioFileName;

    // The grown-ups' recording of the word in the current language when there is one, else the clip at
    // TalkResourcePath/AudioFileName_suffix (the path goes to the log); null when there is no such
    // resource or no running engine.
    const engine::AudioClip* Get();
    // The resource path Get() loads for the current language.
    std::string Path() const;
    // The suffix the last Get() used.
    const std::string& LocalizationSufix() const { return _localizationSufix; }

private:
    std::string _localizationSufix;
};

}  // namespace tapland
