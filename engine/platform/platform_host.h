#pragma once
// What platform services look like to the floors above: the host's installed ones.

namespace engine {

class Component;
class Localization;
class PreferenceStore;
class Resources;
class SystemCalls;

class PlatformHost {
public:
    // Translated texts; stored preferences; system calls; packaged resources.
    virtual Localization& localization() = 0;
    virtual PreferenceStore& preferences() = 0;
    virtual SystemCalls& system() = 0;
    virtual Resources& resources() = 0;
    // The window is minimised or the page hidden (the backend says so); the game may stop its clocks.
    virtual bool hidden() const = 0;

protected:
    ~PlatformHost() = default;
};

// The host of the component's scene as a PlatformHost (the runtime's Engine is one).
PlatformHost& platform_host(const Component& component);

}  // namespace engine
