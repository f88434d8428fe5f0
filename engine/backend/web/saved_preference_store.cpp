#include "engine/backend/web/saved_preference_store.h"

#include "engine/backend/web/web_page.h"

namespace engine {

SavedPreferenceStore::SavedPreferenceStore(std::filesystem::path file, Log& log)
    : file_(std::move(file), log) {
    // The file store tells of its successful writes; those are the ones to pass on and save.
    file_.set_write_observer([this](const std::string& key, const std::string& value) {
        notify_write(key, value);
        web_page::save_storage();
    });
}

void SavedPreferenceStore::set(std::string_view key, std::string_view value) { file_.set(key, value); }

void SavedPreferenceStore::remove(std::string_view key) {
    file_.remove(key);
    web_page::save_storage();
}

std::string SavedPreferenceStore::set_aside(std::string_view key) {
    std::string where = file_.set_aside(key);
    // The corrupt copy lives in the data folder too; keep it with the rest.
    if (!where.empty()) web_page::save_storage();
    return where;
}

}  // namespace engine
