#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "game/content/DefinitionNode.h"
#include "game/core/singletons/Singleton.h"

namespace game {

class BoostedDailyRewardsSequence;
enum class Currency;

/// Grants perks to a player who returns after some days away. Which perks depends on the player's cluster and dragons.
/// They are kept in the profile, and each runs out in its own time.
class WelcomeBackManager : public Singleton<WelcomeBackManager> {
public:
    void InitFromDefinitions();
    /// Grants the perks if the player is due them. After the profile and the live data's cache are loaded.
    void TryActivation();
    void OnContentUpdate();
    /// Ends every perk, and forgets that there were any.
    void Deactivate();
    void OnForceStart() { Activate(); }
    void OnForceEnd() { Deactivate(); }

    bool IsEnabled() const { return m_def != nullptr; }
    /// Both may be none.
    const Definition& def() const { return m_def; }
    const Definition& perksDef() const { return m_perksDef; }
    int timesActivated() const { return m_timesActivated; }
    bool hasBeenActivated() const { return m_timesActivated > 0; }

    bool isPopupWaiting() const { return m_isPopupWaiting; }
    void setIsPopupWaiting(bool waiting) { m_isPopupWaiting = waiting; }
    bool hasSpecialOffer() const { return m_hasSpecialOffer; }
    void DisableSpecialOffer() { m_hasSpecialOffer = false; }

    /// While it runs, its price replaces the tournament's entrance.
    bool IsTournamentPassActive() const;
    bool IsTournamentPassFree() const { return IsTournamentPassActive() && GetTournamentPassPrice() == 0; }
    int GetTournamentPassPrice() const { return m_def->GetAsInt("tournamentPassPrice"); }
    Currency GetTournamentPassCurrency() const;

    bool IsBoostedDailyRewardActive() const;
    /// May be none.
    const Shared<BoostedDailyRewardsSequence>& boostedDailyRewards() const { return m_boostedDailyRewards; }
    int boostedDailyRewardAdMultiplier() const { return m_def->GetAsInt("boostedDailyRewardsAdMultiplier", 1); }
    /// A fresh week, its first day due at once.
    void CreateBoostedSevenDayLogin();
    void EndBoostedSevenDayLogin() { m_boostedDailyRewards = nullptr; }

    /// None leaves no perks.
    void ParseJson(const Json& saved);
    Json ToJson() const;

private:
    bool IsElegibleForWB() const;
    Definition FindPerksForThisPlayer() const;
    bool Activate();
    std::string DescribePerks() const;
    void SetTournamentPassEnd(DateTime end);

    Definition m_def;
    std::vector<Definition> m_perksDefs;
    Definition m_perksDef;
    int m_timesActivated = 0;
    DateTime m_lastActivationTime;
    bool m_isPopupWaiting = false;
    bool m_hasSpecialOffer = false;
    DateTime m_tournamentPassExpirationTimestamp;
    Shared<BoostedDailyRewardsSequence> m_boostedDailyRewards;
};

}  // namespace game
