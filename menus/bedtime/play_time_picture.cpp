/*
 * Shows the sprite that matches the play time setting, once on the first frame and again at each
 * settings event.
 */
#include "menus/bedtime/play_time_picture.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"

#include "core/global_settings.h"

namespace tapland {

const engine::SpriteRef& PlayTimePicture::PictureOf(int minutes) const {
    // Only exact values match: 15, like 0, gives OffSprite.
    switch (minutes) {
        case 10:
            return TenSprite;
        case 20:
            return TwentySprite;
        case 30:
            return ThirtySprite;
        default:
            return OffSprite;
    }
}

void PlayTimePicture::on_first_frame() {
    _eventAggregator = &Events::EventAggregator::Instance();
    _eventAggregator->SubscribeEvent(this);
    // Events report later changes only, so the present setting is shown here.
    Show();
}

void PlayTimePicture::on_destroyed() {
    // Still null when the object goes before its first frame.
    if (_eventAggregator) _eventAggregator->UnsubscribeEvent(this);
}

void PlayTimePicture::OnEventHandler(const Events::GlobalSettingsChanged&) { Show(); }

void PlayTimePicture::Show() {
    if (auto* image = object().get_component<engine::UiImage>())
        image->set_sprite(PictureOf(GlobalSettings::PlayTimeMinutes));
}

}  // namespace tapland
