/*
 * Builds the panel once from the scenes' talkers, then runs one take at a time for the chosen
 * talker. on_frame polls the record button, drives the VoiceTake and passes a finished one to
 * FinishTake, which processes the sound and saves it under the word and language. _talkers and
 * _cards are filled together and share their indices; _selected is -1 or an index into both.
 * Select does nothing unless the take is idle, so the word cannot change between press and save.
 */
#include "menus/voices/voices_panel_controller.h"

#include <cmath>
#include <numbers>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/content/content_host.h"
#include "engine/content/content_library.h"
#include "engine/graphics/graphics_host.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

#include "core/global_settings.h"
#include "core/language_enum.h"
#include "menus/voices/microphone.h"

#include "kit/talk/localized_sounds.h"
#include "kit/talk/voice_processing.h"
#include "kit/talk/voice_recordings.h"

namespace tapland {

namespace {

const engine::Color CardColor{1, 1, 1, 1};
const engine::Color ChosenColor{1.0f, 0.82f, 0.4f, 1};
const engine::Color BandColor{0.96f, 0.91f, 0.8f, 1};
const engine::Color OtherBandColor{0.99f, 0.95f, 0.87f, 1};
const engine::Color TileColor{0.6f, 0.82f, 0.93f, 1};
// A button that has nothing to do shows it.
constexpr float IdleShade = 0.55f;

// With no current language set, recordings are looked up and saved under "english".
std::string SuffixInUse() {
    return GlobalSettings::CurrentLanguage ? LanguageSuffix(*GlobalSettings::CurrentLanguage) : "english";
}

// The cells of a world's row: its picture, then up to this many talkers.
constexpr float PictureShare = 0.1f;
constexpr int CardsPerRow = 9;

}  // namespace

void VoicesPanelController::on_first_frame() { Build(); }

void VoicesPanelController::on_enabled() {
    // Before Build there are no cards to mark, and Build marks them itself through Select. On a
    // later opening the language or the recordings may have changed, so the marks are read again.
    if (_built) RefreshMarks();
}

void VoicesPanelController::on_disabled() {
    // Closing the options, or the back key, ends a take without keeping it.
    _take.Cancel();
    _holding = false;
    // Empties the meter and the ring at once, without waiting for another frame.
    ShowProgress();
}

void VoicesPanelController::Show() {
    object().set_active(true);
    if (engine::SceneObject* content = GameScrollPanel.get()) content->set_active(false);
    // A question left open when the panel was closed would otherwise still be there, and it blocks
    // recording.
    if (engine::SceneObject* confirm = ConfirmDeleteAll.get()) confirm->set_active(false);
    ShowMessage("voices.hint");
}

void VoicesPanelController::Hide() {
    object().set_active(false);
    if (engine::SceneObject* content = GameScrollPanel.get()) content->set_active(true);
}

void VoicesPanelController::Build() {
    // A second run would add every row again and append the same talkers under new indices.
    if (_built) return;
    _built = true;
    std::vector<TalkerWorld> worlds =
        FindTalkers(engine::content_host(*this).content(), engine::graphics_host(*this).sprites(), Worlds);
    engine::SceneObject* grid = Grid.get();
    const int rows = static_cast<int>(worlds.size());
    for (int r = 0; r < rows; ++r) {
        const TalkerWorld& world = worlds[static_cast<std::size_t>(r)];
        // A world without talkers is skipped, but r still counts it: its band stays blank and the
        // later worlds keep their place and their entry in WorldPictures.
        if (world.talkers.empty()) {
            host().log().warning("Voices: the world " + world.scene + " has no talkers");
            continue;
        }
        if (!grid) continue;
        engine::SceneObject& row = grid->create_child(world.scene);
        auto& rect = row.add_component<engine::UiRect>();
        // Rows fill the grid from the top down. With four worlds, row 1 spans from 0.75 down to
        // 0.5 of the grid's height.
        const float top = 1.0f - static_cast<float>(r) / static_cast<float>(rows);
        const float bottom = 1.0f - static_cast<float>(r + 1) / static_cast<float>(rows);
        rect.set_anchor_min({0, bottom});
        rect.set_anchor_max({1, top});
        rect.set_size({0, -4});
        // Each world is a band of its own, led by its picture on a tile, so a world reads at a glance.
        row.add_component<engine::UiImage>().set_color(r % 2 == 0 ? BandColor : OtherBandColor);
        engine::SceneObject& tile = row.create_child("World");
        auto& tile_rect = tile.add_component<engine::UiRect>();
        tile_rect.set_anchor_min({0.005f, 0.06f});
        tile_rect.set_anchor_max({PictureShare - 0.012f, 0.94f});
        tile_rect.set_size({0, 0});
        auto& tile_image = tile.add_component<engine::UiImage>();
        tile_image.set_sprite({"button_panel"});
        tile_image.set_color(TileColor);
        engine::SceneObject& picture = tile.create_child("Picture");
        auto& picture_rect = picture.add_component<engine::UiRect>();
        picture_rect.set_anchor_min({0.12f, 0.12f});
        picture_rect.set_anchor_max({0.88f, 0.88f});
        picture_rect.set_size({0, 0});
        auto& picture_image = picture.add_component<engine::UiImage>();
        picture_image.set_preserve_aspect(true);
        // The list of pictures may be shorter than the list of worlds; a row beyond its end gets
        // no sprite.
        if (static_cast<std::size_t>(r) < WorldPictures.size())
            picture_image.set_sprite(WorldPictures[static_cast<std::size_t>(r)]);
        // The picture takes 0.1 of the width and nine cards share the other 0.9, so each is 0.1
        // wide: column 0 starts at 0.1 and column 8 ends at 1.
        const float share = (1.0f - PictureShare) / CardsPerRow;
        for (std::size_t t = 0; t < world.talkers.size(); ++t) {
            const Talker& talker = world.talkers[t];
            // The index counts across all worlds, not within the row, because Select and _cards
            // use it that way.
            const int index = static_cast<int>(_talkers.size());
            _talkers.push_back(talker);
            engine::SceneObject& card =
                engine::content_host(*this).instantiate(CardTemplate, {}, {}, &row.transform());
            // Named as the talker's own object, so each card can be found by it.
            const std::string& path = talker.object;
            // "farm/cow" becomes "cow"; a path without a slash is used whole.
            card.set_name(path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1));
            const int column = static_cast<int>(t) % CardsPerRow;
            if (auto* card_rect = card.get_component<engine::UiRect>()) {
                const float left = PictureShare + share * static_cast<float>(column);
                card_rect->set_anchor_min({left, 0.05f});
                card_rect->set_anchor_max({left + share, 0.95f});
                card_rect->set_size({-8, 0});
            }
            Card c;
            c.object = &card;
            c.background = card.get_component<engine::UiImage>();
            if (engine::Transform* p = card.transform().find("Picture"))
                if (auto* image = p->object().get_component<engine::UiImage>())
                    image->set_sprite({talker.sprite});
            // A card without this child keeps an empty mark, which RefreshMarks passes over.
            if (engine::Transform* m = card.transform().find("Mark")) c.mark = &m->object();
            // The listener holds a Ref and checks it, so a click that comes after the panel is
            // gone does nothing. The index is captured by value, as the loop moves on.
            if (auto* button = card.get_component<engine::Button>())
                c.click =
                    button->add_click_listener([self = engine::Ref<VoicesPanelController>(this), index] {
                        if (VoicesPanelController* panel = self.get()) panel->Select(index);
                    });
            _cards.push_back(std::move(c));
        }
    }
    if (engine::SceneObject* ring = Ring.get()) {
        for (int k = 0; k < RingDots; ++k) {
            engine::SceneObject& dot = ring->create_child("Dot" + std::to_string(k));
            auto& rect = dot.add_component<engine::UiRect>();
            // Clockwise from the top, so the dots that go out first are the ones just past noon.
            const double angle = std::numbers::pi / 2 - 2 * std::numbers::pi * k / RingDots;
            // The dots lie on a circle that touches the edges of the ring's rect. Dot 0 is at the
            // top (0.5, 1), and dot 6 of 24 has angle 0 and lies at the right edge (1, 0.5).
            const engine::Vec2 at{0.5f + 0.5f * static_cast<float>(std::cos(angle)),
                                  0.5f + 0.5f * static_cast<float>(std::sin(angle))};
            rect.set_anchor_min(at);
            rect.set_anchor_max(at);
            rect.set_size({15, 15});
            auto& image = dot.add_component<engine::UiImage>();
            image.set_sprite(RingDot);
            image.set_color({0.89f, 0.34f, 0.18f, 1});
            _dots.emplace_back(&dot);
        }
    }
    // Besides choosing the first talker, this gives the cards their colours and sets the marks and
    // the delete button. With no talkers, -1 leaves the panel with nothing chosen.
    Select(_talkers.empty() ? -1 : 0);
    ShowProgress();
    // Show may have set a message already, and that one is kept.
    if (_messageKey.empty()) ShowMessage("voices.hint");
}

void VoicesPanelController::Select(int index) {
    // FinishTake reads the word through _selected, so a change during a take would save the sound
    // under another word.
    if (_take.phase() != VoiceTake::Phase::Idle) return;
    // An index out of range clears the choice instead of being kept, so later code needs to test
    // only for a negative value.
    _selected = index >= 0 && index < static_cast<int>(_talkers.size()) ? index : -1;
    for (std::size_t i = 0; i < _cards.size(); ++i)
        if (engine::UiImage* background = _cards[i].background.get())
            background->set_color(static_cast<int>(i) == _selected ? ChosenColor : CardColor);
    if (engine::UiImage* picture = SelectedPicture.get())
        picture->set_sprite(_selected >= 0
                                ? engine::SpriteRef{_talkers[static_cast<std::size_t>(_selected)].sprite}
                                : engine::SpriteRef{});
    RefreshMarks();
}

void VoicesPanelController::RefreshMarks() {
    VoiceRecordings* store = VoiceRecordings::Current();
    const std::string suffix = SuffixInUse();
    // Marks go by word, not by talker: two creatures that say the same word are marked together.
    // Without a store every mark is off.
    for (std::size_t i = 0; i < _cards.size(); ++i)
        if (engine::SceneObject* mark = _cards[i].mark.get())
            mark->set_active(store && store->Has(_talkers[i].word, suffix));
    const bool recorded =
        store && _selected >= 0 && store->Has(_talkers[static_cast<std::size_t>(_selected)].word, suffix);
    if (engine::SceneObject* mark = SelectedMark.get()) mark->set_active(recorded);
    if (engine::Button* button = DeleteButton.get()) {
        button->set_interactable(recorded);
        if (auto* image = button->object().get_component<engine::UiImage>())
            image->set_shade(recorded ? 1 : IdleShade);
    }
}

void VoicesPanelController::on_frame() {
    engine::Button* record = RecordButton.get();
    const bool pressed = record && record->pressed();
    // True while the "delete all" question is open; no take starts behind it.
    const bool asking = ConfirmDeleteAll.get() && ConfirmDeleteAll->active_self();
    // _holding lets one press start one take. When a take ends at its longest with the finger
    // still down, the phase is Idle again but _holding is still true, so nothing starts until the
    // button is released.
    if (pressed && !_holding && _take.phase() == VoiceTake::Phase::Idle && _selected >= 0 && !asking) {
        const std::shared_ptr<engine::AudioCapture> microphone = Microphone::Shared();
        // Set even when there is no microphone, so the message is shown once a press and not on
        // each frame.
        _holding = true;
        if (!microphone) {
            ShowMessage("voices.no_microphone");
        } else {
            _take.Begin(microphone);
            // Begin may already have gone past Asking. If it failed, the message set here is
            // replaced further down in this same call.
            ShowMessage(_take.phase() == VoiceTake::Phase::Asking ? "voices.allow" : "voices.speak");
        }
    }
    if (!pressed) _holding = false;
    if (_take.phase() == VoiceTake::Phase::Asking || _take.phase() == VoiceTake::Phase::Recording) {
        const bool was_asking = _take.phase() == VoiceTake::Phase::Asking;
        // Update comes before End so that a take which has just gone live is treated as a
        // recording and kept on release, not dropped as one still asking.
        _take.Update();
        if (was_asking && _take.phase() == VoiceTake::Phase::Recording) ShowMessage("voices.speak");
        if (!_holding) {
            // Read before End, which turns a take that is still asking into Idle and so hides the
            // difference.
            const bool still_asking = _take.phase() == VoiceTake::Phase::Asking;
            _take.End();
            if (still_asking) ShowMessage("voices.hold");
        }
    }
    // A take finishes either in Update at its limit or in End on release; both are handled here
    // within the same frame.
    if (_take.phase() == VoiceTake::Phase::Finished) FinishTake();
    if (_take.phase() == VoiceTake::Phase::Failed) {
        const bool refused = _take.failure() == engine::AudioCapture::State::Refused;
        if (engine::AudioCapture* microphone = Microphone::Current())
            host().log().warning("Voices: no recording (" + microphone->problem() + ")");
        ShowMessage(refused ? "voices.refused" : "voices.no_microphone");
        // Takes the phase from Failed back to Idle, without which no later press could start a
        // take.
        _take.Cancel();
    }
    ShowProgress();
}

void VoicesPanelController::ShowProgress() {
    const bool recording = _take.phase() == VoiceTake::Phase::Recording;
    // The meter, its fill and the dots are touched only when their state differs, as this runs on
    // each frame.
    if (engine::SceneObject* meter = Meter.get(); meter && meter->active_self() != recording)
        meter->set_active(recording);
    if (engine::UiRect* fill = MeterFill.get()) {
        const float level = recording ? _take.Level() : 0.0f;
        if (fill->anchor_max().x != level) fill->set_anchor_max({level, 1});
    }
    // Rounds up, so a dot stays lit until its share of time is used: 0.51 left gives 12.24 and
    // lights 13. The small subtraction keeps a rounding error from lighting one more, so 12.00001
    // still gives 12.
    const int shown = recording ? static_cast<int>(std::ceil(_take.TimeLeft() * RingDots - 1e-4f)) : 0;
    if (shown == _dotsShown) return;
    _dotsShown = shown;
    // The dots with the highest numbers go out first, and dot 0 is the last one lit.
    for (int k = 0; k < static_cast<int>(_dots.size()); ++k)
        if (engine::SceneObject* dot = _dots[static_cast<std::size_t>(k)].get()) dot->set_active(k < shown);
}

void VoicesPanelController::FinishTake() {
    // This refers to the take's own buffer, so Cancel, which empties it, must come after the last
    // use.
    const engine::MonoSound& sound = _take.Sound();
    VoiceRecordings* store = VoiceRecordings::Current();
    const std::string suffix = SuffixInUse();
    // A take starts only with a talker chosen, and Select is locked until it ends, so the index is
    // valid here.
    const std::string& word = _talkers[static_cast<std::size_t>(_selected)].word;
    const double target = store ? store->TargetLoudnessDb(suffix) : FallbackLoudnessDb;
    const ProcessedVoice processed = ProcessVoice(sound, target);
    host().log().info("Voices: a take of " + std::to_string(sound.seconds()) + " s for " + word + "_" +
                      suffix + ", " + std::to_string(processed.sound_seconds) +
                      " s of it above the noise, levelled to " + std::to_string(target) + " dB");
    switch (processed.verdict) {
        // Only this verdict writes to the store. After the others an earlier recording of the word
        // stays as it was.
        case VoiceVerdict::Kept:
            if (store && store->Save(word, suffix, processed.sound)) {
                ShowMessage("voices.saved");
            } else {
                ShowMessage("voices.not_saved");
            }
            break;
        case VoiceVerdict::Silent:
            ShowMessage("voices.silent");
            break;
        case VoiceVerdict::OnlyNoise:
            ShowMessage("voices.noise");
            break;
        case VoiceVerdict::TooShort:
            ShowMessage("voices.too_short");
            break;
    }
    _take.Cancel();
    RefreshMarks();
}

void VoicesPanelController::Play() {
    // A word played during a take could be picked up by the microphone.
    if (_selected < 0 || _take.phase() != VoiceTake::Phase::Idle) return;
    // Exactly what the talkers' bubbles say now.
    LocalizedSounds word;
    word.AudioFileName = _talkers[static_cast<std::size_t>(_selected)].word;
    const engine::AudioClip* clip = word.Get();
    if (!clip) {
        host().log().warning("Voices: no word " + word.Path() + " to play");
        return;
    }
    if (auto* source = object().get_component<engine::AudioSource>()) source->play_one_shot(*clip);
}

void VoicesPanelController::Delete() {
    VoiceRecordings* store = VoiceRecordings::Current();
    if (!store || _selected < 0 || _take.phase() != VoiceTake::Phase::Idle) return;
    const std::string& word = _talkers[static_cast<std::size_t>(_selected)].word;
    // With nothing recorded there is nothing to report, so the failure message is left for a
    // removal that did not succeed.
    if (!store->Has(word, SuffixInUse())) return;
    ShowMessage(store->Remove(word, SuffixInUse()) ? "voices.deleted" : "voices.not_deleted");
    RefreshMarks();
}

void VoicesPanelController::AskDeleteAll() {
    if (_take.phase() != VoiceTake::Phase::Idle) return;
    if (engine::SceneObject* confirm = ConfirmDeleteAll.get()) confirm->set_active(true);
}

void VoicesPanelController::DeleteAll() {
    if (engine::SceneObject* confirm = ConfirmDeleteAll.get()) confirm->set_active(false);
    VoiceRecordings* store = VoiceRecordings::Current();
    if (!store) return;
    // Counted before the removal, to tell a full one from a partial one: 5 of 5 is reported as all
    // deleted, 4 of 5 as not deleted. An empty store gives 0 of 0 and counts as done.
    const int had = store->Count();
    const int removed = store->RemoveAll();
    ShowMessage(removed == had ? "voices.all_deleted" : "voices.not_deleted");
    // Needed after a partial removal too, as some marks must then stay.
    RefreshMarks();
}

void VoicesPanelController::CancelDeleteAll() {
    if (engine::SceneObject* confirm = ConfirmDeleteAll.get()) confirm->set_active(false);
}

void VoicesPanelController::ShowMessage(const std::string& key) {
    // Kept even when no text is attached, so MessageKey() still tells which message is current.
    _messageKey = key;
    if (engine::LocalizedText* text = Message.get()) {
        text->key = key;
        text->refresh();
    }
}

}  // namespace tapland
