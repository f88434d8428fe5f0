#pragma once
// Configuration of the banner advertisement.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Decides per scene whether the banner shows; replaceable per build.
using ShouldShowBanner = std::function<bool(std::string_view sceneName)>;

// Not copyable: its default rule reads this very object's AllowedScenesNames.
class AdsBannerConfig {
public:
    AdsBannerConfig() = default;
    AdsBannerConfig(const AdsBannerConfig&) = delete;
    AdsBannerConfig& operator=(const AdsBannerConfig&) = delete;

    bool IsAllowedScene(std::string_view sceneName) const {
        return std::ranges::find(AllowedScenesNames, sceneName) != AllowedScenesNames.end();
    }
    // The default rule: the banner shows in the allowed scenes.
    ::ShouldShowBanner AllowedScenesRule() const {
        return [this](std::string_view sceneName) { return IsAllowedScene(sceneName); };
    }

    std::string AndroidBannerUnitId;
    std::vector<std::string> AllowedScenesNames{"SceneSelector"};
    bool PositionTop = true;
    ::ShouldShowBanner ShouldShowBanner = AllowedScenesRule();
    bool Enabled = true;
};
