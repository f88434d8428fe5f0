// The options screen as content builds it: the template under a menu canvas, tapped through.

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/content/content_library.h"
#include "engine/content/object_data.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/platform/localization.h"
#include "engine/platform/preference_store.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

#include "app/process_state.h"
#include "core/game_manager.h"
#include "core/global_settings.h"
#include "core/language_enum.h"
#include "core/preferences_codec.h"
#include "menus/options/options_walk_scene.h"

#include "support/simulation.h"

namespace {

// Path of the screen's root in the walk scene. At and Tap put it before their own paths, and a
// bare find on it tells whether the screen is showing.
constexpr const char* Screen = "Canvas/Options";

class OptionsScreenTest : public ::testing::Test {
protected:
    // This only registers the scene; Open loads it. In between, a test can still write preferences
    // for the first frame to pick up.
    OptionsScreenTest() { options_test::AddOptionsWalkScene(sim.engine(), "OptionsWalk"); }

    // Starts the scene (the settings load on its first frame) and opens the options as the gate does.
    void Open() {
        // The order matters: GameManager can be found only once the scene is loaded, and the first
        // frame has to load the settings before the options open. The last frame lets the newly
        // shown screen run before a test reads it.
        sim.load_scene("OptionsWalk");
        sim.advance_frames(1);
        sim.engine().find("GameManager")->get_component<tapland::GameManager>()->OpenOptions();
        sim.advance_frames(1);
    }
    // An active object of the screen.
    engine::SceneObject* At(const std::string& path) {
        // Objects that are inactive, or that sit under an inactive parent, come back as null. The
        // tests therefore compare with nullptr to check that a panel is hidden.
        return sim.engine().find(std::string(Screen) + "/" + path);
    }
    // The path must name a showing object with a UiText, since neither pointer is checked before
    // use.
    std::string Text(const std::string& path) { return At(path)->get_component<engine::UiText>()->text(); }
    void Tap(const std::string& path) { sim.tap_object(std::string(Screen) + "/" + path); }
    // Keys and values are both stored encrypted, so the key is encrypted for the lookup and the
    // value found is decrypted. The result is plain text, such as "False" for a switch that is
    // off.
    std::optional<std::string> Stored(std::string_view key) {
        return tapland::Cryptography::Decrypt(
            sim.engine().preferences().get(tapland::Cryptography::Encrypt(key)));
    }
    // Reads the whole log of the simulation each time, so a call at the end of a test also covers
    // everything before it.
    std::vector<std::string> Problems() const {
        std::vector<std::string> out;
        for (const engine::LogEntry& e : sim.log())
            if (e.level >= engine::LogLevel::Warning) out.push_back(e.message);
        return out;
    }

    // The OptionsScreen template, the texts and the flag sprites come from the game's content, so
    // it has to be loaded even for the test that opens no scene.
    tapland::testing::Simulation sim{{.load_content = true}};
};

// One long walk in which each step starts from the state the last one left: music goes off, Polish
// is chosen, the panel is reopened and closed, then the screen is left.
TEST_F(OptionsScreenTest, TappingThroughSwitchesMusicChoosesPolishAndCloses) {
    Open();
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    ASSERT_NE(sim.engine().find(Screen), nullptr);
    EXPECT_EQ(Text("GameScrollPanel/Title"), "Options");
    EXPECT_EQ(Text("GameScrollPanel/MusicToggle/Label"), "Music");
    EXPECT_TRUE(At("GameScrollPanel/MusicToggle/Box/Checkmark")->active_self());
    EXPECT_EQ(At("GameScrollPanel/LanguageButton/Flag")->get_component<engine::UiImage>()->sprite().name,
              "flag_english");

    // The check mark above showed music on, so one tap must turn it off. Sound is checked as well,
    // to show that the two switches are independent.
    Tap("GameScrollPanel/MusicToggle");
    EXPECT_FALSE(GlobalSettings::MusicOn);
    EXPECT_TRUE(GlobalSettings::SoundOn);
    EXPECT_EQ(Stored("GlobalSettings.MusicOn"), "False");
    EXPECT_EQ(At("GameScrollPanel/MusicToggle/Box/Checkmark"), nullptr) << "the check mark hides";

    Tap("GameScrollPanel/LanguageButton");
    ASSERT_NE(At("PanelLanguage"), nullptr);
    EXPECT_EQ(At("GameScrollPanel"), nullptr);
    // The panel is already active after the tap; this frame lets it run once before its marks are
    // read.
    sim.advance_frames(1);
    EXPECT_NE(At("PanelLanguage/EnglishButton/Mark"), nullptr);
    EXPECT_EQ(At("PanelLanguage/PolishButton/Mark"), nullptr);
    EXPECT_EQ(Text("PanelLanguage/PolishButton/Name"), "Polski");

    Tap("PanelLanguage/PolishButton");
    EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Polish);
    // The language is stored as its enum number in text form: Polish is 1, just as Italian is 8 in
    // the next test.
    EXPECT_EQ(Stored("GlobalSettings.CurrentLanguage"), "1");
    EXPECT_EQ(At("PanelLanguage"), nullptr);
    // The scene is not reloaded after the choice, so these lines show that texts and flag already
    // on screen follow the new language.
    EXPECT_EQ(Text("GameScrollPanel/Title"), "Ustawienia");
    EXPECT_EQ(Text("GameScrollPanel/MusicToggle/Label"), "Muzyka");
    EXPECT_EQ(Text("GameScrollPanel/BackButton/Label"), "Wstecz");
    EXPECT_EQ(At("GameScrollPanel/LanguageButton/Flag")->get_component<engine::UiImage>()->sprite().name,
              "flag_polish");

    // The panel's own back button closes it without a choice.
    Tap("GameScrollPanel/LanguageButton");
    Tap("PanelLanguage/BackButton");
    EXPECT_EQ(At("PanelLanguage"), nullptr);
    EXPECT_NE(At("GameScrollPanel"), nullptr);
    EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Polish);

    // Without this check, finding Main after the back tap would prove nothing, as it might have
    // been showing all along.
    ASSERT_EQ(sim.engine().find("Canvas/Main"), nullptr) << "the options cover the main panel";
    Tap("GameScrollPanel/BackButton");
    EXPECT_EQ(sim.engine().find(Screen), nullptr);
    EXPECT_NE(sim.engine().find("Canvas/Main"), nullptr) << "back shows the main panel again";
    EXPECT_FALSE(sim.trace_of("sound").empty()) << "the buttons click";
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(OptionsScreenTest, AStoredLanguageBecomesTheTextsLanguageAtStartUp) {
    // Must come before Open, because the settings are read on the scene's first frame. Key and
    // value are encrypted in the same form that Stored reads back.
    sim.engine().preferences().set(tapland::Cryptography::Encrypt("GlobalSettings.CurrentLanguage"),
                                   tapland::Cryptography::Encrypt("8"));
    Open();
    EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Italian);
    // The setting holds an enum value and the localization holds a name; both have to point to the
    // same language.
    EXPECT_EQ(sim.engine().localization().current_language(), "Italian");
    EXPECT_EQ(Text("GameScrollPanel/Title"), "Opzioni");
    EXPECT_EQ(At("GameScrollPanel/LanguageButton/Flag")->get_component<engine::UiImage>()->sprite().name,
              "flag_italian");
}

TEST_F(OptionsScreenTest, TheCatalogueCarriesEveryLanguageEveryMenuTextAndEveryFlag) {
    const engine::Localization& texts = sim.engine().localization();
    // Stops the test on a mismatch, since the loop indexes the catalogue's list by positions in
    // AllLanguages. The two lists must also agree in order, not just in length.
    ASSERT_EQ(texts.languages().size(), AllLanguages.size());
    for (std::size_t i = 0; i < AllLanguages.size(); ++i) {
        EXPECT_EQ(texts.languages()[i].name, LanguageName(AllLanguages[i]));
        EXPECT_TRUE(texts.languages()[i].enabled);
        EXPECT_NE(sim.engine().sprites().find("flag_" + LanguageSuffix(AllLanguages[i])), nullptr);
    }
    const char* const keys[] = {
        "menu.title",        "menu.play",
        "menu.more_games",   "menu.other_games",
        "gate.hint",         "options.title",
        "options.sounds",    "options.music",
        "options.language",  "options.choose_language",
        "common.back",       "common.yes",
        "common.no",         "common.ok",
        "common.cancel",     "rate.title",
        "rate.enjoy",        "rate.yes_text",
        "rate.rate",         "rate.no_text",
        "rate.reason_hard",  "rate.reason_boring",
        "rate.reason_other", "rate.sorry",
        "rate.write",        "quit.question",
        "quit.rate_hint",    "lock.confirm",
        "lock.lock",         "lock.unlocked",
        "lock.info",         "options.play_time",
    };
    // The Voices panel's own texts.
    const char* const voice_keys[] = {
        "voices.title",          "voices.hint",        "voices.speak",         "voices.allow",
        "voices.hold",           "voices.saved",       "voices.silent",        "voices.noise",
        "voices.too_short",      "voices.refused",     "voices.no_microphone", "voices.not_saved",
        "voices.deleted",        "voices.not_deleted", "voices.delete_all",    "voices.confirm_delete_all",
        "voices.delete_all_yes", "voices.all_deleted",
    };
    // The two lists hold 32 and 18 keys, so the catalogue must have exactly 50 texts. A text added
    // there without being listed here fails this line, which keeps the check below complete.
    EXPECT_EQ(texts.text_count(), std::size(keys) + std::size(voice_keys));
    // Every text is written out in every language, none left to the English fallback.
    std::ifstream file(tapland::content_directory() / "texts.json");
    // The raw file is read because a lookup through the localization would hide a gap behind the
    // fallback. A missing or malformed file makes parse throw, which fails the test.
    const nlohmann::json json = nlohmann::json::parse(file);
    std::vector<const char*> all(std::begin(keys), std::end(keys));
    all.insert(all.end(), std::begin(voice_keys), std::end(voice_keys));
    for (const char* key : all) {
        // Ends the test at a missing key, because indexing a const json object with an absent key
        // is undefined. The contains call below guards the language code in the same way.
        ASSERT_TRUE(json["texts"].contains(key)) << key;
        for (const engine::TextLanguage& language : texts.languages()) {
            const nlohmann::json& entry = json["texts"][key];
            EXPECT_TRUE(entry.contains(language.code) && !entry[language.code].get<std::string>().empty())
                << key << " in " << language.name;
        }
    }
}

}  // namespace
