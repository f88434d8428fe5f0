#pragma once
// What scenes and the floors above them need from whoever runs the frames (the runtime's Engine).

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/math/vec.h"

namespace engine {

class Clock;
class Log;
class Trace;
class Random;
class SceneObject;
class Component;
class InputState;
namespace detail {
class SceneBookkeeping;
}

// An engine-tag search or assignment for a tag the project never declared.
class TagError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The narrow face of the engine that objects and components see. Each floor above adds its own
// host interface (ContentHost, GraphicsHost, ...); the runtime's Engine implements them all.
class SceneHost {
public:
    virtual const Clock& clock() const = 0;
    // Local date and time now: the wall-clock start plus the clock's time.
    virtual std::chrono::system_clock::time_point wall_now() const = 0;
    virtual Log& log() = 0;
    virtual Trace& trace() = 0;
    // The shared random source.
    virtual Random& random() = 0;
    // This frame's touches, mouse and back key.
    virtual InputState& input() = 0;
    virtual Vec2 screen_size() const = 0;
    virtual bool tag_declared(std::string_view tag) const = 0;
    // -1 when the layer name is unknown.
    virtual int layer_index(std::string_view name) const = 0;
    virtual std::string layer_name(int index) const = 0;
    // The name content registered for a component type; empty when none.
    virtual std::string_view registered_name(std::type_index type) const = 0;
    // Destroys the object and its subtree at the end of the frame.
    virtual void destroy(SceneObject& object) = 0;
    // Destroys the component alone at the end of the frame.
    virtual void destroy(Component& component) = 0;
    // While a build pause is held, new components and activations run no hooks.
    virtual bool building() const = 0;
    // The host's lists of live components; only the engine's own floors include its definition.
    virtual detail::SceneBookkeeping& bookkeeping() = 0;

    // The host running on this thread; null when none.
    static SceneHost* current();

    virtual ~SceneHost() = default;
    SceneHost(const SceneHost&) = delete;
    SceneHost& operator=(const SceneHost&) = delete;

    // Unique for the process and never reused: tells a host from a later one at the same address.
    std::uint64_t serial() const { return serial_; }

protected:
    SceneHost();

private:
    std::uint64_t serial_;
};

// The host as the floor interface H it also implements; throws std::bad_cast when it does not.
// The cast is remembered per thread for the last host it was asked about: renderers ask for their
// floor's host several times a frame each, and a cast across the engine's many bases walks its type graph.
template <class H>
H& host_as(SceneHost& host) {
    thread_local const SceneHost* seen = nullptr;
    thread_local std::uint64_t seen_serial = 0;
    thread_local H* cast = nullptr;
    if (&host != seen || host.serial() != seen_serial) {
        cast = &dynamic_cast<H&>(host);
        seen = &host;
        seen_serial = host.serial();
    }
    return *cast;
}

// The current host as H (SceneHost by default), for code that holds no component: throws
// std::logic_error when no host runs on this thread, std::bad_cast when it does not implement H.
template <class H = SceneHost>
H& current_host() {
    SceneHost* host = SceneHost::current();
    if (!host) throw std::logic_error("no engine is running on this thread");
    return host_as<H>(*host);
}

// The current host as H, or null when there is none or it does not implement H.
template <class H>
H* current_host_as() {
    return dynamic_cast<H*>(SceneHost::current());
}

}  // namespace engine
