/*
 * These tests drive the language panel on the options screen that the fixture builds in code. A
 * test sets the stored language, calls Build and then OpenPanel, acts on a button or controller,
 * and compares the setting, the shown marks, the catalogue's language and the flag sprite. Build
 * has to come first because it fills the pointers that the other helpers use. The watcher records
 * settings events, so a test can tell a published change from a silent one.
 */
#include "menus/options/language_panel_controller.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "options_fixture.h"

namespace {

using options_test::FlagSprite;
using options_test::OptionsTest;
using tapland::LanguageButtonController;

// With the stored language reset, the English found afterwards must come from building or opening
// the screen, and filling it in counts as no change worth an event.
TEST_F(OptionsTest, OpeningOnAFreshInstallMarksEnglishWithoutPublishing) {
    GlobalSettings::CurrentLanguage.reset();
    Build();
    OpenPanel();
    EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::English);
    EXPECT_EQ(ShownMarks(), std::vector<LanguageEnum>{LanguageEnum::English});
    EXPECT_EQ(sim.engine().localization().current_language(), "English");
    EXPECT_EQ(image->sprite().name, "flag_english");
    EXPECT_TRUE(watcher.seen.empty());
    EXPECT_TRUE(panel->active_self());
}

TEST_F(OptionsTest, OpeningMarksTheStoredLanguageAndTheTextsFollowIt) {
    GlobalSettings::CurrentLanguage = LanguageEnum::Italian;
    Build();
    OpenPanel();
    EXPECT_EQ(ShownMarks(), std::vector<LanguageEnum>{LanguageEnum::Italian});
    EXPECT_EQ(sim.engine().localization().current_language(), "Italian");
    EXPECT_TRUE(watcher.seen.empty());
}

TEST_F(OptionsTest, TappingALanguageChoosesItPublishesOnceMarksOnlyItAndClosesThePanel) {
    // Each pass starts with no stored language and English texts, so the result of the previous
    // pass cannot satisfy the checks.
    for (LanguageEnum language : AllLanguages) {
        GlobalSettings::CurrentLanguage.reset();
        sim.engine().localization().set_current_language("English");
        // root is null only on the first pass. Later the old screen must go at once, or Build
        // would add a second one beside it.
        if (root) sim.engine().destroy_now(*root);
        Build();
        OpenPanel();
        watcher.seen.clear();

        // Build attaches no handler to the button, so the whole reaction comes from the code under
        // test.
        Button(language)->get_component<engine::Button>()->click();

        const std::string name(LanguageName(language));
        EXPECT_EQ(GlobalSettings::CurrentLanguage, language) << name;
        EXPECT_EQ(watcher.seen, std::vector<bool>{false}) << name;
        // ShownMarks reads each mark's own active flag, so it still works although the tap has
        // already hidden the panel.
        EXPECT_EQ(ShownMarks(), std::vector<LanguageEnum>{language}) << name;
        EXPECT_FALSE(panel->active_self()) << name;
        EXPECT_TRUE(manager->GameScrollPanel->active_self()) << name;
        EXPECT_EQ(image->sprite().name, FlagSprite(language)) << name;
        // Hindi is disabled in this catalogue: the spoken language changes, the texts stay.
        EXPECT_EQ(sim.engine().localization().current_language(),
                  language == LanguageEnum::Hindi ? "English" : name)
            << name;
    }
}

TEST_F(OptionsTest, ALanguageWithoutAButtonHasNoMarkAndShowsNone) {
    GlobalSettings::CurrentLanguage = LanguageEnum::Russian;
    Build({LanguageEnum::English, LanguageEnum::Polish, LanguageEnum::German});
    OpenPanel();
    // Marks has one entry per button, here three. Russian has none, so all three stay hidden and
    // the stored language is not replaced by one that has a button.
    EXPECT_EQ(PanelController().Marks().size(), 3u);
    EXPECT_EQ(ShownMarks(), std::vector<LanguageEnum>{});
    EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Russian);
}

TEST_F(OptionsTest, ChangeLanguageMatchesNamesAsTheButtonsAndSettingsWriteThem) {
    // One name goes through three lookups of different strictness. "ital" is enough to choose
    // Italian, but neither the catalogue nor the marks accept it; "GERMAN" also moves the
    // catalogue to German but lights no mark. An unknown name chooses English.
    struct Case {
        const char* name;
        LanguageEnum chosen;
        std::optional<LanguageEnum> marked;
        const char* texts;  // the catalogue's language afterwards, from Polish
    };
    const Case cases[] = {
        {"EnglishButton", LanguageEnum::English, LanguageEnum::English, "English"},
        {"Brazilian", LanguageEnum::Brazilian, LanguageEnum::Brazilian, "Brazilian"},
        {"ital", LanguageEnum::Italian, std::nullopt, "Polish"},  // no language is named "ital"
        {"", LanguageEnum::English, LanguageEnum::English, "Polish"},
        {"Klingon", LanguageEnum::English, std::nullopt, "Polish"},
        {"GERMAN", LanguageEnum::German, std::nullopt, "German"},  // marks compare with the case given
    };
    Build();
    OpenPanel();
    for (const Case& c : cases) {
        // Only the texts and the recorder are set back. The chosen language and the marks carry
        // over from the row before, so the empty name has to move the setting from Italian to
        // English.
        sim.engine().localization().set_current_language("Polish");
        watcher.seen.clear();
        // With both flags false the call publishes nothing and leaves the panel open, unlike a tap
        // on a button.
        PanelController().ChangeLanguage(c.name, false, false);
        EXPECT_EQ(GlobalSettings::CurrentLanguage, c.chosen) << c.name;
        std::vector<LanguageEnum> marked;
        if (c.marked) marked.push_back(*c.marked);
        EXPECT_EQ(ShownMarks(), marked) << c.name;
        EXPECT_EQ(sim.engine().localization().current_language(), c.texts) << c.name;
        EXPECT_TRUE(watcher.seen.empty()) << c.name;
        EXPECT_TRUE(panel->active_self()) << c.name;
    }
}

TEST_F(OptionsTest, TheFlagFollowsEverySettingsChangeAndAnExplicitLanguage) {
    GlobalSettings::CurrentLanguage.reset();
    Build();
    EXPECT_EQ(image->sprite().name, "flag_english");
    auto& flags = *image->object().get_component<LanguageButtonController>();

    flags.ChangeImage(LanguageEnum::Arabic);
    EXPECT_EQ(image->sprite().name, "flag_arabic");

    // The flag image follows the event whatever its FromSettings value, while the sound and music
    // switches follow only true.
    for (bool fromSettings : {true, false}) {
        GlobalSettings::CurrentLanguage = fromSettings ? LanguageEnum::Spanish : LanguageEnum::German;
        Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(fromSettings));
        EXPECT_EQ(image->sprite().name, fromSettings ? "flag_spanish" : "flag_german");
    }
    // The value 42 lies beyond the nine languages that have sprites. The flag is German at this
    // point, so falling back to English is a visible change.
    flags.ChangeImage(static_cast<LanguageEnum>(42));
    EXPECT_EQ(image->sprite().name, "flag_english");
}

}  // namespace
