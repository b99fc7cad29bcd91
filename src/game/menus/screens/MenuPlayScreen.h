#pragma once

#include "game/menus/MenuScreen.h"
#include "game/menus/MenuScreenScene.h"

namespace game {

class MenuDragonLoader;
class MenuSceneController;

/// The title screen: its China layout, the server's advertisements and announcement, and the channel's sign-in.
class MenuPlayScreen : public Component {
    CLASS(MenuPlayScreen, Component)

public:
    static constexpr std::string_view RULER_PATH = "CN/Prefabs/IngameRuler";
    static constexpr std::string_view PRIVACY_PATH = "CN/Prefabs/CNPrivacy";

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
    void PlaceLegalWidgets(MenuSceneController& menu, SceneObject& logo);

    // Along the bottom of the title, below the play button and the left column's cards. The health advice stands a
    // little right of the middle and the privacy texts near the age hint, so that on a 4:3 screen the two keep apart.
    static constexpr Vec3 RULER_AT{20.f, -1300.f, 0.f};
    static constexpr Vec2 PRIVACY_AT{270.f, 24.f};
    static constexpr Vec2 AGE_TIPS_AT{200.f, 200.f};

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
