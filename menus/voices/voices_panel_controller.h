#pragma once
// The Voices panel of the options: every talker of every world as its picture, grouped by world, and
// for the chosen one a record button (held, at most three seconds, with a level meter and a countdown
// ring), a play button and a delete button; a mark on each talker whose word has a recording in the
// language in use, and "delete all recordings" after a question.

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/subscription.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "menus/voices/talker_catalog.h"
#include "menus/voices/voice_take.h"

namespace engine {
class Button;
class LocalizedText;
class SceneObject;
class UiImage;
class UiRect;
}  // namespace engine

namespace tapland {

// Opened and closed like the language panel: it replaces the options content while open.
class VoicesPanelController : public engine::Component {
public:
    // Set in content.
    engine::Ref<engine::SceneObject> GameScrollPanel;
    std::vector<std::string> Worlds;  // the scenes, in the order shown
    std::vector<engine::SpriteRef> WorldPictures;
    engine::Ref<engine::SceneObject> Grid;  // where the worlds' rows go
    std::string CardTemplate = "Voices/TalkerCard";
    engine::Ref<engine::UiImage> SelectedPicture;
    engine::Ref<engine::SceneObject> SelectedMark;
    engine::Ref<engine::Button> RecordButton;
    engine::Ref<engine::Button> PlayButton;
    engine::Ref<engine::Button> DeleteButton;
    engine::Ref<engine::SceneObject> Ring;  // the countdown's dots are made in it
    engine::SpriteRef RingDot;
    engine::Ref<engine::SceneObject> Meter;
    engine::Ref<engine::UiRect> MeterFill;
    engine::Ref<engine::LocalizedText> Message;
    engine::Ref<engine::SceneObject> ConfirmDeleteAll;

    static constexpr int RingDots = 24;

    void Show();
    void Hide();
    // The chosen talker's word as the bubbles say it now: the recording, or the generated word.
    void Play();
    void Delete();
    void AskDeleteAll();
    void DeleteAll();
    void CancelDeleteAll();
    void Select(int index);

    // Every talker in panel order, and the chosen one's index.
    const std::vector<Talker>& Talkers() const { return _talkers; }
    int Selected() const { return _selected; }
    const VoiceTake& Take() const { return _take; }
    // The key of the message shown ("voices.saved").
    const std::string& MessageKey() const { return _messageKey; }

protected:
    void on_first_frame() override;
    void on_enabled() override;
    void on_disabled() override;
    void on_frame() override;

private:
    void Build();
    void FinishTake();
    void ShowMessage(const std::string& key);
    void RefreshMarks();
    void ShowProgress();

    struct Card {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::UiImage> background;
        engine::Ref<engine::SceneObject> mark;
        engine::Subscription click;
    };
    bool _built = false;
    std::vector<Talker> _talkers;
    std::vector<Card> _cards;
    int _selected = -1;
    VoiceTake _take;
    bool _holding = false;  // the record button is held for the take on hand
    std::vector<engine::Ref<engine::SceneObject>> _dots;
    int _dotsShown = -1;
    std::string _messageKey;
};

}  // namespace tapland
