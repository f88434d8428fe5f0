/*
 * Checks that a localized label writes the right text into the UiText beside it, and when it does
 * so. The fixture loads a two-language catalogue with a single text into the simulated engine; the
 * tests create labels, switch the current language and read the text back. A label shows either a
 * catalogue text chosen by key or the own name of a fixed language.
 */
#include "engine/ui/localized_text.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/platform/localization.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"

#include "support/simulation.h"

namespace {

class LocalizedTextTest : public ::testing::Test {
protected:
    LocalizedTextTest() {
        localization().load_json(nlohmann::json::parse(R"({
          "languages": [
            {"name": "English", "code": "en", "displayName": "English"},
            {"name": "Polish", "code": "pl", "displayName": "Polski"}
          ],
          "texts": {"options.music": {"en": "Music", "pl": "Muzyka"}}
        })"),
                                 "texts", sim.engine().log());
    }
    engine::Localization& localization() { return sim.engine().localization(); }

    // An object with a UiText and a LocalizedText set up before its hooks run.
    engine::UiText& label(const std::string& key, const std::string& language = {}) {
        engine::SceneObject& o = sim.make_object("Label");
        // Kept inactive while the fields are filled in, because the label looks up its text when
        // it is enabled and would otherwise do so with an empty key.
        o.set_active(false);
        auto& text = o.add_component<engine::UiText>();
        text.set_text("scene text");
        auto& localized = o.add_component<engine::LocalizedText>();
        localized.key = key;
        localized.language = language;
        o.set_active(true);
        return text;
    }

    tapland::testing::Simulation sim;
};

TEST_F(LocalizedTextTest, ShowsTheTextWhenEnabledAndFollowsEveryLanguageChange) {
    engine::UiText& text = label("options.music");
    EXPECT_EQ(text.text(), "Music");
    localization().set_current_language("Polish");
    EXPECT_EQ(text.text(), "Muzyka");
    localization().set_current_language("English");
    EXPECT_EQ(text.text(), "Music");
}

TEST_F(LocalizedTextTest, ADisabledTextCatchesUpWhenEnabledAgain) {
    engine::UiText& text = label("options.music");
    text.object().set_active(false);
    localization().set_current_language("Polish");
    // While inactive the label ignores the change and keeps its old text; enabling it looks the
    // text up afresh.
    EXPECT_EQ(text.text(), "Music");
    text.object().set_active(true);
    EXPECT_EQ(text.text(), "Muzyka");
}

TEST_F(LocalizedTextTest, ShowsTheKeyWhenTheCatalogueHasNoSuchText) {
    EXPECT_EQ(label("menu.unknown").text(), "menu.unknown");
}

TEST_F(LocalizedTextTest, ALanguageFieldShowsThatLanguagesOwnName) {
    // The name is matched without regard to case, so "polish" finds Polish. A language the
    // catalogue lacks is shown as it was written.
    engine::UiText& polish = label({}, "polish");
    engine::UiText& unknown = label({}, "Klingon");
    EXPECT_EQ(polish.text(), "Polski");
    EXPECT_EQ(unknown.text(), "Klingon");
    localization().set_current_language("Polish");
    EXPECT_EQ(polish.text(), "Polski");
}

TEST_F(LocalizedTextTest, ADestroyedTextIsNoLongerTold) {
    engine::UiText& text = label("options.music");
    // The text reference is dead after this call, so only the language change itself is checked.
    sim.engine().destroy_now(text.object());
    // Under the sanitizers, a listener left behind would touch freed memory here.
    EXPECT_TRUE(localization().set_current_language("Polish"));
}

}  // namespace
