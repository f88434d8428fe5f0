// What every run shares: where its randomness comes from, and reading the input script.

#include "app/run_steps.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/headless/input_script.h"
#include "engine/scene/scene_object.h"

#include "app/options.h"
#include "menus/calculator_manager.h"

#include "support/simulation.h"

#include "headless_fixture.h"

namespace {

using tapland::Options;
using tapland::run_seed;
using tapland::RunKind;

TEST(RunSeed, HeadlessRunsRepeatAndAGivenSeedHoldsForBoth) {
    Options options;
    // With no seed given, two calls must agree, which is what lets a headless run be repeated.
    EXPECT_EQ(run_seed(options, RunKind::Headless), run_seed(options, RunKind::Headless));
    options.seed = 42;
    EXPECT_EQ(run_seed(options, RunKind::Headless), 42u);
    EXPECT_EQ(run_seed(options, RunKind::Window), 42u);
}

TEST(RunSeed, EachWindowStartAsksTheGateSomethingElse) {
    // A child must not learn which button to tap: starts without --seed differ, and so does the gate.
    std::set<std::uint64_t> seeds;
    std::set<std::string> gates;
    for (int start = 0; start < 8; ++start) {
        // Default options carry no seed, so run_seed has to come up with one by itself on each
        // pass.
        const std::uint64_t seed = run_seed(Options{}, RunKind::Window);
        seeds.insert(seed);
        tapland::testing::Simulation sim({.seed = seed});
        // The object belongs to this pass's simulation, so the pointer must not be kept beyond the
        // loop body.
        auto* gate = &sim.make_object("Gate").add_component<tapland::CalculatorManager>();
        sim.advance_frames(1);
        // Question and answer are joined, so two gates count as different when either part
        // differs.
        gates.insert(gate->SelectedSet().Question + gate->SelectedSet().GoodAnswer);
    }
    EXPECT_EQ(seeds.size(), 8u);
    // Weaker than the check on seeds on purpose: different seeds may still draw the same question,
    // so eight starts need only give two different gates.
    EXPECT_GT(gates.size(), 1u);
}

class InputScriptFile : public app_test::HeadlessRun {};

TEST_F(InputScriptFile, AFolderOrADeviceIsNoScript) {
    std::vector<engine::ScriptAction> actions;
    // /dev/zero never reaches an end, so a loader that simply read to the end of the file would
    // hang here instead of reporting a problem.
    for (const std::string& file : {dir_.string(), std::string("/dev/zero")}) {
        Options options;
        options.input_file = file;
        std::optional<std::string> problem = tapland::load_input_script(options, actions);
        ASSERT_TRUE(problem) << file;
        EXPECT_NE(problem->find("cannot read input script '" + file + "'"), std::string::npos) << *problem;
    }
    Options options;
    options.input_file = write("taps.txt", "0.5 tap 10 20\n").string();
    EXPECT_EQ(tapland::load_input_script(options, actions), std::nullopt);
    // The same vector went through both refused loads, so a size of 1 also shows that nothing from
    // them remains in it.
    EXPECT_EQ(actions.size(), 1u);
}

}  // namespace
