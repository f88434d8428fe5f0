#pragma once
// The rating screen: a small funnel of four panels (do you enjoy it, yes, no, sorry), with links to this
// app's store page and to a mail to the maker's support.

#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

namespace tapland {

class RateUsManager : public engine::Component {
public:
    engine::Ref<engine::SceneObject> PanelDoYouEnjoy;
    engine::Ref<engine::SceneObject> PanelNo;
    engine::Ref<engine::SceneObject> PanelYes;
    engine::Ref<engine::SceneObject> PanelSorry;

    void ShowPanelDoYouEnjoy();
    void ShowPanelNo();
    void ShowPanelYes();
    void ShowPanelSorry(std::string whySorry);
    // One level up; from the first panel it closes the screen and shows "Main".
    void BackButton();
    void WriteAnEmail();
    void OpenGoogleRate();

protected:
    void on_enabled() override;
};

}  // namespace tapland
