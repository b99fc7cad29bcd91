/*
 * Boils a save down to a few measures of progress and judges from them which of two copies should
 * win. `Compare` reads both saves, keeps the summaries for the popup that may have to show them,
 * and leaves the verdict to `Judge`, which works on the summaries alone.
 */
#include "game/profile/cloud/PersistenceComparator.h"

#include "game/content/DefinitionsManager.h"
#include "game/profile/Error.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/storage/PersistenceData.h"
#include "game/profile/storage/UserPersistenceSystem.h"

namespace game {
namespace {

// Counts distinct skus that the definitions know, so a dragon listed twice counts once and an
// unknown one not at all.
int CountOwnedDragons(const Json& dragons) {
    std::set<std::string> owned;
    for (const Json& dragon : dragons.items()) {
        const std::string sku = dragon["sku"].text();
        const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, sku);
        if (def && PersistenceUtils::SafeParse<bool>(dragon["owned"])) owned.insert(sku);
    }
    return static_cast<int>(owned.size());
}

}  // namespace

std::optional<PersistenceComparatorSystem> PersistenceComparatorSystem::Read(PersistenceData& data) {
    if (data.LoadState() != ELoadState::OK) return std::nullopt;
    UserPersistenceSystem user;
    user.setData(&data);
    // Only a corrupted save is turned into an empty result; other exceptions pass through to the
    // caller.
    try {
        user.Load();
    } catch (const CorruptedSaveException&) {
        return std::nullopt;
    }
    return PersistenceComparatorSystem{
        .dragonsOwned = CountOwnedDragons(data.document()["dragons"]),
        .eggsCollected = PersistenceUtils::SafeParse<int>(data.document()["eggs"]["collectedAmount"]),
        .timePlayed = user.timePlayed,
        .iapPurchaseMade = user.iapPurchaseMade,
        .lastModified = data.Timestamp(),
        .lastDevice = data.DeviceName()};
}

EConflictState GVPersistenceComparator::Compare(PersistenceData& local, PersistenceData& cloud) {
    m_localProgress = PersistenceComparatorSystem::Read(local);
    m_cloudProgress = PersistenceComparatorSystem::Read(cloud);
    return Judge(m_localProgress, m_cloudProgress);
}

EConflictState GVPersistenceComparator::Judge(const Progress& local, const Progress& cloud) {
    using enum EConflictState;
    if (!local) return cloud ? UseCloud : Equal;
    if (!cloud) return UseLocal;
    // Time played is left out on purpose of this test: a local copy with one dragon and some play
    // time still wins over a cloud copy that was never played, whatever their dates.
    const bool localIsFresh = local->dragonsOwned <= 1 && local->eggsCollected == 0 && !local->iapPurchaseMade;
    if (localIsFresh && cloud->timePlayed == 0) return UseLocal;

    const auto dragons = local->dragonsOwned <=> cloud->dragonsOwned;
    const auto eggs = local->eggsCollected <=> cloud->eggsCollected;
    const auto played = local->timePlayed <=> cloud->timePlayed;
    const auto saved = local->lastModified <=> cloud->lastModified;
    // Dragons and eggs point in opposite directions, as with 5 dragons against 3 but 2 eggs
    // against 4. A tie in either one is no contradiction.
    if (dragons != 0 && eggs != 0 && dragons != eggs) return UserDecision;

    // The copy that leads is taken unasked, unless it was played for less time or saved earlier.
    const auto lead = dragons != 0 ? dragons : eggs != 0 ? eggs : played;
    // With 5 local dragons against 3, the local copy wins outright, but is merely recommended if
    // it was saved earlier than the cloud's.
    if (lead > 0) return played < 0 || saved < 0 ? RecommendLocal : UseLocal;
    if (lead < 0) return played > 0 || saved > 0 ? RecommendCloud : UseCloud;
    // Progress is the same on both sides, so a later cloud copy is recommended and equal dates
    // keep the local one.
    return saved < 0 ? RecommendCloud : UseLocal;
}

}  // namespace game
