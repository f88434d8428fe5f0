/*
 * Defines the constructor here so the header need not include GlobalSettings.
 */
#include "core/ads_interstital_config.h"

#include "core/global_settings.h"

AdsInterstitalConfig::AdsInterstitalConfig()
    : ShouldShowInterstital(&GlobalSettings::DefaultShowInterstitalRule) {}
