// Publishing one event to K live subscribers against a plain virtual call to K objects: the hub's cost
// per subscriber, and proof that a steady publication allocates nothing.

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/events/event_aggregator.h"
#include "core/events/global_settings_changed.h"

namespace {

std::atomic<long> allocations{0};

// Out of line, so the optimiser does not pair this free with operator new and warn about a mismatch.
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }

}  // namespace

// Counts every heap allocation, so the benchmark shows that a steady publication makes none.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }

namespace {

using Events::GlobalSettingsChanged;

class Listener : public Events::ISubscriber<GlobalSettingsChanged> {
public:
    void OnEventHandler(const GlobalSettingsChanged& e) override { received += e.FromSettings ? 1 : 2; }
    long received = 0;
};

std::vector<std::unique_ptr<Listener>> MakeListeners(int count) {
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < count; ++i) listeners.push_back(std::make_unique<Listener>());
    return listeners;
}

void SetCounters(benchmark::State& state, int subscribers, long allocationsDuringRun) {
    state.counters["per_subscriber"] = benchmark::Counter(
        subscribers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocationsDuringRun), benchmark::Counter::kAvgIterations);
}

void BM_PublishToSubscribers(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    Events::EventAggregator hub;
    auto listeners = MakeListeners(k);
    for (auto& listener : listeners) hub.SubscribeEvent(listener.get());
    const GlobalSettingsChanged event(false);
    hub.PublishEvent(event);

    long before = allocations.load();
    for (auto _ : state) {
        hub.PublishEvent(event);
        benchmark::ClobberMemory();
    }
    SetCounters(state, k, allocations.load() - before);
}

void BM_DirectVirtualCalls(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    auto listeners = MakeListeners(k);
    std::vector<Events::ISubscriber<GlobalSettingsChanged>*> targets;
    for (auto& listener : listeners) targets.push_back(listener.get());
    benchmark::DoNotOptimize(targets.data());
    const GlobalSettingsChanged event(false);

    long before = allocations.load();
    for (auto _ : state) {
        for (auto it = targets.rbegin(); it != targets.rend(); ++it) (*it)->OnEventHandler(event);
        benchmark::ClobberMemory();
    }
    SetCounters(state, k, allocations.load() - before);
}

}  // namespace

BENCHMARK(BM_PublishToSubscribers)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_DirectVirtualCalls)->Arg(1)->Arg(10)->Arg(100);

BENCHMARK_MAIN();
