#include "kit/responders/destroyable.h"

#include <cstdint>

#include "creatures/animals/animal_fixture.h"
#include "input/touch_info.h"

namespace animals_test {
namespace {

class DestroyableTest : public AnimalTest {
protected:
    tapland::Destroyable& Make(float seconds, bool resetOnTouch = true) {
        auto& d = Body("Leaf").add_component<tapland::Destroyable>();
        d.TimeToDestroyInSec = seconds;
        d.ResetTimerOnTouch = resetOnTouch;
        return d;
    }

    // Engine milliseconds from now until the object is gone (-1: still there after `limitMs`).
    std::int64_t MsUntilGone(std::int64_t limitMs) {
        const std::int64_t start = sim.now_ms();
        while (sim.now_ms() - start < limitMs) {
            sim.advance_frames(1);
            if (engine().find("Leaf") == nullptr) return sim.now_ms() - start;
        }
        return -1;
    }
};

TEST_F(DestroyableTest, UntouchedTheObjectGoesWhenItsTimeIsUp) {
    Make(5);
    // 5 s of 20 ms frames, then the frame that sees the time at zero destroys (a frame either way for
    // the single-precision sum of the frame times).
    EXPECT_NEAR(MsUntilGone(10000), 5020, 20);
}

TEST_F(DestroyableTest, ATouchRestoresTheFullLife) {
    Make(5);
    sim.advance_ms(4000);
    sim.tap_object("Leaf");  // the lift, in the last frame, restores the time once more
    EXPECT_NEAR(MsUntilGone(10000), 5000, 20);
}

// A finger already down as the object comes (a balloon launched under a ten-finger burst) restores
// nothing it has not yet counted: the object still goes.
TEST_F(DestroyableTest, ATouchInItsFirstFrameStillLetsItGo) {
    tapland::Destroyable& d = Make(5);
    // Made in the middle of a touch's handling: the next finger's touch reaches it before its first frame.
    tapland::TouchInfo touch(1);
    touch.StartInstancesIds.push_back(d.transform().instance_id());
    d.TouchInspector_OnTouch(touch);
    const std::int64_t gone = MsUntilGone(10000);
    EXPECT_GT(gone, 0) << "it stayed for good";
    EXPECT_LE(gone, 5100);
}

TEST_F(DestroyableTest, WithResetOffATouchDoesNotProlongTheLife) {
    Make(5, false);
    sim.advance_ms(4000);
    sim.tap_object("Leaf");
    EXPECT_LE(MsUntilGone(10000), 1100);
}

// A copy made under a hand of fingers (a sky balloon launched by one of ten) can be touched in the frame it
// is made, before its first frame: its life still runs out.
TEST_F(DestroyableTest, ATouchBeforeTheFirstFrameKeepsTheLife) {
    auto& d = Make(5);
    tapland::TouchInfo touch(0);
    touch.Phase = engine::TouchPhase::Began;
    touch.StartInstancesIds = {d.transform().instance_id()};
    d.TouchInspector_OnTouch(touch);
    EXPECT_NEAR(MsUntilGone(10000), 5020, 20);
}

TEST_F(DestroyableTest, ZeroTimeNeverDestroysButDestroyStillDoesAtOnce) {
    auto& d = Make(0);
    EXPECT_EQ(MsUntilGone(8000), -1);
    EXPECT_FALSE(d.DestroyInProgress());
    engine::Task<> done = d.Destroy();
    EXPECT_TRUE(done.done());
    sim.advance_frames(1);
    EXPECT_EQ(engine().find("Leaf"), nullptr);
}

}  // namespace
}  // namespace animals_test
