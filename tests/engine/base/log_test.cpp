/*
 * Checks the path of a log message from the write to its readers. An entry is formatted as one
 * line for the stderr echo and handed to the listeners in the order they were added. Writes on the
 * main thread reach listeners during the call, while those of a worker wait until the main thread
 * delivers them. The echo has its own threshold and does not wait for that delivery. The listener
 * tests share a fixture that turns the echo off and collects what was heard.
 */
#include "engine/base/log.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/log_recorder.h"

namespace engine {
namespace {

using tapland::platform_testing::LogRecorder;

class LogTest : public ::testing::Test {
protected:
    // A new Log echoes warnings and worse to stderr; with the echo off, anything a test captures
    // there comes from another route.
    void SetUp() override { log.set_echo(std::nullopt); }
    Log log;
    std::vector<std::string> heard;
};

TEST(LogLevelTest, NamesAreLowerCase) {
    EXPECT_STREQ(to_string(LogLevel::Info), "info");
    EXPECT_STREQ(to_string(LogLevel::Warning), "warning");
    EXPECT_STREQ(to_string(LogLevel::Error), "error");
    EXPECT_STREQ(to_string(LogLevel::Exception), "exception");
}

TEST(LogLineTest, OneLineWithStackAfterBar) {
    EXPECT_EQ(format_log_line({LogLevel::Warning, "low battery", ""}), "[warning] low battery");
    // Each line break character becomes one space, so \r\n turns into the two spaces in "in
    // Handler". An empty stack, as in the case above, also leaves out the bar.
    EXPECT_EQ(format_log_line({LogLevel::Exception, "bad\nthing", "in\r\nHandler"}),
              "[exception] bad thing | in  Handler");
}

TEST_F(LogTest, ListenersHearEveryLevelInOrderOfAdding) {
    log.add_listener([&](const LogEntry& e) {
        heard.push_back(std::string("a:") + to_string(e.level) + ":" + e.message);
    });
    log.add_listener([&](const LogEntry& e) { heard.push_back("b:" + e.message); });
    log.info("one");
    log.error("two");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:info:one", "b:one", "a:error:two", "b:two"}));
}

TEST_F(LogTest, RemovedListenerIsNotCalledAgain) {
    int id = log.add_listener([&](const LogEntry& e) { heard.push_back(e.message); });
    log.info("before");
    log.remove_listener(id);
    log.info("after");
    EXPECT_EQ(heard, std::vector<std::string>{"before"});
}

TEST_F(LogTest, ListenerRemovingALaterOneDuringACallSilencesItAtOnce) {
    int later = 0;
    log.add_listener([&](const LogEntry&) {
        heard.push_back("first");
        // later is captured by reference because its id is known only after the next add_listener.
        // The second listener is removed before its turn on "x", so it never hears anything; on
        // "y" the same id is removed again, which must do no harm.
        log.remove_listener(later);
    });
    later = log.add_listener([&](const LogEntry&) { heard.push_back("later"); });
    log.info("x");
    log.info("y");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first"}));
}

TEST_F(LogTest, ListenerMayRemoveItselfAndAddAnotherThatHearsTheNextMessage) {
    int self = 0;
    self = log.add_listener([&](const LogEntry& e) {
        heard.push_back("once:" + e.message);
        // The closure still uses its captures after removing itself, so the log must keep a
        // removed listener alive until its call returns. The one added here misses message 1 and
        // hears message 2 after "steady", as it is last in order.
        log.remove_listener(self);
        log.add_listener([&](const LogEntry& next) { heard.push_back("added:" + next.message); });
    });
    log.add_listener([&](const LogEntry& e) { heard.push_back("steady:" + e.message); });
    log.info("1");
    log.info("2");
    EXPECT_EQ(heard, (std::vector<std::string>{"once:1", "steady:1", "steady:2", "added:2"}));
}

TEST_F(LogTest, ThrowingListenerDoesNotStopTheOthers) {
    log.add_listener([](const LogEntry&) { throw std::runtime_error("listener broke"); });
    log.add_listener([&](const LogEntry& e) { heard.push_back(e.message); });
    ::testing::internal::CaptureStderr();
    // The failure must appear on stderr although the echo is off, so it cannot depend on the echo
    // threshold.
    EXPECT_NO_THROW(log.info("still heard"));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(heard, std::vector<std::string>{"still heard"});
    EXPECT_NE(err.find("listener broke"), std::string::npos);
}

TEST_F(LogTest, ExceptionsCarryWhatAndContext) {
    LogRecorder rec(log);
    log.exception(std::runtime_error("boom"), "OnTouch");
    log.exception(std::make_exception_ptr(std::logic_error("inner")), "Task");
    // An int has no what(), so a fixed text stands in. The null pointer on the next line needs a
    // check of its own, since rethrowing a null exception_ptr is undefined.
    log.exception(std::make_exception_ptr(42));
    log.exception(std::exception_ptr());
    ASSERT_EQ(rec.entries().size(), 4u);
    for (const auto& e : rec.entries()) EXPECT_EQ(e.level, LogLevel::Exception);
    EXPECT_EQ(rec.entries()[0].message, "boom");
    EXPECT_EQ(rec.entries()[0].stack, "OnTouch");
    EXPECT_EQ(rec.entries()[1].message, "inner");
    EXPECT_EQ(rec.entries()[1].stack, "Task");
    EXPECT_EQ(rec.entries()[2].message, "unknown exception");
    EXPECT_EQ(rec.entries()[3].message, "empty exception");
}

TEST_F(LogTest, WorkerWritesReachListenersOnTheMainThreadInOrder) {
    std::vector<std::thread::id> threads;
    log.add_listener([&](const LogEntry& e) {
        heard.push_back(e.message);
        threads.push_back(std::this_thread::get_id());
    });
    std::thread([&] {
        log.warning("from worker 1");
        log.warning("from worker 2");
    }).join();
    // The worker has been joined, so reading heard is no race, and an empty list shows that
    // nothing was delivered on its thread.
    EXPECT_TRUE(heard.empty());
    log.info("main");
    log.deliver_pending();
    EXPECT_EQ(heard, (std::vector<std::string>{"from worker 1", "from worker 2", "main"}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(LogTest, DeliverPendingHandsOverWorkerMessagesOnce) {
    log.add_listener([&](const LogEntry& e) { heard.push_back(e.message); });
    std::thread([&] { log.error("late"); }).join();
    log.deliver_pending();
    // The second call must find nothing left to deliver, or "late" would be heard twice.
    log.deliver_pending();
    EXPECT_EQ(heard, std::vector<std::string>{"late"});
}

// An empty threshold turns the echo off altogether, for explanations too.
struct EchoCase {
    std::optional<LogLevel> threshold;
    std::string expected;
};

class LogEchoTest : public ::testing::TestWithParam<EchoCase> {};

TEST_P(LogEchoTest, EchoesAtOrAboveTheThreshold) {
    Log log;
    // The Warning case leaves the log untouched, so it also pins Warning as the default threshold.
    if (GetParam().threshold != LogLevel::Warning) log.set_echo(GetParam().threshold);
    ::testing::internal::CaptureStderr();
    log.info("i");
    log.warning("w");
    log.error("e");
    log.explain("x");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), GetParam().expected);
}

// An explanation is an info entry that is echoed wherever the error before it is.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, LogEchoTest,
    ::testing::Values(EchoCase{LogLevel::Warning, "[warning] w\n[error] e\n[info] x\n"},
                      EchoCase{LogLevel::Info, "[info] i\n[warning] w\n[error] e\n[info] x\n"},
                      EchoCase{LogLevel::Error, "[error] e\n[info] x\n"}, EchoCase{std::nullopt, ""}));

TEST_F(LogTest, ExplanationIsHeardAtInfoLevel) {
    std::vector<LogLevel> levels;
    log.add_listener([&](const LogEntry& e) { levels.push_back(e.level); });
    log.explain("what it means");
    EXPECT_EQ(levels, std::vector<LogLevel>{LogLevel::Info});
}

TEST(LogEchoDefaultTest, WorkerMessagesAreEchoedAtOnce) {
    Log log;
    ::testing::internal::CaptureStderr();
    // Nothing calls deliver_pending here, so the line can reach stderr only if the write itself
    // echoes it.
    std::thread([&] { log.error("worker failed"); }).join();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[error] worker failed\n");
}

}  // namespace
}  // namespace engine
