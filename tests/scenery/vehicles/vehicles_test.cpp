// Vehicles on a road: they drive on their motorised wheels, a tap stops them with a beep, and they
// start again 10.5 s later; the road's end takes a vehicle off and brings the next.

#include <gtest/gtest.h>

#include "engine/physics/body_2d.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/wheel_joint.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "input/touch_inspector.h"
#include "scenery/vehicles/vehicle_controller.h"
#include "scenery/vehicles/vehicles_dispatcher.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;

// Runs vehicles loaded from the game content along a simulated road and checks driving, stopping
// and the handover at the road's end. The fixture lays the road; a test then instantiates a jeep
// itself or lets a VehiclesDispatcher bring one. Results are read from the vehicle's state, its
// body's position and the simulation's trace of sounds. At 50 frames a second a frame lasts 20 ms,
// which limits how tightly the waits can bracket a moment.
class VehicleTest : public ::testing::Test {
protected:
    VehicleTest() : sim(SimulationOptions{.fps = 50, .load_content = true}) {
        sim.make_object("Inspector").add_component<tapland::TouchInspector>();
        // Vehicles meet only what is on their own layer, as the worlds' roads are.
        engine::SceneObject& road = sim.make_object("Road", {0, -2.25f, 0});
        road.set_layer(sim.engine().layer_index("Road"));
        // The box is 0.5 high around y = -2.25, so the driving surface lies at y = -2, half a unit
        // below the height at which vehicles are placed.
        road.add_component<engine::BoxCollider>().set_size({60, 0.5f});
    }
    static float X(const engine::SceneObject& v) { return v.get_component<engine::Body2D>()->position().x; }
    Simulation sim;
};

TEST_F(VehicleTest, TheJeepDrivesStopsWhenTappedAndStartsAgainTenAndAHalfSecondsLater) {
    engine::SceneObject& jeep = sim.engine().instantiate("Vehicles/Jeep", {-6, -1.5f, 0});
    auto& vehicle = *jeep.get_component<tapland::VehicleController>();
    sim.advance_ms(2000);
    const float x0 = X(jeep);
    sim.advance_ms(1000);
    EXPECT_GT(X(jeep) - x0, 1.5f) << "it drives right at the scene's scale";
    EXPECT_FLOAT_EQ(vehicle.CurrentSpeed(), vehicle.Speed);

    // Remembers the length of the trace, so that only a horn after this point counts as the answer
    // to the tap.
    const std::size_t before = sim.trace().size();
    sim.tap_object(jeep.name());
    EXPECT_FLOAT_EQ(vehicle.CurrentSpeed(), 0);
    EXPECT_TRUE(vehicle.Stopped());
    // The reference position is taken after 1.5 s, which gives the jeep time to come to rest
    // first.
    sim.advance_ms(1500);
    const float stoppedAt = X(jeep);
    sim.advance_ms(5000);
    EXPECT_NEAR(X(jeep), stoppedAt, 0.05f) << "the locked wheels hold it";
    bool beeped = false;
    for (std::size_t i = before; i < sim.trace().size(); ++i)
        beeped = beeped || sim.trace()[i].value("clip", "") == "Sounds/horn";
    EXPECT_TRUE(beeped);

    sim.advance_ms(3400);  // 9.9 s after the tap
    EXPECT_FLOAT_EQ(vehicle.CurrentSpeed(), 0);
    // 1500 + 5000 + 3400 + 200 ms is 10.1 s after the tap: the engine has sounded, but the speed
    // returns at 10.5 s, so it is still zero here and restored 500 ms later.
    sim.advance_ms(200);  // the countdown ends: the engine starts quietly
    const auto sounds = sim.trace_of("sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().value("clip", ""), "Sounds/engine");
    EXPECT_NEAR(sounds.back().value("volume", 0.0), 0.1, 1e-6);
    EXPECT_FLOAT_EQ(vehicle.CurrentSpeed(), 0);
    sim.advance_ms(500);
    EXPECT_FLOAT_EQ(vehicle.CurrentSpeed(), vehicle.Speed);
    sim.advance_ms(1500);
    EXPECT_GT(X(jeep) - stoppedAt, 1.0f);
}

TEST_F(VehicleTest, ATapDuringTheCountdownBeepsAgainAndCountsTenSecondsFromThere) {
    engine::SceneObject& jeep = sim.engine().instantiate("Vehicles/Jeep", {-6, -1.5f, 0});
    auto& vehicle = *jeep.get_component<tapland::VehicleController>();
    sim.advance_ms(1000);
    sim.tap_object(jeep.name());
    sim.advance_ms(5000);
    sim.tap_object(jeep.name());
    // This is 14.9 s after the first tap, which alone would have ended the stop at 10.5 s. Being
    // still stopped shows that the second tap restarted the wait; the next 700 ms lead to 10.6 s
    // after that tap.
    sim.advance_ms(9900);
    EXPECT_TRUE(vehicle.Stopped());
    sim.advance_ms(700);
    EXPECT_FALSE(vehicle.Stopped());
    EXPECT_FLOAT_EQ(vehicle.CurrentSpeed(), vehicle.Speed);
}

TEST_F(VehicleTest, TheRoadsEndTakesTheVehicleOffAndBringsExactlyOneMore) {
    engine::SceneObject& end = sim.make_object("End", {0, 0, 0});
    // The trigger has to be on the road's layer to meet the vehicles.
    end.set_layer(sim.engine().layer_index("Road"));
    end.add_component<engine::BoxCollider>().set_size({1, 6});
    end.get_component<engine::BoxCollider>()->set_is_trigger(true);
    auto& road = end.add_component<tapland::VehiclesDispatcher>();
    road.VehicleControllers = {{"Vehicles/Jeep"}, {"Vehicles/Camper"}};
    road._startPosition = {-6, -1.5f, 0};
    sim.advance_frames(2);
    ASSERT_TRUE(road.Instantiated);
    const std::string first = road.Instantiated->name();
    // The name ends in a running number, so the check holds whichever of the two vehicles comes.
    EXPECT_EQ(first.back(), '0');
    sim.advance_ms(3500);  // the first reaches the end with its body and both wheels
    ASSERT_TRUE(road.Instantiated);
    EXPECT_EQ(road.Instantiated->name().back(), '1');
    int vehicles = 0;
    sim.engine().for_each_object(
        [&](engine::SceneObject& o) { vehicles += o.get_component<tapland::VehicleController>() ? 1 : 0; });
    // One vehicle left means that the first was removed; two made in all means that the contacts
    // of its body and wheels brought one successor, not one each.
    EXPECT_EQ(vehicles, 1);
    EXPECT_EQ(road.instantiatedNo, 2);
}

TEST_F(VehicleTest, AVehicleThatNeverReachesTheEndStaysAndNoOtherComes) {
    engine::SceneObject& end = sim.make_object("End", {20, 0, 0});
    end.add_component<engine::BoxCollider>().set_size({1, 6});
    auto& road = end.add_component<tapland::VehiclesDispatcher>();
    road.VehicleControllers = {{"Vehicles/Jeep"}};
    road._startPosition = {-6, -1.5f, 0};
    sim.advance_frames(2);
    // The tap holds the jeep for 10.5 s, so it is still standing far short of x = 20 when the 5 s
    // are over.
    sim.tap_object(road.Instantiated->name());
    sim.advance_ms(5000);
    EXPECT_EQ(road.instantiatedNo, 1);
}

}  // namespace
