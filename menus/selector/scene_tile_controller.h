#pragma once
// A tile of the scene selector: a tap answers at once (the tile's bounce and its animal's sound come
// from its other components) and asks for its world a moment later, so the child sees the answer
// before the world replaces the selector.

#include <string>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/base/subscription.h"
#include "engine/scene/component.h"

namespace tapland {

class GameManager;

class SceneTileController : public engine::Component {
public:
    std::string SceneName;
    engine::Ref<tapland::GameManager> Navigation;
    int LoadDelayInMs = 350;

    // What a tap on the tile's Button does; later taps on the same tile change nothing.
    void Choose();
    bool IsChosen() const { return _chosen; }

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    engine::Task<> LoadAfterAnswer();

    bool _chosen = false;
    engine::Subscription _clicks;
};

}  // namespace tapland
