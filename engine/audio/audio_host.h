#pragma once
// What sound needs from the host beyond SceneHost: the audio system.

namespace engine {

class Component;
class AudioSystem;

class AudioHost {
public:
    // Clips, the mixer and the global pause.
    virtual AudioSystem& audio() = 0;

protected:
    ~AudioHost() = default;
};

// The host of the component's scene as a AudioHost (the runtime's Engine is one).
AudioHost& audio_host(const Component& component);

}  // namespace engine
