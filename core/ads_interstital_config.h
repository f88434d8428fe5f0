#pragma once
// Configuration of the interstitial advertisement.

#include <functional>
#include <string>

#include "core/build_settings.h"

// Decides whether an interstitial may show now; replaceable per build.
using ShouldShowInterstital = std::function<bool()>;

class AdsInterstitalConfig {
public:
    // The rule starts as GlobalSettings::DefaultShowInterstitalRule.
    AdsInterstitalConfig();

    std::string AndroidInterstitalUnitId{BuildSettings::AndroidInterstitalUnitId};
    ::ShouldShowInterstital ShouldShowInterstital;
    bool Enabled = true;
};
