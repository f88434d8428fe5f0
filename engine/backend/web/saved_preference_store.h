#pragma once
// Preferences in the browser: the file store's format and behaviour, and every change written back to
// the browser's storage, so an option changed just before a reload survives it.

#include <filesystem>
#include <memory>

#include "engine/platform/preference_store.h"

namespace engine {

class SavedPreferenceStore final : public PreferenceStore {
public:
    // `log` must outlive the store.
    SavedPreferenceStore(std::filesystem::path file, Log& log);

    std::optional<std::string> get(std::string_view key) const override { return file_.get(key); }
    void set(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;
    std::vector<std::string> keys() const override { return file_.keys(); }
    std::string set_aside(std::string_view key) override;

private:
    FilePreferenceStore file_;
};

}  // namespace engine
