#pragma once
// The swimming fish: swims off on a tap, faster with every further tap, kisses the first fish it
// meets and swims home to "seaNemoStartPoint" at twice its speed. One that reaches the edge of the view
// without meeting a fish turns there and swims home the same way, so it never swims off for good; the
// way home ends over or past the marker, even where it turned while still over it.

#include "engine/base/ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace engine {
class Body2D;
class SceneObject;
}  // namespace engine

namespace tapland {

class SeaNemoController : public EntityBase {
public:
    // Base swimming speed in world units per second; the sign is the direction.
    float Speed = -1;
    engine::ClipRef KissSound;

    bool IsSwimming() const { return _isSwimming; }
    bool IsReturning() const { return _isReturning; }
    // The speed it swims at now.
    float CurrentSpeed() const { return _speed; }

protected:
    // The base set-up, then the fish's own body.
    void on_created() override;
    // A fish (engine tag "fish") starts the kiss and the way home; the start point ends it.
    void on_trigger_enter(engine::Collider& other) override;
    // Off it goes; each tap while it swims makes it 10 % faster; nothing while it returns.
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;
    // Watches for the view's edge while it swims out, and for its start point on the way home.
    void on_frame() override;

private:
    engine::Task<> MeetAsync(bool fish, bool home);
    // About turn and home at twice the base speed.
    void SwimHome();
    // Stops at home, facing its start direction.
    void Arrive();
    bool ReachedHome(const engine::Bounds2& self);

    engine::Ref<engine::Body2D> _rigidBody;
    float _speed = 0;
    bool _isReturning = false;
    bool _isSwimming = false;
    // Moving home (after the kiss has played).
    bool _goingHome = false;
    engine::Ref<engine::SceneObject> _home;
};

}  // namespace tapland
