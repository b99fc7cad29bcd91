#pragma once

#include "game/china/platform/KPXComponent.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game::KPX {

/// One page for each promoted game: install or open it, and claim its gems once it is installed. The pages turn by
/// themselves.
class PopupCrossPromotion : public KPXComponent {
    CLASS(PopupCrossPromotion, KPXComponent)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupCrossPromotion";
    static constexpr float INTERVAL_TIME = 20.f;  // real seconds

    void OnBtnCloseClick();
    void OnBtnFullClick();
    void OnBtnPlkPlayClick();
    void OnBtnPlkClaimClick();
    void OnBtnDmqPlayClick();
    void OnBtnDmqClaimClick();
    void OnBtnLeftClick() { ChangeDisplay(0); }
    void OnBtnRightClick() { ChangeDisplay(1); }
    void OnBtnPoint1Click();
    void OnBtnPoint2Click();
    /// 0 for the first game, 1 for the second.
    void ChangeDisplay(int type);

    int shownPage() const { return m_Type; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnBackButton() override { OnBtnCloseClick(); }

    void SetPoints(bool first);
    void Play(std::string_view appId, bool installed);
    void Claim(std::string_view appId);

    Ref<Button> btnClose;
    Ref<Button> btnFull;
    Ref<SceneObject> plkGroup;
    Ref<SceneObject> dmqGroup;
    Ref<Button> btnPlkPlay;
    Ref<Button> btnPlkClaim;
    Ref<Button> btnDmqPlay;
    Ref<Button> btnDmqClaim;
    Ref<SceneObject> uninstallPLKState;
    Ref<SceneObject> installPLKState;
    Ref<SceneObject> uninstallDMQState;
    Ref<SceneObject> installDMQState;
    Ref<Button> btnLeft;
    Ref<Button> btnRight;
    Ref<Text> txtPlkCount;
    Ref<Text> txtDmqCount;
    Ref<Button> btnPoint1;
    Ref<Button> btnPoint2;

    /// Real seconds since start-up when the page was last shown; 0 before any.
    float m_prevTime = 0.f;
    int m_Type = 0;
    bool m_IsPlkInstall = false;
    bool m_IsDmqInstall = false;
    bool m_HasClaimedPLK = false;
    bool m_HasClaimedDMQ = false;
};

}  // namespace game::KPX
