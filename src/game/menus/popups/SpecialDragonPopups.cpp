/*
 * Fills two popups from content definitions, and guards a third that announces the special dragons
 * once. For that one, Check() reads the profile's SPECIAL_DRAGONS_UNLOCKED step and
 * OnOpenPreAnimation() marks it, so a profile that has seen the popup open gets false from then
 * on. Its button picks a dragon in the menu and closes the popup.
 */
#include "game/menus/popups/SpecialDragonPopups.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/InstanceManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/TutorialStep.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(PopupSpecialDragonSkillUnlocked, m_skillNameText, m_skillDescText, m_skillIcon)
DESCRIBE(PopupSpecialDragonTierUnlocked, m_tierDescText)
DESCRIBE(PopupSpecialDragonsUnlocked, OnShowMeClicked)

namespace {

constexpr int DEFAULT_FURY_MULTIPLIER = 2;

}  // namespace

// An empty definition leaves the popup as it was laid out, and each part that is not wired up is
// passed over on its own.
void PopupSpecialDragonSkillUnlocked::Init(const Definition& powerDef) {
    if (!powerDef) return;
    if (m_skillNameText) m_skillNameText->Localize(powerDef->Get("tidName"));
    if (m_skillDescText) m_skillDescText->Localize(powerDef->Get("tidDesc"));
    if (m_skillIcon) {
        m_skillIcon->setSprite(Resources::Load<Sprite>(UIConstants::POWER_ICONS_PATH() + powerDef->Get("icon")));
        m_skillIcon->setColor(Color::white);
    }
}

void PopupSpecialDragonTierUnlocked::Init(const Definition&, const Definition& specialTierDef) {
    if (!specialTierDef || !m_tierDescText) return;
    // The singular word serves for 0 and 1 slots, the plural from 2 on. A tier without
    // furyScoreMultiplier falls back to 2 and reads "x2".
    const int slots = specialTierDef->GetAsInt("petsSlotsAvailable", 0);
    m_tierDescText->Localize(
        "TID_SPECIAL_DRAGON_INFO_TIER_DESCRIPTION",
        {StringUtils::FormatNumber(slots),
         LocalizationManager::SharedInstance()->Get(slots < 2 ? "TID_PET" : "TID_PET_PLURAL"),
         "x" +
             StringUtils::FormatNumber(specialTierDef->GetAsFloat("furyScoreMultiplier", DEFAULT_FURY_MULTIPLIER), 0)});
}

bool PopupSpecialDragonsUnlocked::Check() {
    const Ptr<UserProfile> profile = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    if (!profile || profile->IsTutorialStepCompleted(TutorialStep::SPECIAL_DRAGONS_UNLOCKED)) return false;
    // One special dragon in any of these three states is enough; dragons in other states do not
    // count.
    for (const auto& dragon : DragonManager::GetDragonsByOrder(DragonType::SPECIAL)) {
        const DragonLockState state = dragon->lockState();
        if (state == DragonLockState::AVAILABLE || state == DragonLockState::LOCKED || state == DragonLockState::OWNED)
            return true;
    }
    return false;
}

void PopupSpecialDragonsUnlocked::OnCreate() {
    if (const Ptr<PopupController> popup = GetComponent<PopupController>())
        popup->OnOpenPreAnimation.Add({this, &PopupSpecialDragonsUnlocked::OnOpenPreAnimation});
}

// The step is marked when the opening starts, not when the popup closes, so leaving it by any way
// still counts as seen.
void PopupSpecialDragonsUnlocked::OnOpenPreAnimation() {
    if (const Ptr<UserProfile> profile = UsersManager::currentUser())
        profile->SetTutorialStepCompleted(TutorialStep::SPECIAL_DRAGONS_UNLOCKED, true);
}

void PopupSpecialDragonsUnlocked::OnShowMeClicked() {
    const auto& specials = DragonManager::GetDragonsByOrder(DragonType::SPECIAL);
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // Takes the first special dragon in the manager's order. With no such dragon, or outside the
    // menu, the popup just closes.
    if (!specials.empty() && menu) menu->SetSelectedDragon(specials.front()->sku());
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(true);
}

}  // namespace game
