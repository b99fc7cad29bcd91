#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

class Egg;
class Localizer;
class MenuEggLoader;
class ShowHideAnimator;
class UINotification;

/// One slot of the egg inventory; slot 0 is the incubator. It shows the egg, its state and the time its incubation
/// has left, with the buttons to start, hurry and open it. The incubator also has the egg's information and an
/// advertisement that takes a quarter of an hour off.
class IncubatorSlot : public Component, public IBroadcastListener {
    CLASS(IncubatorSlot, Component)

public:
    static constexpr float REDUCE_MINS = 900.f;  // seconds taken off by one advertisement
    static constexpr Vec2 AD_BUTTON_PLACE{0.f, -67.f};
    static constexpr std::string_view EGG_INFO_PATH = "CN/Prefabs/Popups/IncubateShowEggInfo";
    static constexpr std::string_view AD_BUTTON_PATH = "CN/Prefabs/CNEvent/ButtonSkipAd";
    static constexpr std::string_view NO_NETWORK_PATH = "CN/Prefabs/Popups/PF_PopupNoNetwork";

    int slotIdx() const { return m_slotIdx; }
    std::shared_ptr<Egg> targetEgg() const;

    void Refresh();
    void OnStartIncubationButton();
    void OnSkipButton();
    void OnOpenButton();
    void OnIncubatorCoolDownAdsClosed(bool success);
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void SetupChinaButtons();
    void OnAdButton();
    void WriteAdLabel();
    void ChinaFrame(bool incubating, double secondsLeft);

    int m_slotIdx = 0;
    Ref<MenuEggLoader> m_eggPreview;
    Ref<Slider> m_incubationTimeSlider;
    Ref<Text> m_incubationTimeText;
    Ref<Localizer> m_skipButtonText;
    Ref<UINotification> m_newNotification;
    Ref<ShowHideAnimator> m_emptySlotAnim;
    Ref<ShowHideAnimator> m_pendingIncubationAnim;
    Ref<ShowHideAnimator> m_incubatingAnim;
    Ref<ShowHideAnimator> m_readyAnim;
    Ref<ShowHideAnimator> m_glowAnim;
    Ref<ShowHideAnimator> m_emptyInfoAnim;
    int m_previousCostPC = -1;
    Ref<Button> bt_egg_popup;
    Ref<SceneObject> nonetwork_text;
    Ref<SceneObject> btnAds;
    Ref<Text> txtAds;
};

/// Says whether the nest is full, and shows itself only while it is not.
class IncubatorInfoText : public Component, public IBroadcastListener {
    CLASS(IncubatorInfoText, Component)

public:
    void Refresh(bool animate = true);
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;
    void OnStart() override { Refresh(false); }
    void OnDestroy() override;

    Ref<Localizer> m_text;
    Ref<ShowHideAnimator> m_anim;
};

/// Opens the eggs' information once, by itself, on the roster after the second run.
class IncubatorTutorial : public Component {
    CLASS(IncubatorTutorial, Component)

public:
    static constexpr std::string_view POPUP_PATH = "Popups/PF_PopupEggView";

private:
    void OnEnable() override;
    void OnFrame() override;

    float m_delay = 0.5f;
    bool m_showPending = false;
};

}  // namespace game
