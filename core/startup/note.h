#pragma once
// A free comment for scene authors; it does nothing at run time.

#include <string>

#include "engine/scene/component.h"

namespace tapland {

class Note : public engine::Component {
public:
    std::string Notes = "Comment Here.";
};

}  // namespace tapland
