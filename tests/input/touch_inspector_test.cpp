/*
 * Feeds simulated touches and mouse input to a TouchInspector and checks which callbacks it
 * raises, in what order and with what data. The inspector updates one TouchInfo per finger and
 * raises static callbacks, and a Recorder subscribed to them copies what each call saw. Many
 * expectations compare short text lines made from those copies; others follow the pointer to the
 * live record, which keeps changing after the call and is reused when the finger id returns. A
 * second fixture sets a break allowance, under which the end of a swipe is held back so that a
 * returning finger can continue it.
 */
#include "input/touch_inspector.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

#include "input/tag_system.h"
#include "input/taggable.h"

#include "support/simulation.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using tapland::DirectionEnum;
using tapland::TouchInfo;
using tapland::TouchInspector;
using Ids = std::vector<int>;
using Lines = std::vector<std::string>;

const char* PhaseName(TouchPhase phase) {
    // Indexed by the enumerator's value, so the names must stay in the order of TouchPhase.
    constexpr const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return names[static_cast<int>(phase)];
}

// What a handler saw when it was called (the record itself changes later).
struct Seen {
    std::string callback;
    // The touch's id, or -1 for the mouse.
    int finger;
    TouchPhase phase;
    bool swipe;
    DirectionEnum direction;
    // How often the decided direction differed from the previous one; the count restarts with each
    // new gesture, the direction does not.
    int changes;
    Ids start, end;
    engine::Vec3 startPosition;
    std::chrono::system_clock::time_point startTime;
    float horizontal;
    bool onlyClicked;  // WasOnlyClicked(watch)
    // Address of the live record, for checking that calls share a record and for reading the state
    // it reaches after the handler has returned.
    TouchInfo* record;

    // "0 OnTouch Began", "0 OnSwipe Ended Right", "0 OnTouch Ended swipe Right".
    std::string Line() const {
        std::string line = std::to_string(finger) + " " + callback + " " + PhaseName(phase);
        // Only OnTouch needs the swipe mark, since the other two callbacks say it in their names.
        if (callback == "OnTouch" && swipe) line += " swipe";
        if (swipe) line += " " + std::string(tapland::to_string(direction));
        return line;
    }
};

// Listens to all three callbacks, as a game component would, and keeps what it saw.
class Recorder : public engine::Trackable {
public:
    Recorder() {
        // The callbacks are static rather than tied to one inspector, so a recorder keeps
        // listening when a test replaces the inspector.
        TouchInspector::OnTouch.Add<&Recorder::Touch>(this);
        TouchInspector::OnSwipeMoving.Add<&Recorder::Moving>(this);
        TouchInspector::OnSwipe.Add<&Recorder::Swipe>(this);
    }
    ~Recorder() override {
        // Undoes the constructor's three subscriptions, so a recorder local to one test stops
        // listening at the end of its scope.
        TouchInspector::OnTouch.Remove<&Recorder::Touch>(this);
        TouchInspector::OnSwipeMoving.Remove<&Recorder::Moving>(this);
        TouchInspector::OnSwipe.Remove<&Recorder::Swipe>(this);
    }

    Lines Described() const {
        Lines lines;
        for (const Seen& s : seen) lines.push_back(s.Line());
        return lines;
    }

    std::vector<Seen> seen;
    std::function<void(TouchInfo&)> onTouch;  // runs after recording an OnTouch
    // The object for which WasOnlyClicked is asked during each call; while this is null,
    // onlyClicked stays false.
    const engine::Transform* watch = nullptr;

private:
    void Keep(const char* callback, TouchInfo& info) {
        // Values are copied at the moment of the call because the inspector goes on writing to the
        // same record; read later, it could show another phase or direction.
        seen.push_back({callback, info.FingerId(), info.Phase, info.IsSwipe, info.Direction,
                        info.DirectionChangeCount, info.StartInstancesIds, info.EndInstancesIds,
                        info.StartPosition, info.StartTime, info.TotalDistanceHorizontal,
                        watch && info.WasOnlyClicked(*watch), &info});
    }
    void Touch(TouchInfo& info) {
        // Recorded first, so the copy shows the state before the hook changes the record or
        // destroys the inspector.
        Keep("OnTouch", info);
        if (onTouch) onTouch(info);
    }
    void Moving(TouchInfo& info) { Keep("OnSwipeMoving", info); }
    void Swipe(TouchInfo& info) { Keep("OnSwipe", info); }
};

// One input of a gesture, at a point in screen pixels; Run plays a list of them.
struct Step {
    enum Kind { Down, Move, Up } kind;
    Vec2 at;
};

class TouchInspectorTest : public ::testing::Test {
protected:
    // 50 fps: every frame is exactly 20 ms.
    TouchInspectorTest() : sim({.fps = 50}) {
        // The recorder member already exists when this body runs, so it is subscribed before there
        // is an inspector to raise anything.
        inspector = &sim.make_object("Inspector").add_component<TouchInspector>();
        sim.advance_frames(1);
    }

    // Plays the steps for one finger. Each simulation call runs a frame of its own, so a gesture
    // of four steps takes 80 ms.
    void Run(const std::vector<Step>& steps, int finger = 0) {
        for (const Step& step : steps) {
            switch (step.kind) {
                case Step::Down:
                    sim.touch_down(finger, step.at);
                    break;
                case Step::Move:
                    sim.touch_move(finger, step.at);
                    break;
                case Step::Up:
                    sim.touch_up(finger, step.at);
                    break;
            }
        }
    }

    // A unit box at a world point; the main camera shows 72 pixels per unit, (0, 0) at (640, 360).
    engine::SceneObject& Box(std::string name, engine::Vec3 world = {}) {
        // At 72 pixels per unit the box reaches 36 px to each side of its centre; gesture points
        // in the tests depend on that.
        auto& object = sim.make_object(std::move(name), world);
        object.add_component<engine::BoxCollider>();
        return object;
    }

    // Hit lists identify an object by its transform's id, so expectations have to use the same
    // one.
    static int Id(const engine::SceneObject& object) { return object.transform().instance_id(); }

    tapland::testing::Simulation sim;  // resets the callbacks and the tags
    TouchInspector* inspector = nullptr;
    // Declared after sim, so it subscribes once sim is set up and unsubscribes before sim is
    // destroyed.
    Recorder recorder;
};

TEST_F(TouchInspectorTest, GesturesOfOneFingerRaiseTheirCallbacksInOrder) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        Lines expected;
        int changes;  // DirectionChangeCount at the end
    };
    // A move is judged by the path before it and needs more than 20 px, while the lift counts the
    // full path: 300 to 270 raises nothing (path 0), 270 to 240 raises OnSwipeMoving (path 30).
    // The longer axis and the sign of the net offset at the current point give the direction:
    // after 100 up, returning to 150 still reads Up (net 50), returning to 100 reads Down. A new
    // record starts at Up, so a first decision of Left, Right or Down counts as one change.
    const Case cases[] = {
        {"a path of exactly 20 px stays a tap",
         {{Step::Down, {100, 100}},
          {Step::Move, {110, 100}},
          {Step::Move, {120, 100}},
          {Step::Up, {120, 100}}},
         {"0 OnTouch Began", "0 OnTouch Ended"},
         0},
        {"21 px crossed only with the last movement: no moving updates",
         {{Step::Down, {100, 100}}, {Step::Move, {121, 100}}, {Step::Up, {121, 100}}},
         {"0 OnTouch Began", "0 OnSwipe Ended Right", "0 OnTouch Ended swipe Right"},
         1},
        {"15 right and 15 up: equal paths count as horizontal",
         {{Step::Down, {100, 100}},
          {Step::Move, {115, 100}},
          {Step::Move, {115, 115}},
          {Step::Up, {115, 115}}},
         {"0 OnTouch Began", "0 OnSwipe Ended Right", "0 OnTouch Ended swipe Right"},
         1},
        {"100 up and back down: net zero reads as Down",
         {{Step::Down, {100, 100}},
          {Step::Move, {100, 200}},
          {Step::Move, {100, 150}},
          {Step::Move, {100, 100}},
          {Step::Up, {100, 100}}},
         {"0 OnTouch Began", "0 OnSwipeMoving Moved Up", "0 OnSwipeMoving Moved Down", "0 OnSwipe Ended Down",
          "0 OnTouch Ended swipe Down"},
         1},
        {"a left swipe reports every update past the threshold",
         {{Step::Down, {300, 100}},
          {Step::Move, {270, 100}},
          {Step::Move, {240, 100}},
          {Step::Move, {230, 100}},
          {Step::Up, {230, 100}}},
         {"0 OnTouch Began", "0 OnSwipeMoving Moved Left", "0 OnSwipeMoving Moved Left",
          "0 OnSwipe Ended Left", "0 OnTouch Ended swipe Left"},
         1},
        {"a downward swipe",
         {{Step::Down, {100, 300}},
          {Step::Move, {100, 270}},
          {Step::Move, {100, 240}},
          {Step::Up, {100, 240}}},
         {"0 OnTouch Began", "0 OnSwipeMoving Moved Down", "0 OnSwipe Ended Down",
          "0 OnTouch Ended swipe Down"},
         1},
    };
    for (const Case& c : cases) {
        // Each case on a fresh inspector, so the reused record's direction does not carry over.
        recorder.seen.clear();
        // Destroyed at once, so the old and the new inspector never both handle the next input.
        sim.engine().destroy_now(inspector->object());
        inspector = &sim.make_object("Inspector").add_component<TouchInspector>();
        sim.advance_frames(1);
        Run(c.steps);
        EXPECT_EQ(recorder.Described(), c.expected) << c.what;
        ASSERT_FALSE(recorder.seen.empty()) << c.what;
        EXPECT_EQ(recorder.seen.back().changes, c.changes) << c.what;
    }
}

TEST_F(TouchInspectorTest, TheThresholdIsAField) {
    // The path is 30 + 20 = 50, exactly the new threshold. It has to be exceeded, so the gesture
    // ends as a tap.
    inspector->minDistanceForSwipe = 50;
    Run({{Step::Down, {100, 100}},
         {Step::Move, {130, 100}},
         {Step::Move, {150, 100}},
         {Step::Up, {150, 100}}});
    EXPECT_EQ(recorder.Described(), (Lines{"0 OnTouch Began", "0 OnTouch Ended"}));
}

TEST_F(TouchInspectorTest, TwoFingersKeepIndependentRecords) {
    sim.touch_down(0, {100, 100});
    sim.touch_down(1, {500, 500});
    // This move finds a path of 0 and raises nothing; the next finds 30 and gives finger 1 its
    // single moving update, while finger 0 stays a tap.
    sim.touch_move(1, {530, 500});
    sim.touch_move(1, {560, 500});
    sim.touch_up(0, {100, 100});
    sim.touch_up(1, {560, 500});
    EXPECT_EQ(recorder.Described(),
              (Lines{"0 OnTouch Began", "1 OnTouch Began", "1 OnSwipeMoving Moved Right", "0 OnTouch Ended",
                     "1 OnSwipe Ended Right", "1 OnTouch Ended swipe Right"}));
    EXPECT_NE(recorder.seen[0].record, recorder.seen[1].record);
    // Entry 3 is finger 0's end and entry 5 finger 1's; each still holds its own starting point.
    EXPECT_EQ(recorder.seen[3].startPosition, (engine::Vec3{100, 100, 0}));
    EXPECT_EQ(recorder.seen[5].startPosition, (engine::Vec3{500, 500, 0}));
}

TEST_F(TouchInspectorTest, AReturningFingerIdReusesItsRecordAndItsLastDirection) {
    // The only move is judged against a path of 0, so the swipe is recognised at the lift, with 60
    // px, and no moving update comes before it.
    const std::vector<Step> left = {
        {Step::Down, {300, 100}}, {Step::Move, {270, 100}}, {Step::Up, {240, 100}}};
    const std::vector<Step> right = {
        {Step::Down, {100, 100}}, {Step::Move, {130, 100}}, {Step::Up, {160, 100}}};
    Run(left);
    EXPECT_EQ(recorder.seen.back().changes, 1) << "Up (the initial value) to Left";
    recorder.seen.clear();

    // A tap decides no direction, so the record still carries Left from the swipe before it.
    sim.tap({50, 50});
    ASSERT_EQ(recorder.Described(), (Lines{"0 OnTouch Began", "0 OnTouch Ended"}));
    EXPECT_EQ(recorder.seen[0].direction, DirectionEnum::Left);
    TouchInfo* record = recorder.seen[0].record;
    recorder.seen.clear();

    Run(left);
    EXPECT_EQ(recorder.seen.back().changes, 0) << "the count restarts; Left again is no change";
    Run(right);
    EXPECT_EQ(recorder.seen.back().changes, 1) << "the new swipe's first decision differs from the last";
    for (const Seen& s : recorder.seen) EXPECT_EQ(s.record, record);
}

TEST_F(TouchInspectorTest, TheMousePressRaisesBeganThenRunsAMovedUpdateInTheSameFrame) {
    sim.mouse_down({100, 100});
    ASSERT_EQ(recorder.Described(), (Lines{"-1 OnTouch Began"}));
    // The handler saw Began, but the live record has already gone on to Moved. That update raises
    // no callback because the path is still 0.
    EXPECT_EQ(recorder.seen[0].record->Phase, TouchPhase::Moved);
    sim.mouse_move({130, 100});
    sim.mouse_move({160, 100});
    sim.mouse_up({160, 100});
    EXPECT_EQ(recorder.Described(), (Lines{"-1 OnTouch Began", "-1 OnSwipeMoving Moved Right",
                                           "-1 OnSwipe Ended Right", "-1 OnTouch Ended swipe Right"}));
}

TEST_F(TouchInspectorTest, TheMouseIsIgnoredWhileAnyTouchIsReported) {
    sim.touch_down(0, {100, 100});
    // Finger 0 is still down, so neither the press nor the release of the mouse raises anything.
    sim.mouse_down({300, 300});
    sim.mouse_up({300, 300});
    EXPECT_EQ(recorder.Described(), (Lines{"0 OnTouch Began"}));
}

TEST_F(TouchInspectorTest, ACanceledTouchNeverEnds) {
    sim.touch_down(0, {100, 100});
    // The cancel changes the record's phase without raising a callback, and the frames that follow
    // bring no late end.
    sim.touch_cancel(0);
    sim.advance_frames(5);
    ASSERT_EQ(recorder.Described(), (Lines{"0 OnTouch Began"}));
    EXPECT_EQ(recorder.seen[0].record->Phase, TouchPhase::Canceled);

    // The canceled touch does not block its finger id: the next tap begins and ends normally.
    sim.tap({100, 100});
    EXPECT_EQ(recorder.Described(), (Lines{"0 OnTouch Began", "0 OnTouch Began", "0 OnTouch Ended"}));
}

TEST_F(TouchInspectorTest, HitListsKeepOnlyTheHighestSingleTouchPriority) {
    struct Case {
        const char* what;
        std::vector<std::string> tags;  // custom tag of A, B, C; "" for none
        bool useTaggable;
        Lines expected;
    };
    // The lowest number wins, and only hits carrying the winning tag stay. Tags are matched by
    // prefix, so the search for singleTouch_p1 also finds singleTouch_p10, which therefore beats
    // singleTouch_p2. A tag outside this family, such as cancelButton, filters nothing.
    const Case cases[] = {
        {"p0 beats p3", {"singleTouch_p3", "singleTouch_p0", ""}, true, {"B"}},
        {"p3 beats p5", {"singleTouch_p3", "", "singleTouch_p5"}, true, {"A"}},
        {"every hit with the winning tag",
         {"singleTouch_p0", "singleTouch_p0", "singleTouch_p4"},
         true,
         {"A", "B"}},
        {"no priority tag: all hits", {"", "cancelButton", ""}, true, {"A", "B", "C"}},
        {"a prefix counts: p10 answers for p1", {"singleTouch_p10", "singleTouch_p2", ""}, true, {"A"}},
        {"filtering off", {"singleTouch_p3", "singleTouch_p0", ""}, false, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        // Clears what earlier cases registered, so each tap is filtered by the tags of its own
        // three boxes.
        tapland::TagSystem::Reset();
        inspector->UseTaggable = c.useTaggable;
        std::vector<engine::SceneObject*> boxes;
        for (int i = 0; i < 3; ++i) {
            // Made without a position, so all three boxes lie on top of each other under the tap
            // at the middle of the screen.
            auto& box = sim.make_object(std::string(1, static_cast<char>('A' + i)));
            if (!c.tags[i].empty()) box.add_component<tapland::Taggable>(std::vector<std::string>{c.tags[i]});
            box.add_component<engine::BoxCollider>();
            boxes.push_back(&box);
        }
        recorder.seen.clear();
        sim.tap({640, 360});
        ASSERT_EQ(recorder.seen.size(), 2u) << c.what;
        for (const Seen& s : recorder.seen) {
            Lines start, end;
            // Ids are turned into names while the boxes still exist; they are destroyed at the end
            // of the case.
            for (int id : s.start)
                start.push_back(
                    engine::host_as<engine::ContentHost>(sim.engine()).find_by_instance_id(id)->name());
            for (int id : s.end)
                end.push_back(
                    engine::host_as<engine::ContentHost>(sim.engine()).find_by_instance_id(id)->name());
            EXPECT_EQ(start, c.expected) << c.what;
            EXPECT_EQ(end, c.expected) << c.what;
        }
        // The next case taps the same point, so these boxes must be gone at once and not merely by
        // the end of the frame.
        for (auto* box : boxes) sim.engine().destroy_now(*box);
    }
}

TEST_F(TouchInspectorTest, StartAndEndHitsFollowTheFinger) {
    auto& left = Box("Left", {-2, 0, 0});
    auto& right = Box("Right", {2, 0, 0});
    // Left is centred at x = 640 - 2 * 72 = 496 and Right at 784, so the two moves to 640 are over
    // neither box.
    sim.touch_down(0, sim.screen_point_of("Left"));
    sim.touch_move(0, {640, 360});  // the path so far is 0: no update is raised
    sim.touch_move(0, {640, 360});
    sim.touch_up(0, sim.screen_point_of("Right"));
    // Began, one OnSwipeMoving from the second move, which finds a path of 144 px, then OnSwipe
    // and OnTouch for the lift.
    ASSERT_EQ(recorder.seen.size(), 4u);
    EXPECT_EQ(recorder.seen[0].start, Ids{Id(left)});
    EXPECT_EQ(recorder.seen[0].end, Ids{Id(left)});
    EXPECT_EQ(recorder.seen[1].end, Ids{}) << "nothing under the middle of the screen";
    EXPECT_EQ(recorder.seen[3].start, Ids{Id(left)});
    EXPECT_EQ(recorder.seen[3].end, Ids{Id(right)});
}

TEST_F(TouchInspectorTest, ATouchOnAButtonOrPanelHitsNothingDrawnUnderIt) {
    auto& box = Box("Box");
    auto& canvas = sim.make_object("Canvas");
    canvas.add_component<engine::Canvas>();
    auto& button = sim.make_object("Button", {}, &canvas.transform());
    button.add_component<engine::UiRect>().set_size({200, 200});
    button.add_component<engine::UiImage>();
    sim.advance_frames(1);
    sim.tap({640, 360});
    ASSERT_FALSE(recorder.seen.empty());
    EXPECT_EQ(recorder.seen.back().start, Ids{}) << "the button covers the box";

    // With the button inactive the same tap reaches the box, which shows that the empty list above
    // came from the covering and not from a tap that missed.
    button.set_active(false);
    recorder.seen.clear();
    sim.tap({640, 360});
    ASSERT_FALSE(recorder.seen.empty());
    EXPECT_EQ(recorder.seen.back().start, Ids{Id(box)});
}

TEST_F(TouchInspectorTest, WasOnlyClickedMeansAFinishedTapThatBeganOnTheObject) {
    auto& cow = Box("Cow");
    Box("Pig", {3, 0, 0});
    recorder.watch = &cow.transform();
    const Vec2 onCow = sim.screen_point_of("Cow");
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool atEnd;
    };
    // The cow spans 604 to 676 px across. The last case starts outside at 595 and ends inside at
    // 610; its 15 px path makes it a tap, but the starting point decides. The swipe begins on the
    // cow and is still refused, because its path of 30 + 30 = 60 px is over the threshold.
    const Case cases[] = {
        {"tap on it", {{Step::Down, onCow}, {Step::Up, onCow}}, true},
        {"small slide off it", {{Step::Down, onCow}, {Step::Up, onCow + Vec2{15, 0}}}, true},
        {"swipe from it",
         {{Step::Down, onCow}, {Step::Move, onCow + Vec2{30, 0}}, {Step::Up, onCow + Vec2{60, 0}}},
         false},
        {"tap elsewhere",
         {{Step::Down, sim.screen_point_of("Pig")}, {Step::Up, sim.screen_point_of("Pig")}},
         false},
        {"began beside it, ended on it",
         {{Step::Down, onCow + Vec2{-45, 0}}, {Step::Up, onCow + Vec2{-30, 0}}},
         false},
    };
    for (const Case& c : cases) {
        recorder.seen.clear();
        Run(c.steps);
        ASSERT_GE(recorder.seen.size(), 2u) << c.what;
        EXPECT_FALSE(recorder.seen.front().onlyClicked) << c.what << ": not while it is down";
        EXPECT_EQ(recorder.seen.back().onlyClicked, c.atEnd) << c.what;
    }
}

TEST_F(TouchInspectorTest, RecordsTimeAndWorldPointsOnTheEngineClocks) {
    sim.touch_down(0, {640, 360});
    // A reference to the live record, so the checks below see it change with each move even though
    // no further callback has been raised.
    TouchInfo& record = *recorder.seen.at(0).record;
    EXPECT_EQ(record.StartTime, sim.engine().wall_now());
    sim.advance_frames(10);
    sim.touch_move(0, {712, 432});
    // Ten idle frames and the move's own frame: 11 * 20 ms.
    EXPECT_EQ(record.TotalTime(), std::chrono::milliseconds(220));
    EXPECT_NEAR(record.StartPositionWorldPoint().x, 0, 1e-4);
    EXPECT_NEAR(record.StartPositionWorldPoint().y, 0, 1e-4);
    // The move went 72 px right and 72 px up from the middle of the screen, one world unit on each
    // axis.
    EXPECT_NEAR(record.EndPositionWorldPoint().x, 1, 1e-4);
    EXPECT_NEAR(record.EndPositionWorldPoint().y, 1, 1e-4);
    // The lengths along the two axes are added, 72 + 72; the straight line would be only about
    // 102.
    EXPECT_FLOAT_EQ(record.TotalDistance(), 144);
    EXPECT_FALSE(record.IsSwipe) << "the threshold saw the path before this movement";
    // The finger stays where it is, but this update finds the 144 px already recorded and turns
    // the touch into a swipe.
    sim.touch_move(0, {712, 432});
    EXPECT_TRUE(record.IsSwipe);
}

// A handler turns on a break allowance as soon as a touch begins.
class SwipeBreakTest : public TouchInspectorTest {
protected:
    void Allow(float ms) {
        // The hook also runs when a touch ends, hence the phase check. The allowance is captured
        // by value because the hook outlives this call.
        recorder.onTouch = [ms](TouchInfo& info) {
            if (info.Phase == TouchPhase::Began) info.SetSwipeBreakDelay(ms);
        };
    }
    void SwipeRightAndLift() {
        // The first move finds no path and the second finds 30, so there is one OnSwipeMoving
        // before the lift; with an allowance set, the end may still be outstanding when this
        // returns.
        Run({{Step::Down, {100, 100}},
             {Step::Move, {130, 100}},
             {Step::Move, {160, 100}},
             {Step::Up, {160, 100}}});
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : recorder.Described()) n += l == line ? 1 : 0;
        return n;
    }
};

TEST_F(SwipeBreakTest, WithoutAReturnTheEndArrivesOnTheFrameTheCountdownDropsBelowZero) {
    struct Case {
        float allowanceMs;
        int framesAfterLift;  // 20 ms frames; the countdown starts on the lift's own frame
    };
    // Each frame takes off 20 ms. From 99 the lift's frame leaves 79, then come 59, 39, 19 and -1,
    // so the end arrives four frames later; from 100 the fourth frame leaves exactly 0 and a fifth
    // is needed. An allowance of 1 is used up on the lift's own frame.
    const Case cases[] = {{1, 0}, {20, 1}, {99, 4}, {100, 5}};  // 100 reaches 0 first: not yet below
    for (const Case& c : cases) {
        recorder.seen.clear();
        Allow(c.allowanceMs);
        SwipeRightAndLift();
        // Read right after the lift, so this is the frame in which the countdown took its first
        // step.
        const std::int64_t liftFrame = sim.engine().clock().frame();
        for (int i = 0; i < c.framesAfterLift; ++i) {
            // Checked before each advance, so an end that comes too early fails here, and one that
            // comes too late fails at the full list below.
            EXPECT_EQ(Count("0 OnSwipe Ended Right"), 0) << c.allowanceMs << " ms, frame +" << i;
            sim.advance_frames(1);
        }
        EXPECT_EQ(recorder.Described(), (Lines{"0 OnTouch Began", "0 OnSwipeMoving Moved Right",
                                               "0 OnSwipe Ended Right", "0 OnTouch Ended swipe Right"}))
            << c.allowanceMs << " ms";
        // The last traced raise is the closing OnTouch, so its frame number confirms the timing
        // apart from the loop above.
        auto swipes = sim.trace_of("touch");
        ASSERT_FALSE(swipes.empty());
        EXPECT_EQ(swipes.back()["frame"], liftFrame + c.framesAfterLift) << c.allowanceMs << " ms";
    }
    EXPECT_TRUE(sim.log_contains("End"));
    EXPECT_FALSE(sim.log_contains("Break")) << "only the mouse reports the hold";
}

TEST_F(SwipeBreakTest, TapsAreNeverHeldBack) {
    Allow(100);
    // The path is 0, so the touch is no swipe and its end comes with the lift despite the
    // allowance.
    sim.tap({100, 100});
    EXPECT_EQ(recorder.Described(), (Lines{"0 OnTouch Began", "0 OnTouch Ended"}));
}

TEST_F(SwipeBreakTest, AFingerReturningInTimeContinuesTheSameSwipe) {
    Allow(100);
    SwipeRightAndLift();
    // A copy, because seen grows below and a reference into the vector could be left dangling.
    const Seen began = recorder.seen.at(0);
    sim.advance_frames(1);
    sim.touch_down(0, {170, 100});  // not processed: the frame stops
    sim.touch_move(0, {200, 100});  // clears the hold
    // With these frames 7 * 20 = 140 ms have passed since the lift began the countdown, more than
    // the allowance. That no end has arrived shows that the return cancelled the hold.
    sim.advance_frames(3);
    EXPECT_EQ(recorder.Described(),
              (Lines{"0 OnTouch Began", "0 OnSwipeMoving Moved Right", "0 OnSwipeMoving Moved Right"}));
    sim.touch_up(0, {200, 100});
    // An allowance of 100 ms runs out five frames after the lift, so six are enough for the end to
    // arrive.
    sim.advance_frames(6);
    EXPECT_EQ(recorder.Described(),
              (Lines{"0 OnTouch Began", "0 OnSwipeMoving Moved Right", "0 OnSwipeMoving Moved Right",
                     "0 OnSwipe Ended Right", "0 OnTouch Ended swipe Right"}));
    const Seen& last = recorder.seen.back();
    EXPECT_EQ(last.startPosition, began.startPosition);
    EXPECT_EQ(last.startTime, began.startTime);
    EXPECT_FLOAT_EQ(last.horizontal, 100) << "30 + 30, then 40 from the lift point to the return's move";
}

TEST_F(SwipeBreakTest, TellsWhereATouchWouldContinueTheHeldSwipe) {
    Allow(100);
    EXPECT_FALSE(inspector->ContinuesHeldBackSwipe({160, 100, 0})) << "nothing held yet";
    SwipeRightAndLift();
    // Ten swipe thresholds (200 px) round where the finger lifted, while the end is held back.
    EXPECT_TRUE(inspector->ContinuesHeldBackSwipe({160, 100, 0}));
    EXPECT_TRUE(inspector->ContinuesHeldBackSwipe({360, 100, 0}));
    EXPECT_FALSE(inspector->ContinuesHeldBackSwipe({361, 100, 0}));
    // One frame more than the 100 ms hold needs after the lift.
    sim.advance_frames(6);
    ASSERT_EQ(Count("0 OnSwipe Ended Right"), 1);
    EXPECT_FALSE(inspector->ContinuesHeldBackSwipe({160, 100, 0})) << "the swipe has ended";
}

TEST_F(SwipeBreakTest, TheMouseLogsTheHoldAndItsEnd) {
    Allow(40);
    sim.mouse_down({100, 100});
    sim.mouse_move({130, 100});
    sim.mouse_move({160, 100});
    sim.mouse_up({160, 100});
    EXPECT_TRUE(sim.log_contains("Break"));
    EXPECT_FALSE(sim.log_contains("End"));
    EXPECT_EQ(Count("-1 OnSwipe Ended Right"), 0);
    // Of the 40 ms the lift's frame left 20; these two frames leave 0 and then -20, which releases
    // the end.
    sim.advance_frames(2);
    EXPECT_TRUE(sim.log_contains("End"));
    EXPECT_EQ(Count("-1 OnSwipe Ended Right"), 1);
    EXPECT_EQ(Count("-1 OnTouch Ended swipe Right"), 1);
}

struct Thrower : engine::Trackable {
    void Throw(TouchInfo& info) {
        // Stored before the throw, so the test can still reach the record afterwards.
        record = &info;
        throw std::runtime_error("handler failed");
    }
    TouchInfo* record = nullptr;
};

TEST_F(TouchInspectorTest, AThrowingHandlerStopsLaterHandlersAndTheInspectorsFrame) {
    recorder.seen.clear();
    Thrower thrower;
    // Handlers run in the order they were added: the recorder sees the call, the thrower fails,
    // and the one added last is not reached.
    TouchInspector::OnTouch.Add<&Thrower::Throw>(&thrower);
    Recorder late;  // added after the thrower
    sim.mouse_down({100, 100});
    // The exception does not reach the test; its text turns up in the log instead.
    EXPECT_TRUE(sim.log_contains("handler failed"));
    ASSERT_NE(thrower.record, nullptr);
    EXPECT_EQ(recorder.Described(), (Lines{"-1 OnTouch Began"}));
    EXPECT_TRUE(late.seen.empty());
    EXPECT_EQ(thrower.record->Phase, TouchPhase::Began) << "the press frame's Moved update never ran";
    // Thrower has no destructor that unsubscribes, so the test does it before the object goes out
    // of scope.
    TouchInspector::OnTouch.Remove<&Thrower::Throw>(&thrower);
}

TEST_F(TouchInspectorTest, AHandlerMayDestroyTheInspector) {
    // Destroys the inspector from inside the callback it is raising. The move and lift that follow
    // cover 60 px and would otherwise end as a swipe, so the single Began line shows that nothing
    // ran after the destruction.
    recorder.onTouch = [this](TouchInfo&) { sim.engine().destroy_now(inspector->object()); };
    sim.mouse_down({100, 100});
    sim.mouse_move({160, 100});
    sim.mouse_up({160, 100});
    EXPECT_EQ(recorder.Described(), (Lines{"-1 OnTouch Began"}));
}

TEST_F(TouchInspectorTest, TracesEveryRaiseWithObjectPathsBeforeTheHandlersRun) {
    auto& cow = Box("Cow");
    std::size_t linesWhenCalled = 0;
    // Counted inside the handler: one line already present at the first call means that the trace
    // is written before handlers run.
    recorder.onTouch = [&](TouchInfo&) { linesWhenCalled = sim.trace_of("touch").size(); };
    sim.touch_down(0, sim.screen_point_of("Cow"));
    EXPECT_EQ(linesWhenCalled, 1u);
    // Removed between press and lift, so the start list keeps an id that no longer resolves to a
    // path, and the lift finds nothing under the finger.
    sim.engine().destroy_now(cow);
    sim.touch_up(0, {640, 360});

    const auto lines = sim.trace_of("touch");
    ASSERT_EQ(lines.size(), 2u);
    Lines keys;
    for (auto& [key, value] : lines[0].items()) keys.push_back(key);
    // Compares names and order together, so a field that is added, dropped or moved fails here.
    EXPECT_EQ(keys, (Lines{"t", "frame", "kind", "callback", "finger", "phase", "swipe", "direction", "start",
                           "end"}));
    EXPECT_EQ(lines[0]["callback"], "OnTouch");
    EXPECT_EQ(lines[0]["finger"], 0);
    EXPECT_EQ(lines[0]["phase"], "Began");
    EXPECT_EQ(lines[0]["swipe"], false);
    // No swipe has decided a direction yet, so the trace shows the record's initial value.
    EXPECT_EQ(lines[0]["direction"], "Up");
    EXPECT_EQ(lines[0]["start"], engine::TraceFields::array({"Cow"}));
    EXPECT_EQ(lines[1]["phase"], "Ended");
    EXPECT_EQ(lines[1]["start"], engine::TraceFields::array({"?"})) << "the object is gone";
    EXPECT_EQ(lines[1]["end"], engine::TraceFields::array());
}

}  // namespace
