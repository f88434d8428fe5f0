/*
 * Keeps a flag image in step with the language setting. It draws once on the first frame and again
 * on each GlobalSettingsChanged event, with ChangeImage choosing the language and FlagOf the
 * sprite.
 */
#include "menus/options/language_button_controller.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"

#include "core/global_settings.h"

namespace tapland {

void LanguageButtonController::on_first_frame() {
    _eventAggregator = &Events::EventAggregator::Instance();
    _eventAggregator->SubscribeEvent(this);
    ChangeImage();
}

void LanguageButtonController::on_destroyed() {
    // The pointer is still null if the object is destroyed before its first frame.
    if (_eventAggregator) _eventAggregator->UnsubscribeEvent(this);
}

// The event's content is not used; the language is read from GlobalSettings, so a publisher must
// store the new language before it publishes.
void LanguageButtonController::OnEventHandler(const Events::GlobalSettingsChanged&) { ChangeImage(); }

void LanguageButtonController::ChangeImage(std::optional<LanguageEnum> selectedLanguage) {
    std::optional<LanguageEnum> language =
        selectedLanguage ? selectedLanguage : GlobalSettings::CurrentLanguage;
    if (engine::UiImage* image = object().get_component<engine::UiImage>())
        image->set_sprite(FlagOf(language));
}

const engine::SpriteRef& LanguageButtonController::FlagOf(std::optional<LanguageEnum> language) const {
    if (!language) return EnglishSprite;
    switch (*language) {
        case LanguageEnum::English:
            return EnglishSprite;
        case LanguageEnum::Polish:
            return PolishSprite;
        case LanguageEnum::Russian:
            return RussianSprite;
        case LanguageEnum::Spanish:
            return SpanishSprite;
        case LanguageEnum::German:
            return GermanSprite;
        case LanguageEnum::Hindi:
            return HindiSprite;
        case LanguageEnum::Arabic:
            return ArabicSprite;
        case LanguageEnum::Brazilian:
            return BrazilianSprite;
        case LanguageEnum::Italian:
            return ItalianSprite;
    }
    // Reached only by a value outside the listed cases. A new language needs its own case above,
    // or it shows the English flag.
    return EnglishSprite;
}

}  // namespace tapland
