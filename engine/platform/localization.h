#pragma once
// Translated texts: a catalogue of languages and of texts by key, the current language, and listeners
// told when it changes.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/subscription.h"

namespace engine {

class Log;

// One language of the catalogue. A disabled one is kept in the file but cannot be chosen.
struct TextLanguage {
    std::string name;          // "English", matched ignoring case
    std::string code;          // "en", "pt-BR"
    std::string display_name;  // the language's own name: "Polski"
    bool enabled = true;
};

// Loading never throws: a broken or missing file is logged and leaves an empty catalogue, in which
// every lookup answers its key, so the game goes on with keys shown. Main thread only.
class Localization {
public:
    Localization();
    ~Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // Replaces the catalogue with the file's. The current language becomes the first enabled one
    // (listeners are told when that changes it). False when the file was missing or broken.
    bool load(const std::filesystem::path& file, Log& log);
    // As load, from parsed JSON; `source` names it in messages. Bad entries are logged and skipped.
    bool load_json(const nlohmann::json& json, std::string_view source, Log& log);

    const std::vector<TextLanguage>& languages() const { return languages_; }
    // An enabled language by name or code, ignoring letter case; "english-GB" or "en-US" finds its
    // language when nothing matches whole, by the part before the region.
    const TextLanguage* find_language(std::string_view name) const;
    bool has_language(std::string_view name) const { return find_language(name) != nullptr; }

    // The current language's name; empty while the catalogue has none.
    const std::string& current_language() const;
    // Makes the language `name` finds current; false (nothing changed) when none does.
    bool set_current_language(std::string_view name);

    // The text of `key` in the current language, else in English, else the key itself.
    std::string text(std::string_view key) const;
    std::size_t text_count() const { return texts_.size(); }

    // Called after every change of the current language.
    [[nodiscard]] Subscription add_change_listener(std::function<void()> listener);

private:
    // Per key, one translation per language (by index); empty where the file has none.
    using TextTable = std::map<std::string, std::vector<std::string>, std::less<>>;

    // Replaces the catalogue; the first enabled language becomes current.
    void install(std::vector<TextLanguage> languages, TextTable texts);
    void notify_changed();

    std::vector<TextLanguage> languages_;
    TextTable texts_;
    std::optional<std::size_t> current_;
    std::optional<std::size_t> english_;
    ListenerList<> listeners_;
};

}  // namespace engine
