// What one saved setting costs by the number of keys in the preference file: every save rewrites the
// file, so a save should grow with the keys, not with their square.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/platform/preference_store.h"

namespace {

void BM_SaveOneValue(benchmark::State& state) {
    const auto keys = static_cast<int>(state.range(0));
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tapland-bench-prefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Log log;
    log.set_echo(std::nullopt);
    std::filesystem::create_directories(dir);
    {
        std::ofstream file(dir / "preferences.json");
        file << "{";
        for (int i = 0; i < keys; ++i)
            file << (i ? ",\n" : "\n") << "  \"R2xvYmFsU2V0dGluZ3Mu" << i << "\": \"VHJ1ZQ==\"";
        file << "\n}\n";
    }
    {
        engine::FilePreferenceStore store(dir / "preferences.json", log);
        int n = 0;
        for (auto _ : state) store.set("R2xvYmFsU2V0dGluZ3MuUnVuQ250VmFsdWU=", std::to_string(++n));
    }
    state.SetComplexityN(keys);
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_SaveOneValue)
    ->RangeMultiplier(4)
    ->Range(256, 16384)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
