#pragma once
// A sound the engine can play: its resource name, its file and the facts read from the file's header.

#include <string>

namespace engine {

struct AudioClip {
    std::string name;  // resource name, '/' separated, without extension ("Talks/cat_polish")
    std::string file;  // absolute path
    double length_seconds = 0;
    int sample_rate = 0;
    int channels = 0;
};

}  // namespace engine
