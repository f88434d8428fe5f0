// The real program on the sea, with the poses of its four rocking pieces traced every frame: a tap
// on a creature leaves them level, a tap on open water rocks them within their angles for the
// rocking time, and then they come to rest.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/headless_fixture.h"

namespace {

using app_test::HeadlessRun;
using app_test::run_tapland;

// One piece's tilt about z, in degrees in (-180, 180], at a traced time.
struct Tilt {
    double t;
    double z;
};

double Signed(double degrees) { return degrees > 180 ? degrees - 360 : degrees; }

TEST_F(HeadlessRun, OpenWaterRocksTheFourSeaLayersAndACreatureDoesNot) {
    // 2400 x 1080: 108 pixels a unit, the world's origin in the middle. The whale's body is at
    // (-5.9, -3.6), about (563, 151); (2300, 500) is open water past the creatures.
    auto input = write("in.txt", "1.0 tap 563 151\n4.0 tap 2300 500\n");
    auto trace = dir_ / "trace.jsonl";
    std::string err;
    ASSERT_EQ(run_tapland("--headless --scene GameScene1 --size 2400x1080 --fps 50 --seconds 9.5 --input " +
                              input.string() + " --trace " + trace.string() +
                              " --trace-poses seaFront,seaBack,seaBuoy,ship",
                          &err),
              0)
        << err;
    std::map<std::string, std::vector<Tilt>> tilts;
    double waterLift = -1;
    bool whale = false;
    for (const nlohmann::json& line : trace_lines(trace)) {
        const std::string kind = line["kind"];
        if (kind == "pose") tilts[line["path"]].push_back({line["t"], Signed(line["rotation"][2])});
        if (kind == "anim" && line["path"] == "SeaWhale" && line["state"] == "Main") whale = true;
        if (kind == "touch" && line["phase"] == "Ended" && line["t"].get<double>() > 3) waterLift = line["t"];
    }
    EXPECT_TRUE(whale) << "the first tap is the whale's";
    ASSERT_DOUBLE_EQ(waterLift, 4.02) << "lifted one frame after touching down";

    struct Piece {
        const char* path;
        double most;  // MaxRotate 5: the bands 5, the buoy twice that, the ship 0.4 times
    };
    const double swingEnd = waterLift + 2.5;  // SwingTimeInMiliseconds 2500
    for (const Piece& piece : {Piece{"Sea/seaFront", 5}, Piece{"Sea/seaBack", 5}, Piece{"Sea/seaBuoy", 10},
                               Piece{"Sea/ship", 2}}) {
        SCOPED_TRACE(piece.path);
        const std::vector<Tilt>& seen = tilts[piece.path];
        ASSERT_FALSE(seen.empty());
        double widest = 0;
        for (const Tilt& s : seen) {
            if (s.t < waterLift) {
                EXPECT_EQ(s.z, 0) << "level before the tap on the water, also after the whale's, at " << s.t;
            } else if (s.t < swingEnd) {
                EXPECT_LE(std::abs(s.z), piece.most + 1e-3) << s.t;
                widest = std::max(widest, std::abs(s.z));
            }
        }
        // The bands turn over every second and the ship at 0.6 times that pace: in 2.5 s each comes
        // near its widest.
        EXPECT_GT(widest, 0.8 * piece.most);
        // At rest again once the slow ship has had its half turn: one angle held, level or below it
        // (a piece leaning to the negative side stops at once, one on the positive side swings on
        // until it has passed level).
        std::vector<double> last;
        for (const Tilt& s : seen)
            if (s.t > swingEnd + 1.8) last.push_back(s.z);
        ASSERT_FALSE(last.empty());
        for (double z : last) EXPECT_EQ(z, last.front());
        EXPECT_LE(last.front(), 0.02) << "stopped at level or on its negative side";
        EXPECT_GE(last.front(), -piece.most - 1e-3);
    }
    // The bands lean against each other while rocking, the buoy twice as far against the front one.
    const auto& front = tilts["Sea/seaFront"];
    const auto& back = tilts["Sea/seaBack"];
    const auto& buoy = tilts["Sea/seaBuoy"];
    for (std::size_t i = 0; i < front.size() && i < back.size() && i < buoy.size(); ++i) {
        if (front[i].t < waterLift || front[i].t >= swingEnd) continue;
        EXPECT_NEAR(back[i].z, -front[i].z, 1e-3) << front[i].t;
        EXPECT_NEAR(buoy[i].z, -2 * front[i].z, 2e-3) << front[i].t;
    }
}

}  // namespace
