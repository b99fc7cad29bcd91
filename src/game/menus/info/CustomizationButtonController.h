#pragma once

#include "engine/scene/Component.h"
#include "game/menus/MenuScreen.h"

namespace game {

class AssetsDownloadFlow;
class SelectableButtonGroup;
class ShowHideAnimator;

/// The folding customise button of the roster: it opens out into the skins, pets and fire shop buttons, and picks the
/// one with news for the dragon. Special dragons are served only by the buttons allowed for them.
class CustomizationButtonController : public Component {
    CLASS(CustomizationButtonController, Component)

public:
    static constexpr std::string_view EQUIP_BUTTON_TRACKING_ID = "Equip_Button";
    enum class Target { SKINS, PETS, FIRE_SHOP };  // the buttons of the group, in order

    bool unfolded() const { return m_unfolded; }

    void OnToggle();
    void OnSkinsButton();
    void OnPetsButton();
    void OnFireShopButton();
    void OnClickOnDisabledFireShopButton();
    void Fold() { Fold(false, true); }
    void Fold(bool force, bool animate);
    void Unfold(bool force, bool animate);
    /// The screen that suits the selected dragon best, or none.
    std::optional<Target> ChooseScreen() const;
    void AutoSelect();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnMenuScreenTransition(MenuScreen from, MenuScreen to);
    void RefreshIcons();
    void Go(MenuScreen screen);
    /// Whether the popup of the download widget was opened instead.
    bool AskForDownloads(int context);

    Ref<ShowHideAnimator> m_buttonSkins;
    Ref<ShowHideAnimator> m_buttonPets;
    Ref<ShowHideAnimator> m_buttonFireShop;
    Ref<SceneObject> m_iconFolded;
    Ref<SceneObject> m_iconUnfolded;
    Ref<AssetsDownloadFlow> m_assetsDownloadFlow;
    bool m_allowSkinsForSpecials = false;
    bool m_allowPetsForSpecials = true;
    bool m_allowFireShopForSpecials = false;

    bool m_unfolded = false;
    Ref<SelectableButtonGroup> m_buttonsGroup;
};

}  // namespace game
