#pragma once

#include "engine/scene/Component.h"
#include "game/live/data/ComunicationErrorCodes.h"
#include "game/menus/MenuScreen.h"

namespace engine {
class Text;
}

namespace game {

class GVPassiveEventManager;
class ModifierIcon;
class ShowHideAnimator;

/// The running passive event: its main modifier and the time left, where the modifier matters.
class IPassiveEventIcon : public Component {
    CLASS(IPassiveEventIcon, Component)

public:
    static constexpr float UPDATE_FREQUENCY = 1.f;

    void RefreshData(bool checkVisibility);
    void RefreshTimer(bool checkExpiration);
    bool RefreshVisibility(bool force);
    bool shown() const { return m_shown; }

protected:
    virtual GVPassiveEventManager& GetEventManager() = 0;
    virtual void RefreshDataInternal() {}
    virtual bool RefreshVisibilityInternal() { return true; }

    Ref<ShowHideAnimator> m_rootAnim;
    Ref<Text> m_timerText;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnEvent(int, ComunicationErrorCodes) { RefreshData(true); }
    void OnFinished(int, ComunicationErrorCodes) { RefreshVisibility(true); }
    void OnStatesUpdated() { RefreshData(true); }
    void OnTransitionEnd(MenuScreen, MenuScreen) { RefreshVisibility(false); }

    float m_untilUpdate = 0.f;
    bool m_shown = false;
};

/// The icon of the live data's passive event, in its normal or its welcome-back style.
class PassiveEventIcon : public IPassiveEventIcon {
    CLASS(PassiveEventIcon, IPassiveEventIcon)

public:
    enum DisplayLocation {
        NONE = 1,
        PLAY_SCREEN = 2,
        NORMAL_MODE = 4,
        TOURNAMENT_MODE = 8,
        INGAME = 16,
        OPEN_EGG_SCREEN = 32
    };

    static bool CheckLocation(int reference, int toCheck) { return (reference & toCheck) == toCheck; }
    /// Where a modifier of that interface category may show.
    static int LocationsOf(std::string_view category);

protected:
    GVPassiveEventManager& GetEventManager() override;
    void RefreshDataInternal() override;
    bool RefreshVisibilityInternal() override;

private:
    Ref<ModifierIcon> m_regularModifierIcon;
    Ref<ModifierIcon> m_welcomeBackModifierIcon;
};

}  // namespace game
