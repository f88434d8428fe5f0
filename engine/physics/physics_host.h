#pragma once
// What bodies, colliders and joints need from the host beyond SceneHost: the physics world.

namespace engine {

class Component;
class PhysicsWorld2D;

class PhysicsHost {
public:
    virtual PhysicsWorld2D& physics() = 0;

protected:
    ~PhysicsHost() = default;
};

// The host of the component's scene as a PhysicsHost (the runtime's Engine is one).
PhysicsHost& physics_host(const Component& component);

}  // namespace engine
