#pragma once
// The small language button: its image shows the flag of the current language.

#include <optional>

#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "core/events/event_aggregator.h"
#include "core/events/global_settings_changed.h"
#include "core/language_enum.h"

namespace tapland {

// Follows every settings change, whoever made it; without a language it shows EnglishSprite.
class LanguageButtonController : public engine::Component,
                                 public Events::ISubscriber<Events::GlobalSettingsChanged> {
public:
    engine::SpriteRef EnglishSprite;
    engine::SpriteRef SpanishSprite;
    engine::SpriteRef RussianSprite;
    engine::SpriteRef GermanSprite;
    engine::SpriteRef PolishSprite;
    engine::SpriteRef HindiSprite;
    engine::SpriteRef ArabicSprite;
    engine::SpriteRef BrazilianSprite;
    engine::SpriteRef ItalianSprite;

    // The flag of `selectedLanguage`, or of GlobalSettings.CurrentLanguage when none is given, goes to
    // the UiImage of this object.
    void ChangeImage(std::optional<LanguageEnum> selectedLanguage = std::nullopt);

    void OnEventHandler(const Events::GlobalSettingsChanged& e) override;

protected:
    void on_first_frame() override;
    void on_destroyed() override;

private:
    const engine::SpriteRef& FlagOf(std::optional<LanguageEnum> language) const;

    Events::IEventAggregator* _eventAggregator = nullptr;
};

}  // namespace tapland
