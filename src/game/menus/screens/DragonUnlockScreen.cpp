/*
 * Fills and runs the screen shown for a newly unlocked dragon, which it takes from the menu's
 * current selection. OnShowPreAnimation writes the texts, stats, tier icon and new-prey notice
 * before the screen comes in, and hides the menu's counters. Dragging the model is off during the
 * transitions: OnShowPostAnimation turns it on and aims it at the selected dragon's preview, and
 * OnHidePreAnimation turns it off again. Without a menu or a selected dragon the texts and stats
 * stay as they were.
 */
#include "game/menus/screens/DragonUnlockScreen.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/app/InstanceManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/menus/selection/MenuDragonScroller.h"
#include "game/meta/roster/IDragonData.h"
#include "game/platform/share/ShareButton.h"
#include "game/ui/UIConstants.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/DragControl.h"

namespace game {

DESCRIBE(DragonUnlockScreen, m_dragonName, m_dragonDesc, m_tierIconContainer, m_newPreysAnimator, m_healthText,
         m_energyText, m_speedText, m_dragController, m_shareButton, OnShowPreAnimation, OnShowPostAnimation,
         OnHidePreAnimation, OnShareButton)

namespace {

constexpr float SPEED_FACTOR = 10.f;  // the speed as the player reads it

std::shared_ptr<IDragonData> SelectedDragon() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    return menu ? std::shared_ptr<IDragonData>(menu->selectedDragonData()) : nullptr;
}

void SetNumber(const Ref<Text>& text, float value) {
    if (text) text->setText(StringUtils::FormatNumber(value, 0));
}

/// A dragon of a higher tier than the one before it can eat what that one could not.
bool EatsNewPrey(const IDragonData& dragon) {
    // A dragon with no previous sku, or one whose previous sku has no definition, counts as
    // bringing no new prey. The tiers are compared as skus, since the definition holds a sku and
    // the dragon a tier value.
    const std::string previous = dragon.def()->Get("previousDragonSku");
    if (previous.empty()) return false;
    const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, previous);
    return def && def->Get("tier") != IDragonData::TierToSku(dragon.tier());
}

}  // namespace

void DragonUnlockScreen::OnCreate() {
    if (const Ptr<RectTransform> rect = GetComponent<RectTransform>()) KPXTool::matchNotchSafeZone(rect.get());
}

void DragonUnlockScreen::OnShowPreAnimation() {
    const auto dragon = SelectedDragon();
    if (!dragon) return;
    const Definition& def = dragon->def();
    if (m_dragonName) {
        m_dragonName->Localize("TID_DRAGON_UNLOCK", {def->Get("tidName")});
    }
    if (m_dragonDesc) m_dragonDesc->Localize(def->Get("tidDesc"));
    if (m_tierIconContainer) {
        // The children are copied into a vector first, since destroying one at once may change the
        // list the loop would otherwise walk.
        for (SceneObject* child : std::vector(m_tierIconContainer->object().children())) child->DestroyNow();
        if (const Ptr<SceneObject> icon = UIConstants::GetTierIcon(dragon->tier()))
            icon->Instantiate(&m_tierIconContainer->object(), Keep::Local);
    }
    SetNumber(m_healthText, dragon->maxHealth());
    SetNumber(m_energyText, dragon->baseEnergy());
    // A maximum speed of 1.8 is shown as 18.
    SetNumber(m_speedText, dragon->maxSpeed() * SPEED_FACTOR);
    if (m_dragController) m_dragController->object().SetActive(false);
    if (m_shareButton) m_shareButton->SetActive(dragon->isOwned() && ShareButton::CanBeDisplayed());
    if (m_newPreysAnimator) {
        // Both cases set the animator, or the notice of an earlier dragon could stay up for one
        // that brings no new prey.
        if (EatsNewPrey(*dragon)) {
            m_newPreysAnimator->RestartShow();
        } else {
            m_newPreysAnimator->ForceHide(false);
        }
    }
    // The screen is about the dragon alone: the counters make room for it until the roster comes back.
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) {
        if (const Ptr<MenuHUD> hud = menu->hud(); hud && hud->animator()) hud->animator()->Hide(true);
    }
}

void DragonUnlockScreen::OnShareButton() {
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
        menu->GoToScreen(MenuScreen::PHOTO);
}

void DragonUnlockScreen::OnShowPostAnimation() {
    if (!m_dragController) return;
    m_dragController->object().SetActive(true);
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<MenuDragonScroller> scroller = menu ? menu->dragonScroller() : nullptr;
    const Ptr<MenuDragonPreview> preview = scroller ? scroller->GetDragonPreview(menu->selectedDragon()) : nullptr;
    // Without a preview the control is on but keeps the target it had before.
    if (preview) m_dragController->setTarget(&preview->transform());
}

void DragonUnlockScreen::OnHidePreAnimation() {
    if (m_dragController) m_dragController->object().SetActive(false);
    if (m_newPreysAnimator) m_newPreysAnimator->Hide(true);
}

}  // namespace game
