#pragma once

#include "engine/base/Vector.h"
#include "game/app/SceneController.h"
#include "game/menus/MenuScreen.h"

namespace game {

class Egg;
class IDragonData;
class MenuDragonPreview;
class MenuDragonScroller;
class MenuDragonSelector;
class MenuHUD;
class MenuInterstitialPopupsController;
class MenuTransitionManager;
struct ScreenData;

/// The root of the menu scene, and the menu's door for the rest of the game: which dragon and level are selected, the
/// change of screen, the start of a run and the opening of an egg.
class MenuSceneController : public SceneController {
    CLASS(MenuSceneController, SceneController)

public:
    static constexpr std::string_view NAME = "SC_Menu";

    Ptr<MenuHUD> hud() const { return m_hud; }
    Ptr<MenuTransitionManager> transitionManager() const { return m_transitionManager; }
    Ptr<MenuInterstitialPopupsController> interstitialPopupsController() const {
        return m_interstitialPopupsController;
    }
    /// Shown as selected; the profile's dragon changes only for one that is owned.
    const std::string& selectedDragon() const { return m_selectedDragon; }
    const std::string& selectedLevel() const { return m_selectedLevel; }
    Ptr<MenuDragonSelector> dragonSelector() const { return m_dragonSelector; }
    MenuScreen currentScreen() const;
    /// May be none.
    std::shared_ptr<IDragonData> selectedDragonData() const;
    /// Found on first use under the dragon selection's 3D set.
    Ptr<MenuDragonScroller> dragonScroller();
    /// None unless the run mode is DEFAULT.
    Ptr<MenuDragonPreview> selectedDragonPreview();
    /// While the camera is being tweened.
    bool isTweening() const;

    /// None for an id without a record.
    ScreenData* GetScreenData(MenuScreen screen) const;
    /// `forceTransition` lets it happen in the pause after another change.
    void GoToScreen(MenuScreen screen, bool forceTransition = false);
    /// Starts a run, unless a scene is loading.
    void GoToGame();
    void GoToGameNoUI();
    /// False for no egg, or one that is not ready.
    bool StartOpenEggFlow(const std::shared_ptr<Egg>& egg);
    /// Scrolls the selection there; it comes back as MENU_DRAGON_SELECTED.
    void SetSelectedDragon(std::string_view sku);
    /// Instantiates the template at `path` under `parent`, at `localPosition` and unit scale. None when it is missing.
    Ptr<SceneObject> UseInstance(std::string_view path, SceneObject* parent, Vec3 localPosition);
    /// The parent of the HUD; none without a HUD.
    Ptr<SceneObject> GetUICanvasGO();

    // Menu screens that data binds to buttons.
    void GoToScreenNamed(std::string_view screenName);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnLowMemory() override;

    void OnDragonSelected(const std::string& sku);
    void OnDragonAcquired(const std::shared_ptr<IDragonData>& dragon);
    /// The roster answers the dragon revival's call for a dragon, even when it has not been shown yet.
    void OnDragonRevivalTrigger();
    void OnControlPanelBool(const std::string& key, bool value);
    Routine StartUp();

    Ref<MenuHUD> m_hud;
    Ref<MenuTransitionManager> m_transitionManager;
    Ref<MenuInterstitialPopupsController> m_interstitialPopupsController;
    std::string m_selectedDragon;
    std::string m_selectedLevel;
    Ref<MenuDragonSelector> m_dragonSelector;
    Ref<MenuDragonScroller> m_dragonScroller;
    Ref<SceneObject> m_uiCanvasGO;
};

}  // namespace game
