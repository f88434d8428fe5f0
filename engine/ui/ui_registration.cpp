/*
 * Binds the UI components to the names that content uses for them and their values. Entries made
 * with property go through a getter and setter, so the component can react to a new value; entries
 * made with field point straight at a member. The strings are separate from the C++ names, so
 * renaming a member leaves content working, while changing a string does not.
 */
#include "engine/ui/ui_registration.h"

#include "engine/content/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_action.h"
#include "engine/ui/click_sound.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace engine {

void register_ui_components(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas")
        .property("referenceWidth", &Canvas::reference_width, &Canvas::set_reference_width)
        .property("referenceHeight", &Canvas::reference_height, &Canvas::set_reference_height);
    // These setters store what they are given without clamping, and no order among them matters,
    // since the rect is computed on demand.
    registry.add<UiRect>("UiRect")
        .property("anchorMin", &UiRect::anchor_min, &UiRect::set_anchor_min)
        .property("anchorMax", &UiRect::anchor_max, &UiRect::set_anchor_max)
        .property("pivot", &UiRect::pivot, &UiRect::set_pivot)
        .property("position", &UiRect::position, &UiRect::set_position)
        .property("size", &UiRect::size, &UiRect::set_size);
    // Text and font size must go through their setters, which discard the cached layout; a direct
    // write to the text would leave line ranges made for the old string. Colour and alignment are
    // read at drawing time and need no new layout.
    registry.add<UiText>("UiText")
        .property("text", &UiText::text, &UiText::set_text)
        .property("fontSize", &UiText::font_size, &UiText::set_font_size)
        .property("color", &UiText::color, &UiText::set_color)
        .property("align", &UiText::align, &UiText::set_align,
                  EnumNames<TextAlign>{
                      {"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
    // The shade is left out because the pressed look sets it at run time.
    registry.add<UiImage>("UiImage")
        .property("sprite", &UiImage::sprite, &UiImage::set_sprite)
        .property("color", &UiImage::color, &UiImage::set_color)
        .property("preserveAspect", &UiImage::preserve_aspect, &UiImage::set_preserve_aspect);
    registry.add<Button>("Button").property("interactable", &Button::interactable, &Button::set_interactable);
    // Content sets the starting value; nothing is listening yet, so it does not notify.
    registry.add<Toggle>("Toggle")
        .property("isOn", &Toggle::is_on, &Toggle::set_is_on_without_notify)
        .property("interactable", &Toggle::interactable, &Toggle::set_interactable);
    // The members are written directly, so no code of the component runs when a value is set.
    registry.add<ClickAction>("ClickAction")
        .field("target", &ClickAction::target)
        .field("component", &ClickAction::component)
        .field("action", &ClickAction::action)
        .field("argument", &ClickAction::argument);
    registry.add<ClickSound>("ClickSound")
        .field("clip", &ClickSound::clip)
        .field("volume", &ClickSound::volume);
    registry.add<LocalizedText>("LocalizedText")
        .field("key", &LocalizedText::key)
        .field("language", &LocalizedText::language);
}

}  // namespace engine
