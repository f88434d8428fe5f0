#pragma once
// Addresses and advertising unit ids fixed per build, read from content/build_settings.json at start.
// The unit ids there are the network's public test units.

#include <filesystem>
#include <string>

namespace engine {
class Log;
}

struct BuildSettings {
    BuildSettings() = delete;

    // The maker's page in the app store.
    static inline std::string DeveloperPageUrl;
    static inline std::string OurGamesFirstGamePageUrl;
    static inline std::string OurGamesSecondGamePageUrl;
    // This app's store page is the prefix followed by the package identifier.
    static inline std::string StorePageUrlPrefix;
    static inline std::string SupportMailAddress;
    static inline std::string AndroidBannerUnitId;
    static inline std::string AndroidInterstitalUnitId;

    // Reads every setting the file holds; a missing, unreadable or malformed file, a missing key or a
    // value that is not text is logged as an error and leaves that setting as it was. True when all were
    // read.
    static bool Load(const std::filesystem::path& file, engine::Log& log);
    static void Reset();
};
