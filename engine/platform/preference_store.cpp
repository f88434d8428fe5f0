/*
 * Holds what preference stores share, the write observer and the default has(), together with the
 * in-memory store. A set changes the map first and then tells the observer, which therefore finds
 * the new value already stored.
 */
#include "engine/platform/preference_store.h"

namespace engine {

PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::has(std::string_view key) const { return get(key).has_value(); }

void PreferenceStore::set_write_observer(WriteObserver observer) { observer_ = std::move(observer); }

void PreferenceStore::notify_write(const std::string& key, const std::string& value) const {
    if (observer_) observer_(key, value);
}

std::optional<std::string> MemoryPreferenceStore::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryPreferenceStore::set(std::string_view key, std::string_view value) {
    // Finds the entry or creates an empty one, so the assignment below serves new and existing
    // keys alike.
    auto it = values_.try_emplace(std::string(key)).first;
    it->second.assign(value);
    // Copies, so an observer that changes the store cannot pull the strings from under itself.
    notify_write(std::string(it->first), std::string(it->second));
}

void MemoryPreferenceStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

std::string MemoryPreferenceStore::set_aside(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    // Must come before the erase, which ends the life of the strings. Setting the same key aside
    // again replaces its earlier copy.
    set_aside_.insert_or_assign(it->first, it->second);
    values_.erase(it);
    return "kept in memory";
}

std::vector<std::string> MemoryPreferenceStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

}  // namespace engine
