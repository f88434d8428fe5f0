// The real program on the farm: a finger held on the jelly cloud squeezes it until it bursts, and
// it comes back.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/headless_fixture.h"

namespace {

using app_test::HeadlessRun;
using app_test::run_tapland;

struct Moment {
    double t = -1;
    bool seen() const { return t >= 0; }
};

TEST_F(HeadlessRun, AHeldFingerBurstsTheFarmsJellyCloudAndItComesBack) {
    // The cloud stands at (-6.5, 2.95) and drifts right at 0.25 a second: at 0.5 s its middle is
    // at about (510, 864) on a 2400 x 1080 screen. The finger stays down for 3.5 s.
    auto input = write("in.txt", "0.5 down 0 510 864\n4.0 up 0 510 864\n");
    auto trace = dir_ / "trace.jsonl";
    std::string err;
    ASSERT_EQ(run_tapland("--headless --scene GameScene6 --size 2400x1080 --seconds 8 --input " +
                              input.string() + " --trace " + trace.string(),
                          &err),
              0)
        << err;
    Moment hidden, burst, shown, appear, rested, weather;
    for (const nlohmann::json& line : trace_lines(trace)) {
        const std::string kind = line["kind"];
        const std::string path = line.value("path", "");
        const double t = line["t"];
        if (kind == "render" && path == "Jelly Cloud" && line["component"] == "MeshRenderer") {
            if (line["op"] == "off" && !hidden.seen()) hidden.t = t;
            if (line["op"] == "on" && hidden.seen()) shown.t = t;
        }
        if (kind == "particles" && path == "Jelly Cloud/Cloud Particle Explosion" && line["op"] == "play")
            burst.t = t;
        if (kind == "anim" && path == "Jelly Cloud") {
            if (line["state"] == "Appear") appear.t = t;
            if (line["state"] == "Empty" && appear.seen()) rested.t = t;
            if (line["state"] == "Rain" || line["state"] == "Thunders") weather.t = t;
        }
    }
    ASSERT_TRUE(hidden.seen()) << "the cloud never burst";
    // Its facing rim points, about 1.05 from the middle, meet there after some 1.75 s at 0.6 a second.
    EXPECT_GT(hidden.t - 0.5, 1.5);
    EXPECT_LT(hidden.t - 0.5, 2.0);
    EXPECT_DOUBLE_EQ(burst.t, hidden.t);
    // Back after the burst particles' 1.2 s and 3 s more, then "Appear" for 450 ms.
    ASSERT_TRUE(shown.seen());
    EXPECT_NEAR(shown.t - hidden.t, 4.2, 0.02);
    EXPECT_DOUBLE_EQ(appear.t, shown.t);
    EXPECT_NEAR(rested.t - appear.t, 0.45, 0.02);
    EXPECT_FALSE(weather.seen()) << "lifting the finger from a bursting cloud brings no weather";
}

}  // namespace
