// tapland: the game, or with --headless a scripted run on the virtual clock.

#include <iostream>
#include <string>
#include <vector>

#include "app/allocation_counter.h"
#include "app/headless_app.h"
#include "app/options.h"
#include "app/window_app.h"

#ifdef __EMSCRIPTEN__
#include "app/web_app.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    tapland::OptionsError error;
    auto options = tapland::parse_options(args, error);
    if (!options) {
        std::cerr << "tapland: " << error.message << "\n" << tapland::usage_text();
        return 2;
    }
    if (options->help) {
        std::cout << tapland::usage_text();
        return 0;
    }
    if (options->version) {
        std::cout << tapland::version_text();
        return 0;
    }
    try {
#ifdef __EMSCRIPTEN__
        // In a page there is only the page: main returns and the browser's frames run the game.
        return tapland::run_web(*options);
#else
        if (!options->headless) return tapland::run_window(*options, &tapland::heap_allocations);
        return tapland::run_headless(*options, &tapland::heap_allocations);
#endif
    } catch (const std::exception& e) {
        std::cerr << "tapland: " << e.what() << "\n";
        return 1;
    }
}
