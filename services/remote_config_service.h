#pragma once
// Fetches the remotely managed settings once, activates them and hands them to GlobalSettings; a change
// is announced with GlobalSettingsChanged(false), so the preferences save it for the next start.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/async/task.h"
#include "engine/platform/remote_config_client.h"

#include "core/events/event_aggregator.h"
#include "core/remote_values.h"
#include "core/setting_text.h"

namespace tapland {

class RemoteConfigService {
public:
    explicit RemoteConfigService(Events::IEventAggregator* eventAggregator)
        : _eventAggregator(eventAggregator) {}

    // The whole fetch-and-apply sequence on the client in use; it keeps what it needs, so this object may go.
    engine::Task<> FetchDataAsync();

    // Every key the activated configuration holds.
    static std::vector<std::string> GetKeys();
    // The activated value as bool or int; std::invalid_argument when it does not convert.
    template <class T>
    static T GetValue(std::string_view key);

private:
    enum class FetchOutcome { Completed, Canceled, Faulted };

    static engine::Task<> FetchSequence(Events::IEventAggregator* eventAggregator,
                                        std::shared_ptr<engine::RemoteConfigClient> client);
    static engine::Task<> FetchComplete(Events::IEventAggregator* eventAggregator,
                                        std::shared_ptr<engine::RemoteConfigClient> client,
                                        FetchOutcome fetchTask);
    static std::string ActivatedValue(std::string_view key);

    Events::IEventAggregator* _eventAggregator;
};

// The activated values of one client, as GlobalSettings reads them.
class RemoteConfigValues final : public RemoteValues {
public:
    explicit RemoteConfigValues(const engine::RemoteConfigClient& client) : _client(&client) {}
    std::vector<std::string> GetKeys() const override { return _client->keys(""); }
    std::string GetValue(std::string_view key) const override { return _client->value(key); }

private:
    const engine::RemoteConfigClient* _client;
};

template <class T>
T RemoteConfigService::GetValue(std::string_view key) {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int>, "bool or int");
    std::string text = ActivatedValue(key);
    std::optional<T> value;
    if constexpr (std::is_same_v<T, bool>)
        value = SettingText::ParseBool(text);
    else
        value = SettingText::ParseInt(text);
    if (!value)
        throw std::invalid_argument("remote value of " + std::string(key) + " does not convert: " + text);
    return *value;
}

}  // namespace tapland
