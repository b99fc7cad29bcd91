/*
 * Joins the two directions of the cross promotion: it owns the calendar and finds the links that
 * send its rewards out, and it gathers the rewards that come in by deep link. An incoming sku is
 * noted by OnDeepLinkNotification, filtered by WaitingRewards, and turned into a reward by
 * OnCollectAllIncomingRewards, which also remembers it as collected. The collected skus and the
 * calendar's progress are saved with the player.
 */
#include "game/platform/xpromo/XPromoManager.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/devtools/ControlPanel.h"
#include "game/meta/rewards/Reward.h"
#include "game/platform/native/PlatformUtils.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

DESCRIBE(XPromoDynamicLinksCollection::XPromoRewardShortLink, abGroup, rewardSKU, url)
DESCRIBE(XPromoDynamicLinksCollection, xPromoShortLinks)

XPromoManager::XPromoManager() {
    m_xPromoCycle.InitFromDefinitions();
    Messenger::AddListener<MessengerEvents::INCOMING_DEEPLINK_NOTIFICATION>(
        {this, &XPromoManager::OnDeepLinkNotification});
}

bool XPromoManager::IsPloskfinGameInstalled() {
    return PlatformUtils::Instance()->ApplicationExists("com.zekt.Ploskfin");
}

void XPromoManager::Log(std::string_view message) {
    ControlPanel::Log(fmt::format("[XPromo]{}", message), ELogChannel::XPromo);
}

std::string XPromoManager::GetShortLinkForReward(std::string_view rewardSku) const {
    const auto links = Resources::Load<XPromoDynamicLinksCollection>("XPromo/XPromoDynamicLinks");
    if (!links) return {};
    for (const auto& link : links->xPromoShortLinks) {
        // Both must match exactly, so a sku needs a link of its own for each group.
        if (link.abGroup == m_xPromoCycle.abGroup() && link.rewardSKU == rewardSku) return link.url;
    }
    return {};
}

void XPromoManager::OnDeepLinkNotification(const std::map<std::string, std::string>& parameters) {
    const auto sku = parameters.find("RewardSKU");
    if (sku == parameters.end()) return;
    Log("DeepLink notification received RewardSKU=" + sku->second);
    // The same link opened twice before collecting counts once. The flag below is set even for a
    // repeated sku.
    if (std::ranges::count(m_incomingRewards, sku->second) == 0) m_incomingRewards.push_back(sku->second);
    m_incomingRewardsReceived = true;
}

// Passes over skus that have no definition, were collected before, or whose reward cannot be
// created. The last test lets the callers use CreateReward's result without checking it for null.
std::vector<LocalReward> XPromoManager::WaitingRewards() const {
    std::vector<LocalReward> waiting;
    for (const std::string& sku : m_incomingRewards) {
        const Definition def =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::XPROMO_REWARDS, sku);
        if (def && std::ranges::count(m_collectedIncomingRewards, sku) == 0 && LocalReward(def).CreateReward())
            waiting.emplace_back(def);
    }
    return waiting;
}

Shared<Metagame::Reward> XPromoManager::GetNextWaitingReward() const {
    const std::vector<LocalReward> waiting = WaitingRewards();
    return waiting.empty() ? nullptr : waiting.front().CreateReward();
}

void XPromoManager::OnCollectAllIncomingRewards() {
    // The loop runs over a copy, so the steps stay valid while the member lists change.
    for (const LocalReward& step : WaitingRewards()) {
        Log("Collecting incoming reward with SKU=" + step.sku());
        const Shared<Metagame::Reward> reward = step.CreateReward();
        // Made for the analytics alone: the profile gets the reward itself, which already carries
        // its replacement. If there is no alternative, the reward itself is reported.
        const Shared<Metagame::Reward> instead = reward->IsAlreadyOwned() ? step.CreateAltReward() : nullptr;
        UsersManager::currentUser()->PushReward(reward);
        // From now on the same sku is ignored, even if its link is opened again after a restart,
        // since this list is saved.
        m_collectedIncomingRewards.push_back(step.sku());

        XPromoRewardTrackingData tracked{.sourceReward = &step};
        tracked.InitWithReward(instead ? *instead : *reward, instead != nullptr);
        GVTrackingManager::Instance()->Notify_XPromoRewardReceived(tracked);
    }
    m_incomingRewards.clear();
}

void XPromoManager::LoadData(const Json& saved) {
    // The skus are appended below, so those of the previous player must go first. Incoming skus
    // are kept, and a link that arrived before loading still counts.
    Clear();
    for (const Json& sku : saved["xPromoCollectedRewards"].items())
        m_collectedIncomingRewards.push_back(sku.AsString());
    m_xPromoCycle.SetProgress(saved["xPromoNextRewardIdx"].AsInt(),
                              PersistenceUtils::SafeParse<DateTime>(saved["xPromoNextRewardTimestamp"].AsString()));
}

Json XPromoManager::SaveData() const {
    Json collected = Json::Array();
    for (const std::string& sku : m_collectedIncomingRewards) collected.Add(sku);
    return Json::Object({
        {"xPromoCollectedRewards", collected},
        {"xPromoNextRewardIdx", PersistenceUtils::SafeToString(m_xPromoCycle.totalNextRewardIdx())},
        {"xPromoNextRewardTimestamp", PersistenceUtils::SafeToString(m_xPromoCycle.nextRewardTimestamp())},
    });
}

void XPromoManager::Clear() {
    m_collectedIncomingRewards.clear();
    m_xPromoCycle.Clear();
}

}  // namespace game
