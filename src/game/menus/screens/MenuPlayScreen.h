#pragma once

#include "game/menus/MenuScreen.h"
#include "game/menus/MenuScreenScene.h"

namespace game {

class MenuDragonLoader;

/// The title screen: its China layout, the server's advertisements and announcement, and the channel's sign-in.
class MenuPlayScreen : public Component {
    CLASS(MenuPlayScreen, Component)

public:
    void OnPrivacyPolicyButton();
    void CheckShouldOpenAnnounceMent();
    void OpenAdvertisementPopup(std::string url);
    void OpenAnnounceMentPopup();
    void OnAdvertisementClose();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    Routine DelayedCheck();

    static inline bool s_firstTimeMenu = true;
    static inline bool s_createMods = true;
    int m_currentIndex = 0;
};

/// The title's 3D set: the current dragon, only while the title is in use.
class MenuPlayScreenScene : public MenuScreenScene {
    CLASS(MenuPlayScreenScene, MenuScreenScene)

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnTransitionStart(MenuScreen from, MenuScreen to);
    void OnTransitionEnd(MenuScreen from, MenuScreen to);

    Ref<MenuDragonLoader> m_dragonPreview;
};

}  // namespace game
