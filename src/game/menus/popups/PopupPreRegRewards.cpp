/*
 * Adds up the reward rows by type and sku, shows the sums in the popup's slots, and hands them to
 * the player once on collecting. OnCreate makes the rewards and gives each to the slot of its
 * type; OnCollectButton later reads them back from the slots, not from m_rewards. The menu canvas
 * is hidden when the popup opens and shown again on collecting, before the move to the pending
 * reward screen.
 */
#include "game/menus/popups/PopupPreRegRewards.h"

#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/rewards/MetagameRewardView.h"
#include "game/menus/rewards/PendingRewardScreen.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(PopupPreRegRewards, m_petRewardSlot, m_egg1RewardSlot, m_egg2RewardSlot, m_gfRewardSlot, m_pcRewardSlot,
         m_scRewardSlot, OnOpenPreAnimation, OnCollectButton)

void PopupPreRegRewards::OnCreate() {
    // Rows of the same kind add up.
    std::vector<Metagame::Reward::Data> groups;
    for (const Definition& row :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::PREREG_REWARDS)) {
        const std::string type = row->Get("type");
        const std::string sku = row->Get("rewardSku");
        const auto amount = static_cast<int64_t>(row->GetAsLong("amount", 0));
        const auto same = std::ranges::find_if(
            groups, [&](const Metagame::Reward::Data& group) { return group.typeCode == type && group.sku == sku; });
        // Type and sku must both match: two "sc" rows with the same sku and amounts 100 and 50
        // become one group of 150. A row without an amount adds 0.
        if (same != groups.end()) {
            same->amount += amount;
        } else {
            groups.push_back({.typeCode = type, .sku = sku, .amount = amount});
        }
    }
    for (const Metagame::Reward::Data& group : groups) {
        const RewardPtr reward = Metagame::Reward::CreateFromData(group, EEconomyGroup::REWARD_PREREG, "");
        if (!reward) continue;
        m_rewards.push_back(reward);
        // Stays null for a type not listed below; such a reward is kept in m_rewards but has no
        // slot, so collecting does not push it.
        MetagameRewardView* slot = nullptr;
        if (group.typeCode == "sc") slot = m_scRewardSlot.get();
        if (group.typeCode == "pc") slot = m_pcRewardSlot.get();
        if (group.typeCode == "gf") slot = m_gfRewardSlot.get();
        if (group.typeCode == "pet") slot = m_petRewardSlot.get();
        if (group.typeCode == "egg")
            slot = group.sku == "egg_standard" || group.sku == "egg_premium" ? m_egg1RewardSlot.get()
                                                                             : m_egg2RewardSlot.get();
        if (slot) slot->InitFromReward(reward);
    }
}

void PopupPreRegRewards::ShowMenuCanvas(bool show) {
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
        if (const Ptr<SceneObject> canvas = menu->GetUICanvasGO()) canvas->SetActive(show);
}

void PopupPreRegRewards::OnOpenPreAnimation() {
    ShowMenuCanvas(false);
}

void PopupPreRegRewards::OnCollectButton() {
    if (m_collected) return;
    // Set before the first push, so that a second press on the button cannot hand the rewards over
    // again.
    m_collected = true;
    ShowMenuCanvas(true);
    UserProfile& user = *UsersManager::currentUser();
    for (MetagameRewardView* slot : {m_petRewardSlot.get(), m_egg2RewardSlot.get(), m_egg1RewardSlot.get(),
                                     m_gfRewardSlot.get(), m_pcRewardSlot.get(), m_scRewardSlot.get()})
        if (slot && slot->reward()) user.PushReward(slot->reward());
    user.SetTutorialStepCompleted(TutorialStep::PRE_REG_REWARDS);
    PopupManager::Clear(true);
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // Without a menu the rewards are already pushed and the tutorial step is marked; just the move
    // to the pending reward screen is left out.
    if (!menu) return;
    if (ScreenData* const screen = menu->GetScreenData(MenuScreen::PENDING_REWARD); screen && screen->ui)
        if (const Ptr<PendingRewardScreen> pending = screen->ui->GetComponent<PendingRewardScreen>())
            pending->StartFlow(false);
    menu->GoToScreen(MenuScreen::PENDING_REWARD, true);
}

}  // namespace game
