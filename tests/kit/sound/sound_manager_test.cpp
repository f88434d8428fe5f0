/*
 * Checks one-shot sounds: the replay guard, how long the returned task lasts, repeated playback
 * and the removal of the temporary sound object. Run starts a play call and records when its task
 * finishes, and Last reads that time for the newest call. A call that plays nothing must have
 * finished by the time Run returns, while a real sound finishes after its clip length. The
 * simulated clock moves only when a test advances it, so the times are compared exactly.
 */
#include "kit/sound/sound_manager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/task.h"

#include "../talk/creature_fixture.h"

namespace tapland::testing {
namespace {

// 1 ms frames, so every duration lands on a frame.
class SoundManagerTest : public CreatureFixture {
protected:
    SoundManagerTest() : CreatureFixture(1000) {
        AddClip("Sounds/moo", 0.4);
        AddClip("Sounds/long", 1.2509);  // 1250 ms once truncated
    }

    std::int64_t Now() const { return sim.now_ms(); }

    // Awaits `task` and notes when it finished.
    static engine::Task<> Watch(engine::Task<> task, std::optional<std::int64_t>* doneAt,
                                const Simulation* s) {
        // A task that is already done does not suspend here, so the finish time is written before
        // Run returns. The tests for calls that finish at once depend on this.
        co_await task;
        *doneAt = s->now_ms();
    }

    // The detached coroutine writes through a raw pointer later on. Each result has its own heap
    // allocation, so the pointer stays valid when the vector grows.
    void Run(engine::Task<> task) {
        watched_.push_back(std::make_unique<std::optional<std::int64_t>>());
        Watch(std::move(task), watched_.back().get(), &sim).detach();
    }

    // Needs an earlier Run, because back() on an empty vector is undefined.
    std::optional<std::int64_t>& Last() { return *watched_.back(); }

    std::vector<std::unique_ptr<std::optional<std::int64_t>>> watched_;
};

struct GuardCase {
    const char* name;
    std::optional<float> guard;
    // Times count from the start of the case, not of the simulation, and must not decrease.
    std::vector<std::pair<std::int64_t, const char*>> calls;  // time, clip ("" for none)
    std::vector<std::string> sounds;
};

// In the first case the call at 300 is dropped and does not restart the stopwatch; otherwise the
// call at 600 would be only 300 ms old and dropped too. An empty clip does restart it, although
// nothing is heard.
TEST_F(SoundManagerTest, ReplayGuardLetsSoundsThroughOnlyAfterItsTime) {
    const std::vector<GuardCase> cases = {
        {"a call inside the guard is dropped",
         500.0f,
         {{0, "Sounds/moo"}, {300, "Sounds/moo"}, {600, "Sounds/moo"}},
         {"0 sound Sounds/moo", "600 sound Sounds/moo"}},
        {"exactly the guard time plays",
         500.0f,
         {{0, "Sounds/moo"}, {500, "Sounds/moo"}},
         {"0 sound Sounds/moo", "500 sound Sounds/moo"}},
        {"an empty clip restarts the stopwatch",
         500.0f,
         {{0, ""}, {300, "Sounds/moo"}, {500, "Sounds/moo"}},
         {"500 sound Sounds/moo"}},
        {"no guard: quick calls overlap",
         std::nullopt,
         {{0, "Sounds/moo"}, {20, "Sounds/moo"}},
         {"0 sound Sounds/moo", "20 sound Sounds/moo"}},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t start = Now();
        // A new manager for each case, so no stopwatch carries over from the one before.
        SoundManager manager;
        manager.MinimumTimeDurationToReplayInMsec = c.guard;
        for (const auto& [at, clip] : c.calls) {
            sim.advance_ms(start + at - Now());
            Run(manager.PlayOnce({clip}, 1));
        }
        // Lets the 400 ms clips end before the next case begins.
        sim.advance_ms(1000);
        std::vector<std::string> sounds;
        // Trace times run on across the cases. The first case ends at 1600, so the second one's
        // "1600 sound Sounds/moo" becomes "0 sound Sounds/moo".
        for (const std::string& line : Timeline(start))
            sounds.push_back(std::to_string(std::stoll(line) - start) + line.substr(line.find(' ')));
        EXPECT_EQ(sounds, c.sounds);
    }
}

TEST_F(SoundManagerTest, DroppedCallFinishesAtOnce) {
    SoundManager manager;
    manager.MinimumTimeDurationToReplayInMsec = 500;
    Run(manager.PlayOnce({"Sounds/moo"}, 1));
    sim.advance_ms(300);
    Run(manager.PlayOnce({"Sounds/moo"}, 1));
    // The task of a dropped call does not wait for the sound that is still playing.
    EXPECT_EQ(Last(), Now());
}

TEST_F(SoundManagerTest, PlayOnceLastsTheTruncatedClipLengthAndRemovesItsObject) {
    SoundManager manager;
    Run(manager.PlayOnce({"Sounds/long"}, 0.3f));
    ASSERT_NE(engine().find("sound"), nullptr);
    const auto lines = sim.trace_of("sound");
    ASSERT_EQ(lines.size(), 1u);
    // As a double, 0.3f is about 0.300000012, so this holds only because the trace carries a
    // rounded volume.
    EXPECT_DOUBLE_EQ(lines[0]["volume"].get<double>(), 0.3);

    sim.advance_ms(1249);
    EXPECT_FALSE(Last().has_value());
    sim.advance_ms(1);
    EXPECT_EQ(Last(), 1250);
    EXPECT_EQ(engine().find("sound"), nullptr);
}

TEST_F(SoundManagerTest, EmptyOrUnknownClipFinishesAtOnceWithoutAnObject) {
    SoundManager manager;
    for (const char* clip : {"", "Sounds/none"}) {
        SCOPED_TRACE(clip);
        Run(manager.PlayOnce({clip}, 1));
        EXPECT_EQ(Last(), Now());
        EXPECT_EQ(engine().find("sound"), nullptr);
    }
    EXPECT_TRUE(sim.trace_of("sound").empty());
}

TEST_F(SoundManagerTest, PlayFewTimesPlaysBackToBack) {
    SoundManager manager;
    // If the guard applied here, the repeats at 400 and 800 ms would be dropped.
    manager.MinimumTimeDurationToReplayInMsec = 5000;  // not used by this call
    Run(manager.PlayFewTimes({"Sounds/moo"}, 3));
    sim.advance_ms(1199);
    EXPECT_FALSE(Last().has_value());
    sim.advance_ms(1);
    EXPECT_EQ(Last(), 1200);
    EXPECT_EQ(Timeline(), (std::vector<std::string>{"0 sound Sounds/moo", "400 sound Sounds/moo",
                                                    "800 sound Sounds/moo"}));
    EXPECT_EQ(engine().find("sound"), nullptr);  // end-of-frame destruction has run
}

TEST_F(SoundManagerTest, PlayFewTimesWithNoCountPlaysNothing) {
    SoundManager manager;
    for (int times : {0, -2}) {
        Run(manager.PlayFewTimes({"Sounds/moo"}, times));
        EXPECT_EQ(Last(), Now());
    }
    sim.advance_frames(1);
    EXPECT_TRUE(sim.trace_of("sound").empty());
    EXPECT_EQ(engine().find("sound"), nullptr);
}

TEST_F(SoundManagerTest, SoundOutlivesItsManager) {
    auto manager = std::make_unique<SoundManager>();
    Run(manager->PlayOnce({"Sounds/moo"}, 1));
    // The clip has 400 ms left, so the running task must finish and remove its object without
    // touching the manager.
    manager.reset();
    sim.advance_ms(400);
    EXPECT_EQ(Last(), 400);
    EXPECT_EQ(engine().find("sound"), nullptr);
}

}  // namespace
}  // namespace tapland::testing
