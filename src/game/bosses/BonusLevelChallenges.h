#pragma once

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Shared.h"

namespace game {

/// The player's results in one challenge.
struct BonusLevelData {
    bool IsHighScore(int stars) const { return stars > maxStarCollected; }
    /// Never lowers it. Gives the best.
    int SetMaxStarsCollected(int stars) { return maxStarCollected = std::max(maxStarCollected, stars); }

    /// The best won run since the prize was last claimed.
    int earnedStars = 0;
    /// The best run ever, won or lost.
    int maxStarCollected = 0;
    /// How often it was started.
    int unlockCounter = 0;
};

struct BonusLevelTrackingData {
    /// How often the prize was claimed.
    int rewardUnlockCounter = 0;
    /// The one last selected in the menu.
    std::string lastChallengeSku;
};

/// The profile's record of the bonus challenges. One that was never played reads as 0. Nothing here saves.
class BonusLevelChallenges {
public:
    int GetBonusLevelEarnedStars(std::string_view challengeSku) const { return Read(challengeSku).earnedStars; }
    int GetBonusLevelHighscore(std::string_view challengeSku) const { return Read(challengeSku).maxStarCollected; }
    int GetBonusLevelUnlockCounter(std::string_view challengeSku) const { return Read(challengeSku).unlockCounter; }
    int GetTotalEarnedStars() const { return Total(&BonusLevelData::earnedStars); }
    int GetTotalHighscoreStars() const { return Total(&BonusLevelData::maxStarCollected); }

    /// Adds it if it is missing.
    Shared<BonusLevelData> GetBonusLevelDataBySku(std::string_view challengeSku);
    /// Keeps the better of this and what was earned before.
    void AddBonusLevelEarnedStars(std::string_view challengeSku, int earnedStars);
    void SetBonusLevelEarnedStars(std::string_view challengeSku, int earnedStars);
    void IncreaseBonusLevelUnlockCounter(std::string_view challengeSku);

    void Reset();
    void Load(const Json& data);
    Json Save() const;

    BonusLevelTrackingData trackingData;
    /// For the menu, and not saved.
    bool pendingVictoryPopup = false;

private:
    BonusLevelData Read(std::string_view challengeSku) const;
    int Total(int BonusLevelData::* field) const;

    OrderedMap<std::string, Shared<BonusLevelData>> m_bonusLevelData;
};

}  // namespace game
