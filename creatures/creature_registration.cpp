/*
 * Ties content names to the shared component types, and field names to member pointers through
 * which scenes set them. The strings are what content refers to, so renaming a member in code must
 * leave its string as it is.
 */
#include "creatures/creature_registration.h"

#include "engine/content/component_registry.h"

#include "kit/entity_base.h"
#include "kit/sound/audio_manager.h"
#include "kit/talk/localized_sounds_field.h"
#include "kit/talk/talk_bubble_controller.h"

namespace tapland {

void register_creature_components(engine::ComponentRegistry& registry) {
    registry.add<AudioManager>("AudioManager")
        .field("minVolume", &AudioManager::minVolume)
        .field("maxVolume", &AudioManager::maxVolume)
        .field("volumeChangeSpeed", &AudioManager::volumeChangeSpeed)
        .field("setpointVolume", &AudioManager::setpointVolume)
        .field("SecondAudioClip", &AudioManager::SecondAudioClip);
    registry.add<TalkBubbleController>("TalkBubbleController").field("Talks", &TalkBubbleController::Talks);
    // Kept by reference, so that AddEntityFields is handed the registry's own entry and not a
    // copy.
    auto& entity = registry.add<EntityBase>("EntityBase");
    EntityBase::AddEntityFields(entity);
}

}  // namespace tapland
