#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "headless_fixture.h"

namespace {

using app_test::HeadlessRun;
using app_test::run_tapland;
namespace fs = std::filesystem;

// A tap on the ball, a swipe to the right, a swipe down lifted briefly halfway (the sandbox allows
// 150 ms breaks), and a tap on nothing.
const char* sandbox_script =
    "0.1 tap-object Ball\n"
    "0.5 swipe 700 360 1000 360 0.3\n"
    "1.5 swipe 640 600 640 400 0.2\n"
    "1.8 swipe 640 400 640 200 0.2\n"
    "2.5 tap 20 700\n";

TEST_F(HeadlessRun, SandboxTraceShowsTheTouchCallbacks) {
    auto input = write("in.txt", sandbox_script);
    auto trace = dir_ / "trace.jsonl";
    std::string err;
    ASSERT_EQ(
        run_tapland("--headless --scene Sandbox --input " + input.string() + " --trace " + trace.string(),
                    &err),
        0)
        << err;
    std::vector<nlohmann::json> touches;
    std::istringstream lines(read(trace));
    bool activated = false;
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        ASSERT_TRUE(j.contains("t") && j.contains("frame") && j.contains("kind")) << line;
        if (j["kind"] == "scene" && j["phase"] == "activated") activated = true;
        if (j["kind"] == "touch") touches.push_back(j);
    }
    EXPECT_TRUE(activated);
    ASSERT_GE(touches.size(), 6u);
    // The tap on the ball: Began then Ended, both hitting it.
    EXPECT_EQ(touches[0]["callback"], "OnTouch");
    EXPECT_EQ(touches[0]["phase"], "Began");
    EXPECT_NE(touches[0]["start"].dump().find("Ball"), std::string::npos) << touches[0].dump();
    EXPECT_EQ(touches[1]["phase"], "Ended");
    EXPECT_EQ(touches[1]["swipe"], false);
    // Two swipes end: the first to the right, then the broken one as a single swipe down, each
    // followed by the ending OnTouch; the returning finger raises no second Began.
    std::vector<nlohmann::json> swipes;
    int begans = 0;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        if (touches[i]["phase"] == "Began") ++begans;
        if (touches[i]["callback"] != "OnSwipe") continue;
        swipes.push_back(touches[i]);
        ASSERT_LT(i + 1, touches.size());
        EXPECT_EQ(touches[i + 1]["callback"], "OnTouch");
        EXPECT_EQ(touches[i + 1]["swipe"], true);
    }
    ASSERT_EQ(swipes.size(), 2u);
    EXPECT_EQ(swipes[0]["direction"], "Right");
    EXPECT_EQ(swipes[1]["direction"], "Down");
    EXPECT_EQ(begans, 4);  // ball, first swipe, broken swipe, last tap
    // The held-back end arrives 150 ms of countdown after the lift.
    EXPECT_GT(swipes[1]["t"].get<double>(), 2.0);
    EXPECT_EQ(touches.back()["end"], nlohmann::json::array());
}

TEST_F(HeadlessRun, TheSameSeedAndInputGiveTheSameTraceByteForByte) {
    auto input = write("in.txt", sandbox_script);
    auto a = dir_ / "a.jsonl";
    auto b = dir_ / "b.jsonl";
    std::string common =
        "--headless --scene Sandbox --seed 7 --seconds 3 --input " + input.string() + " --trace ";
    ASSERT_EQ(run_tapland(common + a.string()), 0);
    ASSERT_EQ(run_tapland(common + b.string()), 0);
    std::string first = read(a);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, read(b));
}

TEST_F(HeadlessRun, BadFlagsAndContentGiveAClearMessageAndAFailingStatus) {
    std::string err;
    EXPECT_EQ(run_tapland("--headless --bogus", &err), 2);
    EXPECT_NE(err.find("unknown option '--bogus'"), std::string::npos) << err;
    EXPECT_EQ(run_tapland("--headless --scene NoSuchScene", &err), 1);
    EXPECT_NE(err.find("scene 'NoSuchScene' is not in the content"), std::string::npos) << err;
    auto bad = write("bad.txt", "0 jump 1 2\n");
    EXPECT_EQ(run_tapland("--headless --scene Sandbox --input " + bad.string(), &err), 1);
    EXPECT_NE(err.find("unknown action 'jump'"), std::string::npos) << err;
}

TEST_F(HeadlessRun, WhatLooksLikeARunButIsNotOneFailsWithItsReason) {
    struct Case {
        std::string args;
        const char* message;
    };
    const Case cases[] = {
        // Once an empty script, a run of no frames, the scene "--data-dir", and a picture reported written.
        {"--input " + dir_.string(), "cannot read input script"},
        {"--seconds 1e308", "bad value '1e308' for option '--seconds' (at most 10000000)"},
        {"--scene --data-dir " + dir_.string(),
         "option '--scene' needs a value, not the option '--data-dir'"},
        {"--seconds 0.1 --screenshot /dev/full",
         "screenshot: cannot write /dev/full: No space left on device"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_NE(run_tapland("--headless --scene Sandbox " + c.args, &err), 0) << c.args;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.args << ": " << err;
    }
}

TEST_F(HeadlessRun, ATapOnAnAnimalShowsItsAnimationAndSoundAndAScreenshotIsWritten) {
    auto input = write("in.txt", "0.5 tap-object Cow\n1.0 tap-object SoundButton\n");
    auto trace = dir_ / "trace.jsonl";
    auto png = dir_ / "shot.png";
    std::string err;
    ASSERT_EQ(run_tapland("--headless --scene Sandbox --seconds 2 --input " + input.string() + " --trace " +
                              trace.string() + " --screenshot " + png.string(),
                          &err),
              0)
        << err;
    std::vector<std::string> seen;
    std::istringstream lines(read(trace));
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["kind"] == "anim" && j["path"] == "Cow")
            seen.push_back("anim " + j["state"].get<std::string>());
        if (j["kind"] == "sound" && j["source"] != "Music")
            seen.push_back("sound " + j["clip"].get<std::string>() + " " + j["source"].get<std::string>());
    }
    // The cow rests, hops on the tap with its call, and comes back to rest when the hop ends.
    EXPECT_EQ(seen, (std::vector<std::string>{"anim Empty", "anim Main", "sound Sounds/moo Cow",
                                              "sound Sounds/fanfare Canvas/SoundButton", "anim Empty"}));
    // A PNG of the screen size: the signature, then the IHDR width and height.
    std::string bytes = read(png);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(bytes[at])) << 24) |
               (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    EXPECT_EQ(be32(16), 1280u);
    EXPECT_EQ(be32(20), 720u);
}

TEST_F(HeadlessRun, PlayLeadsThroughTheSelectorIntoTheFarmAndBackWalksOut) {
    auto input =
        write("walk.txt", "0.5 tap-object PlayButton\n1.5 tap-object PlayGameScene6\n3 back\n4 back\n");
    auto trace = dir_ / "walk.jsonl";
    std::string err;
    ASSERT_EQ(run_tapland("--headless --scene Menu --seconds 5 --input " + input.string() + " --trace " +
                              trace.string(),
                          &err),
              0)
        << err;
    std::vector<std::string> activated;
    std::istringstream lines(read(trace));
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["kind"] == "scene" && j["phase"] == "activated") activated.push_back(j["name"]);
    }
    EXPECT_EQ(activated,
              (std::vector<std::string>{"Menu", "SceneSelector", "GameScene6", "SceneSelector", "Menu"}));
}

TEST_F(HeadlessRun, ListObjectsNamesEveryObjectWithItsComponents) {
    std::string out, err;
    ASSERT_EQ(run_tapland("--headless --scene Sandbox --list-objects", &err, &out), 0) << err;
    bool inspector = false;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        for (auto& c : j["components"])
            if (c == "TouchInspector") inspector = true;
    }
    EXPECT_TRUE(inspector) << out;
}

}  // namespace

namespace {

// The lines of one kind, in order.
std::vector<nlohmann::json> of_kind(const std::vector<nlohmann::json>& lines, const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (auto& l : lines)
        if (l["kind"] == kind) out.push_back(l);
    return out;
}

TEST_F(HeadlessRun, AFarmTraceShowsTheHorsesLeapAndTheFlowerCopiesItMakes) {
    // The horse leaps on a tap; two taps on the flower bed make two flowers, the second repainted.
    auto input = write("in.txt",
                       "0.5 tap-object horse\n"
                       "1.0 tap-object flowers\n"
                       "1.3 tap-object flowers\n"
                       "2.0 inspect FarmFlower\n");
    auto trace = dir_ / "trace.jsonl";
    std::string err;
    ASSERT_EQ(run_tapland("--headless --scene GameScene6 --seconds 3 --input " + input.string() +
                              " --trace " + trace.string() + " --trace-poses horse --trace-poses-every 6",
                          &err),
              0)
        << err;
    auto lines = trace_lines(trace);

    // Sampled every sixth frame from frame 0: the leap lifts the horse from its place.
    auto poses = of_kind(lines, "pose");
    std::vector<double> heights;
    for (auto& p : poses)
        if (p["path"] == "horse") {
            EXPECT_EQ(p["frame"].get<int>() % 6, 0) << p.dump();
            heights.push_back(p["position"][1]);
        }
    ASSERT_EQ(heights.size(), 31u);  // frames 0, 6, ..., 180
    EXPECT_DOUBLE_EQ(heights.front(), -2.45);
    EXPECT_GT(*std::max_element(heights.begin(), heights.end()), -2.45 + 0.4);

    // Each copy is announced by its name; the second gets the next picture of the bed's list.
    int copies = 0;
    for (auto& o : of_kind(lines, "object"))
        if (o["op"] == "create" && o["path"] == "FarmFlower") ++copies;
    EXPECT_EQ(copies, 2);
    bool repainted = false;
    for (auto& r : of_kind(lines, "render"))
        if (r["path"] == "FarmFlower" && r["op"] == "sprite" && r["sprite"] == "sunflower") repainted = true;
    EXPECT_TRUE(repainted);
    // The bed's talk bubble comes up for the tap.
    bool bubble = false;
    for (auto& a : of_kind(lines, "active"))
        if (a["path"] == "flowers/talkBubble" && a["active"] == true) bubble = true;
    EXPECT_TRUE(bubble);
    // The inspection finds the first flower grown from its copy's small scale.
    std::vector<nlohmann::json> flower;
    for (auto& p : poses)
        if (p["path"] == "FarmFlower") flower.push_back(p);
    ASSERT_EQ(flower.size(), 1u);
    EXPECT_DOUBLE_EQ(flower[0]["t"], 2.0);
    EXPECT_GT(flower[0]["scale"][0].get<double>(), 0.3);
}

TEST_F(HeadlessRun, ASandboxTraceShowsTheBeesFlightTheConfettiBurstAndTheToggleAndStatsPrintTheStages) {
    // The toggle in the top left corner (120 pixels square, 24 from the edges) hides its check mark.
    auto input = write("in.txt", "0.5 inspect Confetti\n1.0 tap 84 636\n");
    auto trace = dir_ / "trace.jsonl";
    std::string err, out;
    ASSERT_EQ(run_tapland("--headless --scene Sandbox --seconds 8.5 --input " + input.string() + " --trace " +
                              trace.string() + " --trace-poses Bee,Nobody --trace-poses-every 30 --stats",
                          &err, &out),
              0)
        << err;
    auto lines = trace_lines(trace);

    std::vector<std::pair<double, double>> path;
    nlohmann::json confetti;
    for (auto& p : of_kind(lines, "pose")) {
        if (p["path"] == "Bee") path.emplace_back(p["position"][0], p["position"][1]);
        if (p["path"] == "Confetti") confetti = p;
    }
    ASSERT_EQ(path.size(), 18u);  // frames 0, 30, ..., 510
    EXPECT_EQ(path.front(), (std::pair<double, double>{-4, 2.5}));
    for (std::size_t i = 1; i < path.size(); ++i) EXPECT_NE(path[i], path[i - 1]) << "sample " << i;
    // Half a second in: the burst of forty and five more at ten a second.
    EXPECT_EQ(confetti["particles"], 45) << confetti.dump();

    std::vector<std::string> ops;
    double finished_at = 0;
    for (auto& p : of_kind(lines, "particles")) {
        if (p["path"] != "Confetti") continue;
        ops.push_back(p["op"]);
        if (p["op"] == "finish") finished_at = p["t"];
    }
    // It plays as the scene wakes and ends by itself once its five-second cycle is over and the last
    // pieces have lived their three seconds.
    EXPECT_EQ(ops, (std::vector<std::string>{"play", "finish"}));
    EXPECT_DOUBLE_EQ(finished_at, 8.0);
    auto active = of_kind(lines, "active");
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0]["path"], "Canvas/Toggle/Checkmark");
    EXPECT_EQ(active[0]["active"], false);
    EXPECT_NE(err.find("--trace-poses: no object named 'Nobody'"), std::string::npos) << err;

    for (const char* stage : {"input", "physics", "logic", "animation", "drawing", "frame"})
        EXPECT_NE(out.find("\n  " + std::string(stage) + " "), std::string::npos) << stage << "\n" << out;
    EXPECT_NE(out.find("frame stages over 510 frames"), std::string::npos) << out;
    EXPECT_NE(out.find("heap allocations per frame: mean"), std::string::npos) << out;
}

TEST_F(HeadlessRun, ListObjectsAfterARunShowsWhereThingsEndedAndTheirBounds) {
    std::string out, err;
    ASSERT_EQ(run_tapland("--headless --scene Sandbox --seconds 2 --list-objects", &err, &out), 0) << err;
    nlohmann::json bee, box;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["path"] == "Bee") bee = j;
        if (j["path"] == "Box") box = j;
    }
    // Two seconds into its flight the bee is at its second key, not where the scene put it.
    EXPECT_EQ(bee["position"], (nlohmann::json{0, 3.6, 0})) << bee.dump();
    EXPECT_FALSE(bee.contains("collider_bounds"));
    // The box: a two-unit square picture and collider around (3, 0).
    for (const char* key : {"bounds", "collider_bounds"}) {
        EXPECT_EQ(box[key]["min"], (nlohmann::json{2, -1})) << box.dump();
        EXPECT_EQ(box[key]["max"], (nlohmann::json{4, 1})) << box.dump();
    }
}

}  // namespace
