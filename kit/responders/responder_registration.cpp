/*
 * Connects the touch responders to the names that content uses for them. Each registration lists
 * the fields a scene may set and, where there are any, the actions it may call. The strings are
 * the contract with content: renaming a C++ member is harmless as long as its string stays, while
 * changing a string breaks the scenes that use it.
 */
#include "kit/responders/responder_registration.h"

#include "engine/content/component_registry.h"

#include "kit/responders/changable_sprite.h"
#include "kit/responders/destroyable.h"
#include "kit/responders/play_sound_and_anim_on_touch.h"
#include "kit/responders/play_sound_on_touch.h"
#include "kit/responders/random_movement.h"
#include "kit/responders/sprite_changer.h"

namespace tapland {

void register_responder_components(engine::ComponentRegistry& registry) {
    registry.add<PlaySoundOnTouch>("PlaySoundOnTouch").field("Sound", &PlaySoundOnTouch::Sound);
    registry.add<PlaySoundAndAnimOnTouch>("PlaySoundAndAnimOnTouch")
        .field("Sound", &PlaySoundAndAnimOnTouch::Sound)
        .field("AnimationName", &PlaySoundAndAnimOnTouch::AnimationName)
        .field("NonAnimationName", &PlaySoundAndAnimOnTouch::NonAnimationName);
    // The saved full time is not registered, since the component takes it from TimeToDestroyInSec
    // itself.
    registry.add<Destroyable>("Destroyable")
        .field("TimeToDestroyInSec", &Destroyable::TimeToDestroyInSec)
        .field("ResetTimerOnTouch", &Destroyable::ResetTimerOnTouch)
        .action("Destroy", &Destroyable::Destroy);
    registry.add<ChangableSprite>("ChangableSprite")
        .field("Sprites", &ChangableSprite::Sprites)
        .action("ChangeSpriteToNext", &ChangableSprite::ChangeSpriteToNext);
    // The action "ChangeSprite" is bound to the text version, which parses the number and passes
    // it on to ChangeSprite(int).
    registry.add<SpriteChanger>("SpriteChanger")
        .field("Sprites", &SpriteChanger::Sprites)
        .action("ChangeSprite", &SpriteChanger::ChangeSpriteByText)
        .action("ChangeToInitialSprite", &SpriteChanger::ChangeToInitialSprite);
    // Each axis has its own names, so "Up" is not among the choices for the horizontal direction.
    // That matters because DrawVelocity treats every horizontal value other than Right as left,
    // and every vertical value other than Up as down.
    const engine::EnumNames<DirectionEnum> horizontal{{"Left", DirectionEnum::Left},
                                                      {"Right", DirectionEnum::Right}};
    const engine::EnumNames<DirectionEnum> vertical{{"Up", DirectionEnum::Up}, {"Down", DirectionEnum::Down}};
    // The velocity ranges start at 0 in the class, so an object moves only along the axes whose
    // range is set.
    registry.add<RandomMovement>("RandomMovement")
        .field("DirectionHorizontal", &RandomMovement::DirectionHorizontal, horizontal)
        .field("DirectionVertical", &RandomMovement::DirectionVertical, vertical)
        .field("VelocityXMin", &RandomMovement::VelocityXMin)
        .field("VelocityXMax", &RandomMovement::VelocityXMax)
        .field("VelocityYMin", &RandomMovement::VelocityYMin)
        .field("VelocityYMax", &RandomMovement::VelocityYMax)
        .field("MinY", &RandomMovement::MinY)
        .field("MaxY", &RandomMovement::MaxY)
        .field("ConstantRotation", &RandomMovement::ConstantRotation)
        .field("RotateDuringMove", &RandomMovement::RotateDuringMove);
}

}  // namespace tapland
