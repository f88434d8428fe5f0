#pragma once
// A road with one vehicle on it at a time: the shuffled ring of vehicle templates, and the end of the
// road (this object's collider), where the vehicle is taken off and the next one starts.

#include <vector>

#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class SceneObject;
struct Collision;
}  // namespace engine

namespace tapland {

class VehiclesDispatcher : public engine::Component {
public:
    std::vector<engine::TemplateRef> VehicleControllers;
    int currentIndex = 0;
    engine::Ref<engine::SceneObject> Instantiated;
    int instantiatedNo = 0;
    // Where every vehicle starts (world units); the scene places it just beyond the screen's edge.
    engine::Vec3 _startPosition{-15.91f, 3.24f, 0};

    void InstaniateCurrent();
    void InstaniateNext();
    void InstaniatePrev();

protected:
    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_collision_enter(const engine::Collision& collision) override;

private:
    // The vehicle on the road reached the end: it goes and the next one starts.
    void Arrived(const engine::SceneObject& part);
};

}  // namespace tapland
