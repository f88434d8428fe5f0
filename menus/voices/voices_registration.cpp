/*
 * Makes the Voices panel known to the component registry, so that content can name it, fill its
 * fields and call its actions. The engine headers supply the full types that the panel's own
 * header only declares.
 */
#include "menus/voices/voices_registration.h"

#include "engine/content/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

#include "menus/voices/voices_panel_controller.h"

namespace tapland {

void register_voices_components(engine::ComponentRegistry& registry) {
    using P = VoicesPanelController;
    // The strings are the names content uses and the pointers are the members behind them, so a
    // string must change together with the content that uses it. Select is not among the actions:
    // the cards call it with their index from the listeners added in Build.
    registry.add<P>("VoicesPanelController")
        .field("GameScrollPanel", &P::GameScrollPanel)
        .field("Worlds", &P::Worlds)
        .field("WorldPictures", &P::WorldPictures)
        .field("Grid", &P::Grid)
        .field("CardTemplate", &P::CardTemplate)
        .field("SelectedPicture", &P::SelectedPicture)
        .field("SelectedMark", &P::SelectedMark)
        .field("RecordButton", &P::RecordButton)
        .field("PlayButton", &P::PlayButton)
        .field("DeleteButton", &P::DeleteButton)
        .field("Ring", &P::Ring)
        .field("RingDot", &P::RingDot)
        .field("Meter", &P::Meter)
        .field("MeterFill", &P::MeterFill)
        .field("Message", &P::Message)
        .field("ConfirmDeleteAll", &P::ConfirmDeleteAll)
        .action("Show", &P::Show)
        .action("Hide", &P::Hide)
        .action("Play", &P::Play)
        .action("Delete", &P::Delete)
        .action("AskDeleteAll", &P::AskDeleteAll)
        .action("DeleteAll", &P::DeleteAll)
        .action("CancelDeleteAll", &P::CancelDeleteAll);
}

}  // namespace tapland
