#pragma once
// Configuration of the interstitial advertisement.

#include <functional>
#include <string>

// Decides whether an interstitial may show now; replaceable per build.
using ShouldShowInterstital = std::function<bool()>;

// "Interstital" is a given name and stays so; names of our own making spell "Interstitial".
class AdsInterstitalConfig {
public:
    // The rule starts as GlobalSettings::DefaultShowInterstitalRule.
    AdsInterstitalConfig();

    std::string AndroidInterstitalUnitId;
    ::ShouldShowInterstital ShouldShowInterstital;
    bool Enabled = true;
};
