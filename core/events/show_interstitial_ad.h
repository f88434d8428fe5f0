#pragma once
// Request to show a loaded interstitial advertisement now.

#include <string_view>

#include <nlohmann/json.hpp>

namespace Events {

// The event's given name is spelled right, unlike the given "Interstital" of AdsInterstital and its kin.
class ShowInterstitialAd {
public:
    static constexpr std::string_view TypeName = "ShowInterstitialAd";

    ShowInterstitialAd() = default;

    nlohmann::ordered_json Fields() const { return nlohmann::ordered_json::object(); }
};

}  // namespace Events
