/*
 * Leads the user through four panels by switching their active flags. Those flags are the only
 * record of the current step: BackButton reads them to find out where the user is, so each Show
 * method must also hide the panels it can be reached from. Enabling the component starts again at
 * the first question. Two further methods leave the panels alone and open a link through the
 * platform.
 */
#include "menus/quit/rate_us_manager.h"

#include <optional>

#include "engine/platform/platform_host.h"
#include "engine/platform/system_calls.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

#include "core/build_settings.h"
#include "core/scene_object_helper.h"
#include "services/analytics_service.h"

namespace tapland {

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& panel, bool shown) {
    if (panel) panel->set_active(shown);
}

bool IsShown(const engine::Ref<engine::SceneObject>& panel) { return panel && panel->active_self(); }

}  // namespace

void RateUsManager::on_enabled() {
    ShowPanelDoYouEnjoy();
    AnalyticsService::TrackEvent(GACategories::System, "Rate_Open");
}

void RateUsManager::ShowPanelDoYouEnjoy() {
    // Sorry too: a screen closed from the last panel must open again at the first one alone.
    SetShown(PanelDoYouEnjoy, true);
    SetShown(PanelYes, false);
    SetShown(PanelNo, false);
    SetShown(PanelSorry, false);
}

void RateUsManager::ShowPanelYes() {
    SetShown(PanelYes, true);
    SetShown(PanelDoYouEnjoy, false);
}

// PanelSorry is hidden as well because BackButton comes here from it.
void RateUsManager::ShowPanelNo() {
    SetShown(PanelNo, true);
    SetShown(PanelDoYouEnjoy, false);
    SetShown(PanelSorry, false);
}

// The reason becomes part of the event's name: "Ads" is tracked as "Rate_Ads_Clicked".
void RateUsManager::ShowPanelSorry(std::string whySorry) {
    SetShown(PanelSorry, true);
    SetShown(PanelNo, false);
    AnalyticsService::TrackEvent(GACategories::System, "Rate_" + whySorry + "_Clicked");
}

void RateUsManager::BackButton() {
    // Each test sees the panels as the previous step left them.
    if (IsShown(PanelDoYouEnjoy)) {
        if (auto* rateUs = SceneObjectHelper::FindInActiveObjectByName("RateUs", std::nullopt))
            rateUs->set_active(false);
        if (auto* main = SceneObjectHelper::FindInActiveObjectByName("Main", std::nullopt))
            main->set_active(true);
    }
    // These are separate tests, so their order keeps one press to one step. From PanelSorry, this
    // test fails first and the next one shows PanelNo; with the two swapped, the same press would
    // go on to the first panel. The PanelDoYouEnjoy test stands at the top for the same reason:
    // placed last, it would close the screen just after a step back to that panel.
    if (IsShown(PanelNo)) ShowPanelDoYouEnjoy();
    if (IsShown(PanelSorry)) ShowPanelNo();
    if (IsShown(PanelYes)) ShowPanelDoYouEnjoy();
}

void RateUsManager::WriteAnEmail() {
    engine::current_host<engine::PlatformHost>().system().open_url("mailto:" +
                                                                   BuildSettings::SupportMailAddress);
}

void RateUsManager::OpenGoogleRate() {
    engine::SystemCalls& system = engine::current_host<engine::PlatformHost>().system();
    system.open_url(BuildSettings::StorePageUrlPrefix + system.package_id());
}

}  // namespace tapland
