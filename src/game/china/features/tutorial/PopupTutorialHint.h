#pragma once

#include "game/china/platform/KPXComponent.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class Localizer;
class PopupController;

/// Offered by the login rewards while the guide leads and the network is missing: connect again, or skip the guided
/// runs for good. It stands over the guide's page when one is up.
class PopupTutorialHint : public KPXComponent {
    CLASS(PopupTutorialHint, KPXComponent)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupTutorialHint";
    static constexpr float CONNECT_TIME_OUT = 5.f;  // real seconds

    void OnSkip();
    void OnConnect();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnBackButton() override;
    void CheckConnection();
    void Close();

    Ref<Button> skipButton;
    Ref<Button> connectButton;
    Ref<Localizer> connectText;
    Ref<Localizer> tipsText;
    Ref<PopupController> loadingPopupController;
    float _startCheckTime = 0.f;  // real time of the last connect, 0 when none
};

}  // namespace game
