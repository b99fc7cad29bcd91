#pragma once

#include "game/profile/PersistenceStates.h"

namespace game {

class PersistenceData;

/// How far one copy of the save has got.
struct PersistenceComparatorSystem {
    /// None for a copy that cannot be read. It looks at the document alone: loading a profile from it would reach the
    /// managers of the game in play.
    static std::optional<PersistenceComparatorSystem> Read(PersistenceData& data);

    int dragonsOwned = 0;
    int eggsCollected = 0;
    /// In seconds.
    int timePlayed = 0;
    bool iapPurchaseMade = false;
    /// Unix seconds.
    int lastModified = 0;
    std::string lastDevice;
};

/// Decides which copy of the save to keep, and whether to ask the player.
class GVPersistenceComparator {
public:
    using Progress = std::optional<PersistenceComparatorSystem>;

    static EConflictState Judge(const Progress& local, const Progress& cloud);

    EConflictState Compare(PersistenceData& local, PersistenceData& cloud);
    /// As of the last `Compare`.
    const Progress& GetLocalProgress() const { return m_localProgress; }
    const Progress& GetCloudProgress() const { return m_cloudProgress; }

private:
    Progress m_localProgress;
    Progress m_cloudProgress;
};

}  // namespace game
