/*
 * Runs a calendar of cross promotion rewards: steps and dates come from the content definitions,
 * and the player's progress is a count of completed steps plus the time at which the next one
 * opens. InitFromDefinitions fills the calendar and can run again without touching the progress.
 * IsActive decides whether the calendar applies, and OnCollectReward grants a step or forwards it,
 * reports it to the analytics and, for the step that is due, starts the wait for the next one.
 * Waits are measured against the estimated server time.
 */
#include "game/platform/xpromo/XPromoCycle.h"

#include "engine/base/Strings.h"
#include "engine/device/Device.h"
#include "engine/reflect/Enum.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/rewards/RewardCurrency.h"
#include "game/net/GameServerManager.h"
#include "game/platform/xpromo/XPromoManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

namespace {

bool IsCurrency(const Metagame::Reward& reward) {
    return dynamic_cast<const Metagame::RewardCurrency*>(&reward) != nullptr;
}

/// The coins or else the gems that the step names for a player who owns its reward; none if it names neither.
Shared<Metagame::Reward> CreateConsolation(const DefinitionNode& def, EEconomyGroup group, const std::string& source) {
    if (const int coins = def.GetAsInt("altSC"); coins > 0)
        return Metagame::Reward::CreateTypeCurrency(coins, Currency::SOFT, Rarity::COMMON, group, source);
    if (const int gems = def.GetAsInt("altPC"); gems > 0)
        return Metagame::Reward::CreateTypeCurrency(gems, Currency::HARD, Rarity::COMMON, group, source);
    return nullptr;
}

void SendToSibling(const LocalReward& step) {
    const std::string link = XPromoManager::instance()->GetShortLinkForReward(step.sku());
    if (link.empty()) return;
    XPromoManager::Log(fmt::format("Reward with SKU='{}' sent to PLK", step.sku()));
    XPromoManager::Log("Opening URL " + link);
    Device::OpenLink(link);
}

// Currency is credited at once, while anything else goes on the profile's reward stack together
// with the replacement that CreateReward may have set. The reward must not be null.
void Grant(const Shared<Metagame::Reward>& reward) {
    if (IsCurrency(*reward)) {
        UsersManager::currentUser()->EarnCurrency(reward->currency(), reward->amount(), false,
                                                  EEconomyGroup::REWARD_XPROMO_LOCAL);
    } else {
        UsersManager::currentUser()->PushReward(reward);
    }
    XPromoManager::Log(fmt::format("Reward {} collected ", reward->ToJson().ToString()));
}

}  // namespace

void XPromoRewardTrackingData::InitWithReward(const Metagame::Reward& reward, bool isAlt) {
    sku = IsCurrency(reward) ? reward.type() : reward.sku();
    amount = static_cast<int>(reward.amount());
    isAltReward = isAlt;
}

XPromoGame LocalReward::destination() const {
    return XPromoManager::GameStringToEnum(m_def->Get("destination"));
}

XPromoABGroup LocalReward::abGroup() const {
    return XPromoCycle::StringToABGroup(m_def->Get("abGroup"));
}

Shared<Metagame::Reward> LocalReward::CreateReward() const {
    const EEconomyGroup group =
        m_def->Get("origin") == "gv" ? EEconomyGroup::REWARD_XPROMO_LOCAL : EEconomyGroup::REWARD_XPROMO_INCOMING;
    const Metagame::Reward::Data data{
        .typeCode = m_def->Get("type"), .sku = rewardSku(), .amount = m_def->GetAsLong("amount")};
    const Shared<Metagame::Reward> reward = Metagame::Reward::CreateFromData(data, group, "");
    // A type that cannot be created gives null, hence the first test. An owned reward stays the
    // main one and carries its substitute: the step's coins or gems, or a second copy of itself if
    // the step names neither.
    if (reward && reward->IsAlreadyOwned()) {
        const Shared<Metagame::Reward> consolation = CreateConsolation(*m_def, group, "");
        reward->SetReplacement(consolation ? consolation : Metagame::Reward::CreateFromData(data, group, ""));
    }
    return reward;
}

// Null for a step given in the sibling, so callers must be ready for none. Otherwise it falls back
// on the normal reward when the step names no coins or gems.
Shared<Metagame::Reward> LocalReward::CreateAltReward() const {
    if (destination() != XPromoGame::GV) return nullptr;
    const Shared<Metagame::Reward> consolation = CreateConsolation(*m_def, EEconomyGroup::REWARD_XPROMO_LOCAL, sku());
    return consolation ? consolation : CreateReward();
}

XPromoABGroup XPromoCycle::StringToABGroup(std::string_view text) {
    return Strings::EqualsIgnoringCase(text, "a")   ? ABGroup::A
           : Strings::EqualsIgnoringCase(text, "b") ? ABGroup::B
                                                    : ABGroup::UNDEFINED;
}

std::string XPromoCycle::ABGroupToString(ABGroup group) {
    return group == ABGroup::UNDEFINED ? "" : std::string(EnumName(group));
}

void XPromoCycle::InitFromDefinitions() {
    const Ptr<DefinitionsManager> rules = DefinitionsManager::SharedInstance();
    const Definition found = rules->GetDefinition(DefinitionsCategory::XPROMO_SETTINGS, "xPromoSettings");
    const DefinitionNode settings = found ? *found : DefinitionNode();
    // An absent date becomes the earliest one: without a start date the calendar is open from the
    // beginning, but without an end date IsActive is false.
    const auto date = [&](std::string_view property) {
        return settings.Has(property) ? DateTime::FromUnixSeconds(settings.GetAsLong(property)) : DateTime::min;
    };
    m_enabled = settings.GetAsBool("enabled");
    m_minRuns = settings.GetAsInt("minRuns");
    m_abGroup = StringToABGroup(settings.Get("ABGroup"));
    m_startDate = date("startDate");
    m_recruitmentLimitDate = date("recruitingLimitDate");
    m_endDate = date("endDate");
    m_experimentName = settings.Get("experiment");
    // New content may name another experiment, so IsActive has to compare the names again.
    m_experimentChecked = false;

    std::vector<Definition> steps =
        rules->GetDefinitionsByVariable(DefinitionsCategory::XPROMO_REWARDS, "origin", "gv");
    // A step's index is its place in this order, and the saved progress counts along it.
    DefinitionsManager::SortByProperty(steps, "day", DefinitionsManager::SortType::NUMERIC);
    m_localRewards.clear();
    for (const Definition& def : steps) {
        // A step without a group is for everyone; with group A set, a step marked "a" stays and
        // one marked "b" is dropped.
        const bool inGroup =
            def->Get("ABGroup").empty() || Strings::EqualsIgnoringCase(def->Get("ABGroup"), EnumName(m_abGroup));
        if (def->GetAsBool("enabled") && inGroup && LocalReward(def).destination() != XPromoGame::UNDEFINED)
            m_localRewards.emplace_back(def);
    }
    // Keeps nextRewardIdx inside the list: a cycleSize of 7 with 5 usable steps becomes 5.
    m_cycleSize = std::min(settings.GetAsInt("cycleSize"), static_cast<int>(m_localRewards.size()));
}

bool XPromoCycle::IsActive() {
    const DateTime now = GameServerManager::GetEstimatedServerTime();
    if (!m_enabled || UsersManager::currentUser()->gamesPlayed() < m_minRuns || now < m_startDate || now > m_endDate)
        return false;
    // The recruitment limit stops only players with no step completed; those who have begun may go
    // on until the end date. With a cycle of 7, a progress of 7 means that the calendar is
    // finished.
    if ((m_totalNextRewardIdx < 1 && now > m_recruitmentLimitDate) || m_totalNextRewardIdx >= m_cycleSize) return false;

    // The experiment is looked at once after each InitFromDefinitions, on the first call that gets
    // past the conditions above. The activation date is set only if the tracked experiment name
    // differs from this one.
    if (std::exchange(m_experimentChecked, true)) return true;
    const auto tracking = GVTrackingManager::Instance()->trackingPersistenceSystem();
    if (tracking && tracking->XPromoExperimentName() != m_experimentName) tracking->setXPromoActivationDate(now);
    return true;
}

void XPromoCycle::SetProgress(int totalNextRewardIdx, DateTime nextRewardTimestamp) {
    m_totalNextRewardIdx = std::max(totalNextRewardIdx, 0);
    m_nextRewardTimestamp = nextRewardTimestamp;
}

// Never negative: a timestamp ten minutes past gives zero, which CanCollectNextReward takes as
// ready.
TimeSpan XPromoCycle::timeToCollection() const {
    return std::max(m_nextRewardTimestamp - GameServerManager::GetEstimatedServerTime(), TimeSpan::zero);
}

// With a progress of 2, steps 0 and 1 are COLLECTED, 2 is READY or in COUNTDOWN, and those from 3
// on are LOCKED.
LocalReward::State XPromoCycle::GetRewardState(int index) const {
    if (index != m_totalNextRewardIdx)
        return index < m_totalNextRewardIdx ? LocalReward::State::COLLECTED : LocalReward::State::LOCKED;
    return CanCollectNextReward() ? LocalReward::State::READY : LocalReward::State::COUNTDOWN;
}

// An index outside the list throws. The returned pointer leads into m_localRewards, so it is good
// only until the next InitFromDefinitions.
const LocalReward* XPromoCycle::OnCollectReward(int index) {
    const LocalReward& step = m_localRewards.at(index);
    // These values from the definition are what is reported for a step in the sibling, or for one
    // whose reward cannot be created; a granted reward overwrites them.
    XPromoRewardTrackingData tracked{
        .sku = step.rewardSku(), .amount = step.amount(), .sourceReward = &step, .sourceCycle = this};
    if (step.destination() == XPromoGame::PLK) {
        SendToSibling(step);
    } else if (!CanCollectNextReward()) {
        return nullptr;
    } else if (const Shared<Metagame::Reward> reward = step.CreateReward()) {
        tracked.InitWithReward(*reward, reward->IsAlreadyOwned());
        Grant(reward);
    }
    // Reported before the progress moves, so that the cycle handed over still points at this step.
    GVTrackingManager::Instance()->Notify_XPromoRewardCollected(tracked);
    if (index == nextRewardIdx()) UnlockNextReward();
    return &step;
}

// The next step opens at a midnight, as many days ahead as the two steps' days lie apart.
// Collecting day 1 at 18:00 when the next step is day 3 gives a wait of 30 hours. The caller's
// checked access has already ruled out an empty list.
void XPromoCycle::UnlockNextReward() {
    const int collectedDay = m_localRewards[nextRewardIdx()].day();
    ++m_totalNextRewardIdx;
    const DateTime midnight = DateTime::Today().AddDays(m_localRewards[nextRewardIdx()].day() - collectedDay);
    // Only the length of the wait comes from DateTime's own clock; it is added to the server time
    // because timeToCollection compares with that.
    m_nextRewardTimestamp = GameServerManager::GetEstimatedServerTime() + (midnight - DateTime::Now());
    XPromoManager::Log("nextRewardTimestamp = " + m_nextRewardTimestamp.ToString());
}

}  // namespace game
