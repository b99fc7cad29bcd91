#pragma once

#include "game/content/DefinitionNode.h"
#include "game/hud/widgets/HUDManager.h"

namespace engine {
class Image;
class Selectable;
class Slider;
}  // namespace engine

namespace game {

class IDragonData;
class Localizer;
struct Reward;

/// The dragon's portrait with its level, and a fill of its experience that grows with each scoring reward.
class HUDLevel : public IHUDWidget {
    CLASS(HUDLevel, IHUDWidget)

public:
    void UpdateXP(float value);
    float GetXP() const;
    int GetLevel() const;

private:
    void OnCreate() override;
    // Its own: it is refreshed by rewards, not by the HUD manager.
    void OnEnable() override;
    void OnDisable() override;
    void OnRewardApplied(const Reward& reward, Transform* source);

    Ref<Image> m_xp;
    Ref<Image> m_dragon;
    Ref<Text> m_valueTxt;
    std::shared_ptr<IDragonData> m_currentDragon;
    Definition skinDef;  // the dragon's skin
};

/// For developers: the exact experience of the dragon and of the run.
class HUDXPBar : public Component {
    CLASS(HUDXPBar, Component)

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnDebugSwitch(const std::string& key, bool value);

    Ref<Slider> m_bar;
    Ref<Text> m_levelXpText;
    Ref<Text> m_totalXpText;
    Ref<Text> m_gameXpText;
};

/// A button of the HUD that works only while the dragon can be played.
/// The state of the cloud save as an icon, which opens the save settings or starts a sync when tapped. This edition
/// keeps its cloud save elsewhere, so the icon stays hidden.
class HUDCloudSyncStatus : public Component {
    CLASS(HUDCloudSyncStatus, Component)

public:
    enum class State {
        CLOUD_SAVE_DISABLED,
        NEVER_LOGGED_IN,
        PREVIOUSLY_LOGGED_IN,
        LOGGED_IN_NOT_SYNCHED,
        LOGGED_IN_SYNCHED
    };

    void OnIconClick();
    /// Nothing in this edition changes the state.
    void RefreshState() {}
    State state() const { return m_state; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnSyncChanged(bool) { RefreshView(true); }
    void RefreshView(bool force);
    void Sync();

    Ref<SceneObject> m_root;
    Ref<SceneObject> m_syncSuccessIcon;
    Ref<SceneObject> m_syncPendingIcon;
    Ref<SceneObject> m_syncFailedIcon;
    Ref<SceneObject> m_loginRewardRoot;
    Ref<Localizer> m_loginRewardText;
    State m_state = State::NEVER_LOGGED_IN;
    State m_lastDisplayedState = State::NEVER_LOGGED_IN;
    bool m_isPopupOpen = false;
    float m_spamPreventionTimer = 0.f;  // seconds; taps count only at 0 or below
};

class HUDButton : public Component {
    CLASS(HUDButton, Component)

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Selectable> m_target;
};

}  // namespace game
