// The program as a person uses it: the walk from the splash to a game scene and out again, the lock,
// and what a run leaves in the data folder for the next one.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "headless_fixture.h"

namespace {

using app_test::HeadlessRun;
using app_test::run_tapland;
using Lines = std::vector<nlohmann::json>;
namespace fs = std::filesystem;

std::vector<std::string> activated_scenes(const Lines& lines) {
    std::vector<std::string> names;
    for (const auto& j : lines)
        if (j["kind"] == "scene" && j["phase"] == "activated") names.push_back(j["name"]);
    return names;
}

bool has_log(const Lines& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const nlohmann::json& j) {
        return j["kind"] == "log" && j["text"].get<std::string>().find(text) != std::string::npos;
    });
}

// The last value each preference was written with in the run.
std::string pref(const Lines& lines, const std::string& key) {
    std::string value;
    for (const auto& j : lines)
        if (j["kind"] == "pref" && j["key"] == key) value = j["value"];
    return value;
}

class AppWalk : public HeadlessRun {
protected:
    Lines run(const std::string& args, const std::string& script, const std::string& name) {
        fs::path input = write(name + ".txt", script);
        fs::path trace = dir_ / (name + ".jsonl");
        std::string err;
        EXPECT_EQ(
            run_tapland("--headless " + args + " --input " + input.string() + " --trace " + trace.string(),
                        &err),
            0)
            << err;
        return trace_lines(trace);
    }
};

TEST_F(AppWalk, FromTheSplashIntoTheFarmAndBackOutToTheQuitScreen) {
    const Lines lines = run("--seconds 9",
                            "3.5 tap-object PlayButton\n"
                            "4.5 tap-object PlayGameScene6\n"
                            "6 back\n"
                            "7 back\n"
                            "8 back\n",
                            "walk");
    EXPECT_EQ(activated_scenes(lines), (std::vector<std::string>{"Splash", "Menu", "SceneSelector",
                                                                 "GameScene6", "SceneSelector", "Menu"}));
    const auto quit = std::find_if(lines.begin(), lines.end(), [](const nlohmann::json& j) {
        return j["kind"] == "event" && j["type"] == "ScreenBeingChanged" &&
               j.value("NewScreenName", "") == "QuitPanel";
    });
    EXPECT_NE(quit, lines.end()) << "back in the menu opens the quit screen";
}

// The rating decisions of a family's third run: over three minutes in the farm, then back three times.
// `start` is when the menu is up: the splash hands over to it by itself.
std::string rating_walk(double start) {
    auto at = [&](double t) { return std::to_string(start + t) + " "; };
    std::string script = at(0.5) + "tap-object PlayButton\n" + at(1.5) + "tap-object PlayGameScene6\n" +
                         at(195) + "back\n" + at(196) + "back\n" + at(197) + "back\n";
    // The gate's right answer is one of four: each wrong one closes the gate, so try them in turn.
    for (int answer = 1; answer <= 4; ++answer)
        script += at(197.5 + answer) + "tap-object Canvas/Quit/Panel/RateElement/RateButton\n" +
                  at(197.8 + answer) + "tap-object Answer" + std::to_string(answer) + "\n";
    return script;
}

std::vector<std::string> rating_events(const Lines& lines) {
    std::vector<std::string> names;
    for (const auto& j : lines) {
        if (j["kind"] != "analytics") continue;
        const std::string name = j["name"];
        if (name.starts_with("RateUsOnQuit_") || name.starts_with("InAppReviewOnQuit_"))
            names.push_back(name);
    }
    return names;
}

TEST_F(AppWalk, TheRatingWalkDecidesAlikeWhetherTheRunStartsOnTheSplashOrInTheMenu) {
    struct Start {
        const char* scene;
        double menu_up;
    };
    std::vector<std::vector<std::string>> decided;
    for (const Start& start : {Start{"Splash", 3.0}, Start{"Menu", 0.0}}) {
        SCOPED_TRACE(start.scene);
        const fs::path data = dir_ / start.scene;
        fs::create_directories(data);
        // Two runs before this one.
        std::ofstream(data / "preferences.json") << R"({"R2xvYmFsU2V0dGluZ3MuUnVuQ250VmFsdWU=": "Mg=="})";
        const Lines lines = run(std::string("--scene ") + start.scene + " --fps 10 --seconds " +
                                    std::to_string(start.menu_up + 203) + " --data-dir " + data.string(),
                                rating_walk(start.menu_up), start.scene);
        EXPECT_EQ(pref(lines, "GlobalSettings.RunCntValue"), "3");
        decided.push_back(rating_events(lines));
    }
    const std::vector<std::string> expected = {"InAppReviewOnQuit_Hidden_C1S0T1R0", "RateUsOnQuit_Shown",
                                               "RateUsOnQuit_Clicked"};
    EXPECT_EQ(decided[0], expected) << "started on the splash";
    EXPECT_EQ(decided[1], expected) << "started in the menu";
}

TEST_F(AppWalk, WithTheLockOnBackStaysInTheGameSceneAndShowsTheLock) {
    // The knob rests at (158, 655) and its target is at (316, 655) on the 1280x720 screen.
    const Lines lines = run("--scene GameScene1 --seconds 5 --lock-task ok",
                            "0.5 swipe 158 655 370 655 0.3\n"
                            "1.2 tap-object Confirm\n"
                            "2 back\n"
                            "3 back\n",
                            "lock");
    EXPECT_EQ(activated_scenes(lines), std::vector<std::string>{"GameScene1"});
    const bool shook = std::any_of(lines.begin(), lines.end(), [](const nlohmann::json& j) {
        return j["kind"] == "anim" && j.value("state", "") == "Shake";
    });
    EXPECT_TRUE(shook) << "the lock shows itself instead";
}

TEST_F(AppWalk, TheRunCounterAndARemoteRuleCarryOverToTheNextRun) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    std::ofstream(data / "remote-config.json") << R"({"InterstitialShowAdOnSceneSelector": "True"})";
    // Into a game scene and back to the selector, where the rule asks for an interstitial.
    const std::string walk = "0.5 tap-object PlayGameScene1\n2 back\n";
    const std::string args = "--scene SceneSelector --seconds 4 --data-dir " + data.string();

    const Lines first = run(args, walk, "first");
    EXPECT_EQ(pref(first, "GlobalSettings.RunCntValue"), "1");
    EXPECT_EQ(pref(first, "GlobalSettings.InterstitialShowAdOnSceneSelector"), "True");
    EXPECT_TRUE(has_log(first, "HandleAdOpened event received"));

    fs::remove(data / "remote-config.json");
    const Lines second = run(args, walk, "second");
    EXPECT_EQ(pref(second, "GlobalSettings.RunCntValue"), "2");
    EXPECT_TRUE(has_log(second, "HandleAdOpened event received")) << "the saved rule is still in force";

    const Lines fresh =
        run("--scene SceneSelector --seconds 4 --data-dir " + (dir_ / "other").string(), walk, "fresh");
    EXPECT_EQ(pref(fresh, "GlobalSettings.RunCntValue"), "1");
    EXPECT_FALSE(has_log(fresh, "HandleAdOpened event received")) << "without the rule there is none";
}

bool has(const Lines& lines, const nlohmann::json& fields) {
    return std::any_of(lines.begin(), lines.end(), [&](const nlohmann::json& j) {
        for (const auto& [k, v] : fields.items())
            if (!j.contains(k) || j[k] != v) return false;
        return true;
    });
}

TEST_F(AppWalk, SoundMusicAndLanguageChosenInTheOptionsAreThereAfterARestart) {
    const std::string data = "--data-dir " + (dir_ / "data").string();
    // The gate's right answer is one of four: each wrong one closes the gate, so try them in turn;
    // once the options are open the main panel and the gate are gone and the later taps find nothing.
    std::string script;
    double t = 0.5;
    for (int answer = 1; answer <= 4; ++answer, t += 0.6)
        script += std::to_string(t) + " tap-object Canvas/Main/OptionsButton\n" + std::to_string(t + 0.3) +
                  " tap-object Answer" + std::to_string(answer) + "\n";
    script +=
        "3.0 tap-object Canvas/Options/GameScrollPanel/SoundsToggle\n"
        "3.3 tap-object Canvas/Options/GameScrollPanel/MusicToggle\n"
        "3.6 tap-object Canvas/Options/GameScrollPanel/LanguageButton\n"
        "4.0 tap-object RussianButton\n";
    const Lines first = run("--scene Menu --seconds 4.5 " + data, script, "choose");
    EXPECT_EQ(pref(first, "GlobalSettings.SoundOn"), "False");
    EXPECT_EQ(pref(first, "GlobalSettings.MusicOn"), "False");
    EXPECT_EQ(pref(first, "GlobalSettings.CurrentLanguage"), "2");

    // The next run starts silent and speaks Russian.
    const Lines second = run("--scene GameScene6 --seconds 3 " + data,
                             "1 tap-object cow\n2.2 tap-object cow/talkBubble\n", "again");
    EXPECT_TRUE(has(second, {{"kind", "audio"}, {"paused", true}}));
    EXPECT_TRUE(has(second, {{"kind", "audio"}, {"source", "Music"}, {"muted", true}}));
    EXPECT_TRUE(has(second, {{"kind", "sound"}, {"clip", "Talks/cow_russian"}}));
    EXPECT_EQ(pref(second, "GlobalSettings.SoundOn"), "") << "loading writes nothing back";
}

}  // namespace
