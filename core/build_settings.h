#pragma once
// Addresses and advertising unit ids fixed per build. The unit ids are the network's public test units.

#include <string_view>

namespace BuildSettings {

constexpr std::string_view OurGamesFirstGamePageUrl =
    "https://play.google.com/store/apps/details?id=com.tapland.sea";
constexpr std::string_view OurGamesSecondGamePageUrl =
    "https://play.google.com/store/apps/details?id=com.tapland.farm";
// The maker's page in the app store.
constexpr std::string_view DeveloperPageUrl = "https://play.google.com/store/apps/dev?id=5700313618786177705";
constexpr std::string_view AndroidBannerUnitId = "ca-app-pub-3940256099942544/6300978111";
constexpr std::string_view AndroidInterstitalUnitId = "ca-app-pub-3940256099942544/1033173712";

}  // namespace BuildSettings
