#pragma once
// `pose` lines: an object's world pose, active flag and motion, for the input script's inspect verb
// and for poses sampled every N frames.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

// An object by name or path, inactive ones included: the active ones first, as Engine::find finds them.
SceneObject* find_any_object(const Engine& engine, std::string_view name_or_path);

// One pose line: path, world position, rotation (degrees) and scale, the active flag; the body's
// velocity with a body, the living particle count with a particle system.
void record_pose(Engine& engine, const SceneObject& object);

// Writes the pose lines of the named objects on the frames that are multiples of `every` (frame 0,
// before the first frame, included). A name with no object on a frame has no line on it.
class PoseSampler {
public:
    PoseSampler(Engine& engine, std::vector<std::string> names, int every);

    void sample();
    // The names that matched no object on any sampled frame.
    std::vector<std::string> never_found() const;

private:
    Engine* engine_;
    std::vector<std::string> names_;
    std::vector<bool> found_;
    std::int64_t every_;
};

}  // namespace engine
