#pragma once
// Which analytics and remote configuration clients the services use: chosen once by the program at
// start; until then (and in tests) recording fakes that keep everything in memory.

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/platform/analytics_client.h"
#include "engine/platform/remote_config_client.h"

namespace tapland {

class Services {
public:
    Services() = delete;

    // Main thread, before the first scene starts; a null client gets a fresh fake in its place.
    static void UseClients(std::shared_ptr<engine::AnalyticsClient> analytics,
                           std::shared_ptr<engine::RemoteConfigClient> remoteConfig);
    // The desktop clients: analytics.jsonl in `data_dir`, and `remote_config_file` or, when none is
    // given, remote-config.json in `data_dir`.
    static void UseDesktopClients(const std::filesystem::path& data_dir,
                                  std::optional<std::filesystem::path> remote_config_file = std::nullopt);
    // Fresh fakes (tests).
    static void UseRecordingClients();

    static const std::shared_ptr<engine::AnalyticsClient>& Analytics();
    static const std::shared_ptr<engine::RemoteConfigClient>& RemoteConfig();
    // The fakes, when they are the clients in use; null otherwise.
    static engine::RecordingAnalyticsClient* RecordingAnalytics();
    static engine::ScriptedRemoteConfigClient* ScriptedRemoteConfig();

private:
    inline static std::shared_ptr<engine::AnalyticsClient> _analytics;
    inline static std::shared_ptr<engine::RemoteConfigClient> _remoteConfig;
};

}  // namespace tapland
