/*
 * Loads a catalogue of languages and texts from JSON and answers lookups in the current language.
 * Loading goes from file to parsed JSON to checked tables, and install then swaps in the whole
 * catalogue at once, empty when the file as a whole is unusable. The current language, the English
 * fallback and the translations of each text all refer to a language by its index in the same
 * list, so the list and the texts must be replaced together. Listeners hear of a change only after
 * the new state is in place.
 */
#include "engine/platform/localization.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "engine/content/capped_json.h"
#include "engine/content/content_error.h"
#include "engine/content/json_checks.h"

namespace engine {

namespace {

// Compares byte by byte. The casts matter because std::tolower is undefined for negative char
// values, which bytes of UTF-8 text can be.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "en-GB", "en_GB", "English (GB)" -> "en", "English".
std::string_view without_region(std::string_view name) {
    std::size_t cut = name.find_first_of("-_(");
    if (cut == std::string_view::npos) return name;
    // "English (GB)" is cut at index 8, which leaves "English " with a space for the loop below to
    // trim.
    name = name.substr(0, cut);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

// What one entry of "languages" holds, or the problem with it.
std::string read_language(const nlohmann::json& entry, TextLanguage& out) {
    // An empty return means the entry is good. After a problem `out` may be partly filled, so the
    // caller must not use it.
    if (!entry.is_object()) return expected("an object", entry);
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        // An unknown key rejects the entry, so a misspelt "enabled" is reported instead of
        // silently leaving the language on.
        const std::string& k = it.key();
        if (k != "name" && k != "code" && k != "displayName" && k != "enabled")
            return "unknown key \"" + k + "\"";
    }
    for (const char* key : {"name", "code", "displayName"}) {
        auto found = entry.find(key);
        if (found == entry.end()) return std::string("missing \"") + key + "\"";
        if (!found->is_string() || found->get<std::string>().empty())
            return std::string("\"") + key + "\": " + expected("a non-empty string", *found);
    }
    out.name = entry["name"].get<std::string>();
    out.code = entry["code"].get<std::string>();
    out.display_name = entry["displayName"].get<std::string>();
    out.enabled = true;
    if (auto found = entry.find("enabled"); found != entry.end()) {
        if (!found->is_boolean()) return "\"enabled\": " + expected("a boolean", *found);
        out.enabled = found->get<bool>();
    }
    return {};
}

}  // namespace

Localization::Localization() = default;

Localization::~Localization() = default;

bool Localization::load(const std::filesystem::path& file, Log& log) {
    FileReadResult read = read_file(file, kContentMaxBytes);
    nlohmann::json json;
    std::string path;
    std::string problem;
    if (read.status == FileReadResult::Status::Absent) {
        problem = "no such file";
    } else if (read.status == FileReadResult::Status::Failed) {
        problem = "cannot read it: " + read.error;
    } else {
        try {
            json = parse_json_capped(read.contents, file.string());
        } catch (const ContentError& e) {
            path = e.json_path;
            problem = e.problem;
        }
    }
    if (!problem.empty()) {
        // The earlier catalogue goes as well, so a failed reload doesn't leave old texts in use.
        install({}, {});
        log.error(ContentError(file.string(), path, problem + "; texts show their keys").what());
        return false;
    }
    return load_json(json, file.string(), log);
}

bool Localization::load_json(const nlohmann::json& json, std::string_view source, Log& log) {
    std::string file(source);
    std::vector<TextLanguage> languages;
    TextTable texts;
    // Only logs; each caller still has to install the empty catalogue and return false.
    auto fail = [&](const std::string& path, const std::string& problem) {
        log.error(ContentError(file, path, problem + "; texts show their keys").what());
    };
    if (!json.is_object()) {
        fail({}, expected("an object with \"languages\" and \"texts\"", json));
        install({}, {});
        return false;
    }
    auto langs = json.find("languages");
    if (langs == json.end() || !langs->is_array()) {
        fail("/languages", langs == json.end() ? "missing" : expected("an array", *langs));
        install({}, {});
        return false;
    }
    auto entries = json.find("texts");
    if (entries == json.end() || !entries->is_object()) {
        fail("/texts", entries == json.end() ? "missing" : expected("an object of texts by key", *entries));
        install({}, {});
        return false;
    }
    for (std::size_t i = 0; i < langs->size(); ++i) {
        TextLanguage language;
        std::string problem = read_language((*langs)[i], language);
        // Either match counts as a repeat, since a language can be looked up by name or by code.
        // The earlier entry stays.
        auto same_as_earlier = [&](const TextLanguage& l) {
            return same_ignoring_case(l.name, language.name) || same_ignoring_case(l.code, language.code);
        };
        if (problem.empty() && std::any_of(languages.begin(), languages.end(), same_as_earlier))
            problem = "a second language named \"" + language.name + "\" or coded \"" + language.code + "\"";
        if (!problem.empty()) {
            log.warning(ContentError(file, "/languages/" + std::to_string(i), problem + "; skipped").what());
            continue;
        }
        // Indexes count accepted languages, not file positions: if entry 1 is skipped, entry 2
        // gets index 1.
        languages.push_back(std::move(language));
    }
    // Meant for use once the language list is complete, as the indexes it returns are stored by
    // position in the texts.
    auto code_index = [&](std::string_view code) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < languages.size(); ++i)
            if (same_ignoring_case(languages[i].code, code)) return i;
        return std::nullopt;
    };
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        std::string path = "/texts/" + pointer_token(it.key());
        if (!it->is_object()) {
            log.warning(
                ContentError(file, path,
                             expected("an object of translations by language code", *it) + "; skipped")
                    .what());
            continue;
        }
        // Every row gets one slot per language, which lets text() index it without a range check.
        // Slots left empty mean no translation.
        std::vector<std::string> translations(languages.size());
        for (auto t = it->begin(); t != it->end(); ++t) {
            std::string at = path + "/" + pointer_token(t.key());
            std::optional<std::size_t> index = code_index(t.key());
            if (!index) {
                log.warning(ContentError(file, at, "no language has this code; skipped").what());
            } else if (!t->is_string()) {
                log.warning(ContentError(file, at, expected("a string", *t) + "; skipped").what());
            } else {
                translations[*index] = t->get<std::string>();
            }
        }
        texts.emplace(it.key(), std::move(translations));
    }
    install(std::move(languages), std::move(texts));
    return true;
}

// Setting both indexes anew is essential, because the old ones refer to the list being replaced. A
// disabled English still serves as the fallback, since only the choice of current language looks
// at `enabled`.
void Localization::install(std::vector<TextLanguage> languages, TextTable texts) {
    // A copy, because current_language() returns a reference into the list that is about to be
    // replaced.
    const std::string before = current_language();
    languages_ = std::move(languages);
    texts_ = std::move(texts);
    english_.reset();
    for (std::size_t i = 0; i < languages_.size(); ++i)
        if (same_ignoring_case(languages_[i].name, "English")) english_ = i;
    current_.reset();
    for (std::size_t i = 0; i < languages_.size() && !current_; ++i)
        if (languages_[i].enabled) current_ = i;
    // Compares names, so a reload that ends on the same language tells no listener even when its
    // texts differ.
    if (current_language() != before) notify_changed();
}

// The result points into languages_ and is good only until the next load. Whole matches are tried
// over the full list first, so "pt-BR" finds its own entry even when "pt" comes earlier.
const TextLanguage* Localization::find_language(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const TextLanguage& l : languages_)
        if (l.enabled && (same_ignoring_case(l.name, name) || same_ignoring_case(l.code, name))) return &l;
    std::string_view base = without_region(name);
    // A name such as "-GB" has nothing before the region and would otherwise be compared as an
    // empty string.
    if (base.empty()) return nullptr;
    for (const TextLanguage& l : languages_) {
        if (!l.enabled) continue;
        // Both sides lose their region, so "en-US" also finds a language coded "en-GB". The first
        // enabled one in catalogue order wins.
        if (same_ignoring_case(without_region(l.name), base) ||
            same_ignoring_case(without_region(l.code), base))
            return &l;
    }
    return nullptr;
}

const std::string& Localization::current_language() const {
    // Static, so the returned reference stays valid when there is no current language.
    static const std::string none;
    return current_ ? languages_[*current_].name : none;
}

bool Localization::set_current_language(std::string_view name) {
    const TextLanguage* language = find_language(name);
    if (!language) return false;
    // find_language returns the address of an element of languages_, so the distance from its
    // start is the index.
    std::size_t index = static_cast<std::size_t>(language - languages_.data());
    if (current_ == index) return true;
    current_ = index;
    notify_changed();
    return true;
}

std::string Localization::text(std::string_view key) const {
    auto found = texts_.find(key);
    if (found == texts_.end()) return std::string(key);
    // An empty translation counts as missing: with Polish current, an empty Polish text and "Play"
    // in English give "Play".
    for (std::optional<std::size_t> index : {current_, english_})
        if (index && !found->second[*index].empty()) return found->second[*index];
    return std::string(key);
}

Subscription Localization::add_change_listener(std::function<void()> listener) {
    return listeners_.add(std::move(listener));
}

// A listener may subscribe, unsubscribe or destroy others: those present at the start that are still
// subscribed are called.
void Localization::notify_changed() { listeners_.notify(); }

}  // namespace engine
