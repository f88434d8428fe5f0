/*
 * Keeps one analytics client and one remote configuration client for the whole process; the other
 * two setters go through UseClients, which replaces both together. A getter that finds none
 * creates a fake and stores it, so later calls return the same object.
 */
#include "services/service_clients.h"

namespace tapland {

void Services::UseClients(std::shared_ptr<engine::AnalyticsClient> analytics,
                          std::shared_ptr<engine::RemoteConfigClient> remoteConfig) {
    _analytics = analytics ? std::move(analytics) : std::make_shared<engine::RecordingAnalyticsClient>();
    _remoteConfig =
        remoteConfig ? std::move(remoteConfig) : std::make_shared<engine::ScriptedRemoteConfigClient>();
}

void Services::UseDesktopClients(const std::filesystem::path& data_dir,
                                 std::optional<std::filesystem::path> remote_config_file) {
    UseClients(std::make_shared<engine::DesktopAnalyticsClient>(data_dir),
               std::make_shared<engine::FileRemoteConfigClient>(
                   remote_config_file.value_or(data_dir / "remote-config.json")));
}

void Services::UseRecordingClients() { UseClients(nullptr, nullptr); }

const std::shared_ptr<engine::AnalyticsClient>& Services::Analytics() {
    if (!_analytics) _analytics = std::make_shared<engine::RecordingAnalyticsClient>();
    // This refers to the static itself, so a held reference follows a later UseClients; copy the
    // pointer to keep one client.
    return _analytics;
}

const std::shared_ptr<engine::RemoteConfigClient>& Services::RemoteConfig() {
    if (!_remoteConfig) _remoteConfig = std::make_shared<engine::ScriptedRemoteConfigClient>();
    return _remoteConfig;
}

engine::RecordingAnalyticsClient* Services::RecordingAnalytics() {
    // Going through Analytics() creates the fake on first use, so null means another client type
    // was installed.
    return dynamic_cast<engine::RecordingAnalyticsClient*>(Analytics().get());
}

engine::ScriptedRemoteConfigClient* Services::ScriptedRemoteConfig() {
    return dynamic_cast<engine::ScriptedRemoteConfigClient*>(RemoteConfig().get());
}

}  // namespace tapland
