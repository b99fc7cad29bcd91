#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/content/DefinitionNode.h"
#include "game/ui/widgets/UISelectorTemplate.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class DragControlRotation;
class Localizer;
class MenuPetLoader;
class PowerTooltip_Generic;
class ShowHideAnimator;

/// One page of the pet information popup.
struct PetScrollerItem final : IUISelectorItem {
    bool CanBeSelected() const override { return true; }
    Definition def;
};

/// Pages through the pets of the information popup.
class PopupInfoPetScroller : public UISelectorTemplate<PetScrollerItem*> {
    CLASS(PopupInfoPetScroller, UISelectorTemplate<PetScrollerItem*>)
};

/// A pet in full: its model to turn, its name, rarity and power, and whether it is owned; with a list, arrows page
/// through it.
class PopupInfoPet : public Component {
    CLASS(PopupInfoPet, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Tutorial/PF_PopupInfoPet";
    static constexpr std::string_view PATH_SIMPLE = "UI/Popups/Tutorial/PF_PopupInfoPetSimple";
    static constexpr float SLIDE_DISTANCE = 500.f;
    static constexpr float SLIDE_SECONDS = 0.25f;

    const Definition& petDef() const { return m_petDef; }
    bool hasScrolled() const { return m_hasScrolled; }
    Ptr<PopupInfoPetScroller> scroller() const { return m_scroller; }

    virtual void Init(const Definition& petDef);
    virtual void Init(const Definition& petDef, const std::vector<Definition>& scrollDefs);
    virtual void Refresh();
    virtual void OnPetSelected(int oldIdx, int newIdx, bool looped);
    virtual void OnNextPet();
    virtual void OnPreviousPet();
    virtual void OnOpenPreAnimation();
    virtual void OnClosePostAnimation();

protected:
    /// Shows or hides the menu's screens, for a popup that stands over the menu on its own.
    static void ShowMenuScreens(bool shown);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnLoadingComplete(MenuPetLoader* loader);
    void LaunchAnim(bool backwards);

    Ref<MenuPetLoader> m_preview;
    Ref<DragControlRotation> m_rotationController;
    Ref<Localizer> m_nameText;
    Ref<PowerTooltip_Generic> m_powerInfo;
    Ref<Localizer> m_rarityText;
    Ref<Image> m_rarityIcon;
    Ref<SceneObject> m_ownedInfo;
    Ref<SceneObject> m_lockedInfo;
    Ref<SceneObject> m_basicLock;
    Ref<Localizer> m_unlockInfoText;
    Ref<SceneObject> m_panel;
    Ref<ShowHideAnimator> m_arrowAnimPrev;
    Ref<ShowHideAnimator> m_arrowanimNext;
    Ref<PopupInfoPetScroller> m_scroller;

    Definition m_petDef;
    std::vector<std::unique_ptr<PetScrollerItem>> m_items;
    Tween m_scrollSequence;
    bool m_hasScrolled = false;
};

/// The information popup of the Halloween event's pet, shown on its own over the menu, whose screens it hides while it
/// is open.
class PopupHalloweenPetInfo : public PopupInfoPet {
    CLASS(PopupHalloweenPetInfo, PopupInfoPet)

public:
    static constexpr std::string_view PATH = "UI/Popups/OtherInfo/PF_PopupHalloweenPetInfo";
    static constexpr std::string_view PET_SKU = "pet_69";

    void OnOpenPreAnimation() override;
    void OnClosePreAnimation();

private:
    void OnCreate() override;
};

}  // namespace game
