// tapland_synth RECIPES CLIP OUT.wav: renders one clip of the recipe file into a WAV file.

#include <exception>
#include <filesystem>
#include <iostream>
#include <span>
#include <string_view>

#include "tools/synth/recipe.h"
#include "tools/synth/render.h"
#include "tools/synth/wav_file.h"

// Exit code 0 means the clip was written, 1 that it is unknown or something failed, 2 a wrong
// number of arguments.
int main(int argc, char** argv) {
    using namespace tapland::synth;
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    if (args.size() != 4) {
        std::cerr << "usage: tapland_synth RECIPES.json CLIP OUT.wav\n";
        return 2;
    }
    try {
        const std::string_view wanted = args[2];
        // The whole file is parsed and checked before the search, so a fault in another clip also
        // stops this one.
        for (const Recipe& recipe : load_recipes(args[1])) {
            if (recipe.name != wanted) continue;
            write_wav(args[3], to_pcm16(render(recipe)), sample_rate);
            return 0;
        }
        // Reached only when no name matched; it then shares the return of 1 with the errors.
        std::cerr << "tapland_synth: no clip \"" << wanted << "\" in " << args[1] << "\n";
    } catch (const std::exception& error) {
        std::cerr << "tapland_synth: " << error.what() << "\n";
    }
    return 1;
}
