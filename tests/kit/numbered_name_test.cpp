#include "kit/numbered_name.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace {

// A dispatched copy reads as its template's name with the number after it, whatever the name's length.
TEST(NumberName, AppendsTheNumberToTheName) {
    const std::string longest(116, 'x');  // the longest that still leaves room for any int on the stack
    const std::string longer(300, 'y');
    struct Case {
        std::string name;
        int number;
        std::string wanted;
    };
    const Case cases[] = {
        {"Balloon", 0, "Balloon0"},
        {"Balloon", 12, "Balloon12"},
        {"", 3, "3"},
        {"Kite", -4, "Kite-4"},
        {"Kite", INT_MIN, "Kite" + std::to_string(INT_MIN)},
        {longest, INT_MAX, longest + std::to_string(INT_MAX)},
        {longer, 7, longer + "7"},
    };
    engine::Engine e;
    for (const Case& c : cases) {
        engine::SceneObject& copy = e.active_scene().create_object(c.name);
        tapland::NumberName(copy, c.number);
        EXPECT_EQ(copy.name(), c.wanted) << c.name.size() << " characters, " << c.number;
    }
}

}  // namespace
