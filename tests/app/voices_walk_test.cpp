// The real program, headless, with a WAV file as the microphone: a word recorded in the Voices panel
// behind the gate is what the farm's cow says after a restart, in its language only, and a damaged
// recording leaves the generated word.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "headless_fixture.h"
#include "kit/talk/voice_sounds.h"

namespace {

using app_test::run_tapland;
using Lines = std::vector<nlohmann::json>;
namespace fs = std::filesystem;

class VoicesWalk : public app_test::HeadlessRun {
protected:
    // Plays one complete run of the program and returns its trace. The data folder is the same for
    // each call within a test, so a second call acts as a restart that finds what the first one
    // saved. The script and trace files are named after the run, so each run in a test needs its
    // own name. The exit code is checked with EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    Lines run(const std::string& args, const std::string& script, const std::string& name,
              std::string* out = nullptr) {
        fs::path input = write(name + ".txt", script);
        fs::path trace = dir_ / (name + ".jsonl");
        std::string err;
        EXPECT_EQ(run_tapland("--headless --data-dir " + (dir_ / "data").string() + " " + args + " --input " +
                                  input.string() + " --trace " + trace.string(),
                              &err, out),
                  0)
            << err;
        return trace_lines(trace);
    }
    // Clip names in the order the trace lists them, repeats included.
    static std::vector<std::string> sounds(const Lines& lines) {
        std::vector<std::string> clips;
        for (const auto& j : lines)
            if (j["kind"] == "sound") clips.push_back(j["clip"]);
        return clips;
    }
    static bool logged(const Lines& lines, const std::string& text) {
        // Matches part of a log text. The kind is tested first, so the text is read from log lines
        // only.
        return std::any_of(lines.begin(), lines.end(), [&](const nlohmann::json& j) {
            return j["kind"] == "log" && j["text"].get<std::string>().find(text) != std::string::npos;
        });
    }
    // Taps the cow of the farm and then its bubble: the clips it said.
    std::vector<std::string> cow_says(const std::string& args, const std::string& name) {
        std::vector<std::string> said;
        // Other sounds of the scene are dropped by keeping only clips with "cow" in the name. The
        // run lasts 3 seconds, which leaves 0.8 after the tap on the bubble.
        for (const std::string& clip : sounds(run("--scene GameScene6 --seconds 3 " + args,
                                                  "1 tap-object cow\n2.2 tap-object cow/talkBubble\n", name)))
            if (clip.find("cow") != std::string::npos) said.push_back(clip);
        return said;
    }
};

TEST_F(VoicesWalk, AWordRecordedInThePanelIsWhatTheCowSaysAfterARestart) {
    const fs::path microphone = dir_ / "microphone.wav";
    voice_test::WriteFile(microphone, engine::encode_wav(voice_test::Word(0.3, 0.7, 2.0, 0.05f)));
    // Through the gate (each wrong answer closes it, so try them in turn), into the Voices panel, the cow.
    std::string script;
    // Each try takes 0.6 seconds: the gate is opened at 0.5, 1.1, 1.7 and 2.3, and an answer is
    // tapped 0.3 later. The last answer falls at 2.6, before the Voices button is tapped at 3.0.
    double t = 0.5;
    for (int answer = 1; answer <= 4; ++answer, t += 0.6)
        script += std::to_string(t) + " tap-object Canvas/Main/OptionsButton\n" + std::to_string(t + 0.3) +
                  " tap-object Answer" + std::to_string(answer) + "\n";
    script +=
        "3.0 tap-object Canvas/Options/GameScrollPanel/VoicesButton\n"
        "3.3 tap-object Canvas/Options/PanelVoices/Grid/GameScene6/cow\n";
    std::string listing;
    // A first run only finds out where the record button is. It ends at 3.5, after the cow was
    // picked at 3.3, so the panel is open. The recording run replays the same script and then
    // presses at that point.
    run("--scene Menu --seconds 3.5 --list-objects", script, "where", &listing);
    std::vector<double> record;
    std::istringstream objects(listing);
    for (std::string line; std::getline(objects, line);) {
        nlohmann::json o = nlohmann::json::parse(line);
        if (o["path"] == "Canvas/Options/PanelVoices/Side/Record")
            record = o["screen"].get<std::vector<double>>();
    }
    // Also guards the indexing below: the vector stays empty if the button was not listed.
    ASSERT_EQ(record.size(), 2u) << "the record button is on screen";
    const std::string at = std::to_string(record[0]) + " " + std::to_string(record[1]);
    // Recording needs a held press, so it is sent as a separate down and up, 1.4 seconds apart, at
    // screen coordinates. The run goes on to 5.5, half a second past the release.
    script += "3.6 down 0 " + at + "\n5.0 up 0 " + at + "\n";

    const Lines recorded =
        run("--scene Menu --seconds 5.5 --microphone " + microphone.string(), script, "record");
    EXPECT_TRUE(logged(recorded, "Voice recording kept"));
    EXPECT_TRUE(fs::exists(dir_ / "data" / "voices" / "cow_english.wav"));

    // Comparing the whole list shows that the recording is said once and the generated word is not
    // played beside it. No microphone is given here, so the clip comes from the data folder.
    EXPECT_EQ(cow_says("", "english"), std::vector<std::string>{"Voices/cow_english"});
    // Same data folder, but only an English recording exists, so Polish keeps its generated word.
    EXPECT_EQ(cow_says("--language Polish", "polish"), std::vector<std::string>{"Talks/cow_polish"});

    // Overwrites the recording in place: the file is still found under its name, but its content
    // is no longer usable audio.
    voice_test::WriteFile(dir_ / "data" / "voices" / "cow_english.wav", "RIFF and nothing more");
    // Calls run directly instead of cow_says, because the log lines are needed as well as the
    // clips.
    const Lines damaged =
        run("--scene GameScene6 --seconds 3", "1 tap-object cow\n2.2 tap-object cow/talkBubble\n", "damaged");
    EXPECT_TRUE(logged(damaged, "cow_english.wav cannot be used"));
    const std::vector<std::string> said = sounds(damaged);
    // The list is unfiltered here and may hold other sounds of the scene, so the generated word is
    // searched for rather than compared.
    EXPECT_NE(std::find(said.begin(), said.end(), "Talks/cow_english"), said.end());
}

}  // namespace
