#pragma once
// A bare clock and scheduler, installed for the test, with the errors it reports collected as text.

#include <exception>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/scheduler.h"
#include "engine/base/clock.h"

namespace tapland::testing {

class AsyncTest : public ::testing::Test {
protected:
    static constexpr engine::Micros frame_us = 16'667;

    AsyncTest() : previous_(engine::Scheduler::install(&scheduler_)) {
        scheduler_.set_error_handler([this](std::exception_ptr e) { errors_.push_back(describe(e)); });
    }
    ~AsyncTest() override {
        scheduler_.cancel_all();
        engine::Scheduler::install(previous_);
    }

    // One frame as the engine runs it for tasks: time moves, then timers, then frame waiters.
    void frame(engine::Micros delta = frame_us) {
        clock_.begin_frame(delta);
        scheduler_.run_timers();
        scheduler_.run_frame_waiters();
    }
    void frames(int n, engine::Micros delta = frame_us) {
        for (int i = 0; i < n; ++i) frame(delta);
    }

    static std::string describe(std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            return x.what();
        } catch (...) {
            return "?";
        }
    }

    engine::Clock clock_;
    std::vector<std::string> errors_;  // before the scheduler: its destructor may still report
    engine::Scheduler scheduler_{clock_};
    engine::Scheduler* previous_;
};

// Counts destructions, so a test sees a coroutine's locals go.
struct DestructionProbe {
    int* count;
    explicit DestructionProbe(int& c) : count(&c) {}
    DestructionProbe(const DestructionProbe&) = delete;
    DestructionProbe& operator=(const DestructionProbe&) = delete;
    ~DestructionProbe() { ++*count; }
};

}  // namespace tapland::testing
