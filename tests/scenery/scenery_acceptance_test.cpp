// The real program on the farm: taps on the sky launch the flying ring in order with its sounds, and a
// tapped apple falls and bounces with fading thuds.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_fixture.h"

namespace app_test {
namespace {

// World (x, y) to a 2400x1080 screen point (108 px per unit, y up), as the input script writes it.
std::string At(double x, double y) {
    return std::to_string(1200 + 108 * x) + " " + std::to_string(540 + 108 * y);
}

TEST_F(HeadlessRun, SkyTapsLaunchTheRingInOrderAndATappedFruitBouncesFadingOut) {
    // Three free spots of the farm's sky, then the apple on the big tree.
    auto input = write("in.txt", "0.5 tap " + At(-9.5, 3.0) + "\n1.5 tap " + At(-3.0, 4.4) + "\n2.5 tap " +
                                     At(9.5, 1.5) + "\n3.5 tap-object Apple1\n");
    auto trace = dir_ / "trace.jsonl";
    std::string err;
    ASSERT_EQ(run_tapland("--headless --scene GameScene6 --size 2400x1080 --seconds 9 --input " +
                              input.string() + " --trace " + trace.string(),
                          &err),
              0)
        << err;

    std::vector<std::string> launched;
    std::vector<std::string> flightSounds;
    std::vector<double> fruitSounds;  // the fall as 100, then the bounce volumes
    for (const nlohmann::json& line : trace_lines(trace)) {
        const std::string kind = line["kind"];
        if (kind == "object") {
            // Built under the template's name, then renamed with the running number.
            const std::string path = line["path"];
            for (const char* name : {"BalloonRed", "Kite", "Rocket", "Bee", "BalloonBlue"}) {
                if (line["op"] == "create" && path == name) launched.push_back(path);
                if (line["op"] == "rename" && line["from"] == name)
                    launched.push_back(line["from"].get<std::string>() + ">" + path);
            }
        }
        if (kind != "sound") continue;
        const std::string clip = line["clip"];
        if (clip == "Sounds/whoosh" || clip == "Sounds/flutter" || clip == "Sounds/rocket" ||
            clip == "Sounds/buzz")
            flightSounds.push_back(clip);
        if (clip == "Sounds/fruit_fall") fruitSounds.push_back(100);
        if (clip == "Sounds/thud") fruitSounds.push_back(line["volume"].get<double>());
    }
    EXPECT_EQ(launched, (std::vector<std::string>{"Kite", "Kite>Kite0", "Rocket", "Rocket>Rocket1", "Bee",
                                                  "Bee>Bee2"}));
    // Each launch: the area's whoosh, then the copy's own sound on its first frame.
    EXPECT_EQ(flightSounds, (std::vector<std::string>{"Sounds/whoosh", "Sounds/flutter", "Sounds/whoosh",
                                                      "Sounds/rocket", "Sounds/whoosh", "Sounds/buzz"}));
    // The fall, then bounces whose volumes never grow.
    ASSERT_GE(fruitSounds.size(), 2u);
    for (std::size_t i = 2; i < fruitSounds.size(); ++i) EXPECT_LE(fruitSounds[i], fruitSounds[i - 1]) << i;
    EXPECT_LE(fruitSounds.size(), 9u);
}

}  // namespace
}  // namespace app_test
