#pragma once
// Every creature that speaks a word, found in the scenes' content: what the Voices panel lists.

#include <span>
#include <string>
#include <vector>

namespace engine {
class ContentLibrary;
class SpriteCatalog;
}  // namespace engine

namespace tapland {

struct Talker {
    std::string word;    // the word's base name ("cow")
    std::string sprite;  // its picture; empty when none was found
    std::string object;  // the talker's object path in its scene, for the log and tests
};

struct TalkerWorld {
    std::string scene;
    std::vector<Talker> talkers;  // in the scene's order
};

// The talkers of each named scene, in the order given; a scene the content lacks gives an empty world.
// A talker is the object whose component has a word ("Talks"), or the creature whose talk bubble does.
// Its picture is the sprite named as its word, else the first sprite drawn in its object.
std::vector<TalkerWorld> FindTalkers(const engine::ContentLibrary& content,
                                     const engine::SpriteCatalog& sprites,
                                     std::span<const std::string> scenes);

}  // namespace tapland
