/*
 * Picks one of four balloon colours from a shape name or a small index. Both mappings fall back to
 * red, so an unknown name, a negative index or one above 2 still gets a colour.
 */
#include "minigames/balloons/balloon_colors.h"

#include "minigames/hunt/shape_names.h"

namespace tapland {

engine::Color ShapeBalloonColor(std::string_view spriteName) {
    const std::string name = LowerCase(spriteName);
    if (name == "star") return kBalloonYellow;
    if (name == "triangle") return kBalloonMagenta;
    if (name == "circle") return kBalloonGreen;
    return kBalloonRed;
}

engine::Color PlainBalloonColor(int colorIndex) {
    switch (colorIndex) {
        case 0:
            return kBalloonYellow;
        case 1:
            return kBalloonMagenta;
        case 2:
            return kBalloonGreen;
        default:
            return kBalloonRed;
    }
}

}  // namespace tapland
