/*
 * Fills one mission slot per difficulty and takes each mission through lock, cooldown, play and
 * reward. A new mission goes from DrawMissionDef through Build to Store, which replaces the old
 * one and sets the first state. GetMission fills an empty slot on demand, so even Save can create
 * missions. CheckActivation ends cooldowns, and ProcessMissions pays completed missions and puts
 * the next ones in their place.
 */
#include "game/meta/rewards/missions/IUserMissions.h"

#include "game/analytics/GVTrackingManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/collections/ListExt.h"
#include "game/core/debug/Assert.h"
#include "game/core/math/MathUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/core/values/RandomExt.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/UserProfile.h"
#include "game/shop/RemoveAdsFeature.h"

namespace game {

namespace {

Ptr<DefinitionsManager> Rules() {
    return DefinitionsManager::SharedInstance();
}

float Weight(const Definition& row) {
    return row->GetAsFloat("weight", 1.f);
}

float QuantityModifier(const Definition& row) {
    // A missing row adds nothing, while a row without the field counts as 1.
    return row ? row->GetAsFloat("quantityModifier", 1.f) : 0.f;
}

/// There must be a row.
Definition DrawByWeight(const std::vector<Definition>& rows) {
    float total = 0.f;
    for (const Definition& row : rows) total += Weight(row);
    // With weights 1 and 3 and a roll of 2.5, the first row leaves 1.5 and the second goes below
    // 0, so the second is taken.
    float rest = Random::Range(0.f, total);
    for (const Definition& row : rows) {
        rest -= Weight(row);
        if (rest <= 0.f) return row;
    }
    // Reached only if rounding leaves a small rest after the last row.
    return rows.back();
}

int64_t DrawTarget(MissionDifficulty difficulty, const Definition& missionDef, bool singleRun,
                   const Definition& dragonModifierDef) {
    constexpr std::string_view MODIFIERS = DefinitionsCategory::MISSION_MODIFIERS;
    // The dragon and difficulty modifiers add up, and a single run then takes its share off. With
    // 1, 0.5 and 0.4 the factor is 1.5 * 0.6 = 0.9, so a base of 100 gives 90 before the final
    // rounding.
    float factor = QuantityModifier(dragonModifierDef);
    if (const Definition row = MissionManager::GetDifficultyDef(SceneMode::DEFAULT, difficulty))
        factor += QuantityModifier(Rules()->GetDefinitionByVariable(MODIFIERS, "difficulty", row->Get("difficulty")));
    if (singleRun) factor *= 1.f - QuantityModifier(Rules()->GetDefinition(MODIFIERS, "single_run"));

    const int64_t base = RandomExt::Range(missionDef->GetAsLong("objectiveBaseQuantityMin"),
                                          missionDef->GetAsLong("objectiveBaseQuantityMax"));
    const int64_t quantity = Math::ToLong(std::nearbyint(factor * static_cast<float>(base)));
    const bool isDuration = missionDef->Get("type") == "survive_time";
    // Durations and counts are rounded differently, and neither may end below 1.
    return std::max<int64_t>(isDuration ? TimeUtils::RoundSeconds(quantity, 2) : MathUtils::RoundByMagnitude(quantity),
                             1);
}

}  // namespace

Shared<Mission> IUserMissions::GetMission(Difficulty difficulty) {
    return ExistsMission(difficulty) ? Slot(difficulty) : GenerateNewMission(difficulty);
}

Shared<Mission> IUserMissions::GenerateNewMission(Difficulty difficulty, std::string_view forceSku,
                                                  bool preventRepetition) {
    // A known forced sku wins over the draw, so neither the tier nor the repetition is checked for
    // it.
    Definition def = MissionManager::GetDef(forceSku);
    if (!def) def = DrawMissionDef(preventRepetition);
    // With no mission types loaded at all there is nothing to fall back on, and the slot ends up
    // empty without an assertion.
    if (!def && !Rules()->GetSkuList(DefinitionsCategory::MISSION_TYPES).empty()) {
        DebugUtils::Assert(false, "<color=red>NO VALID MISSION TYPES FOUND!!!!</color>");
        // Repeats the mission in the slot, or else draws once more with repeated types allowed.
        def = ExistsMission(difficulty) ? Slot(difficulty)->def() : DrawMissionDef(false);
    }
    return Store(difficulty, def ? Build(difficulty, def) : nullptr);
}

Shared<Mission> IUserMissions::DEBUG_GenerateNewMission(Difficulty difficulty, const Definition& missionDef,
                                                        const Definition& typeDef, bool singleRun,
                                                        std::string_view forceModifierSku) {
    const Definition modifierDef =
        forceModifierSku.empty() ? GetDragonModifierDef() : GetForcedDragonModifierDef(forceModifierSku);
    return Store(difficulty, Build(difficulty, missionDef, typeDef, singleRun, modifierDef));
}

Shared<Mission> IUserMissions::DEBUG_GenerateNewMissionForResultsScreen() {
    const Definition def = DrawMissionDef(false);
    // Built but not stored, so the player's slots stay untouched.
    return def ? Build(ListExt::GetRandomValue(MISSION_DIFFICULTIES), def) : nullptr;
}

Shared<Mission> IUserMissions::Store(Difficulty difficulty, Shared<Mission> mission) {
    // The old mission is cleared even when the new one is none, so a failed build leaves an empty
    // slot.
    ClearMission(difficulty);
    m_missions[static_cast<size_t>(difficulty)] = mission;
    if (mission) mission->ChangeState(IsMissionLocked(difficulty) ? MissionState::LOCKED : MissionState::ACTIVE);
    return mission;
}

bool IUserMissions::Qualifies(const Definition& row) const {
    const int tier = GetMaxTierUnlocked();
    // Both tier limits are inclusive. A weight of 0 switches a row off, which also keeps the
    // totals in DrawByWeight above 0.
    return row->GetAsInt("minTier") <= tier && tier <= row->GetAsInt("maxTier") && Weight(row) > 0.f;
}

Definition IUserMissions::DrawMissionDef(bool preventRepetition) const {
    std::vector<Definition> types = Rules()->GetDefinitionsList(DefinitionsCategory::MISSION_TYPES);
    std::erase_if(types, [&](const Definition& type) {
        const auto hasType = [&](const Shared<Mission>& mission) {
            return mission && mission->typeDef()->sku() == type->sku();
        };
        // The mission about to be replaced is still in its slot here, so its type is ruled out
        // too.
        return !Qualifies(type) || (preventRepetition && std::ranges::any_of(m_missions, hasType));
    });

    while (!types.empty()) {
        // The type is drawn before the mission, so a type with many missions is no likelier than
        // its own weight says.
        const Definition type = DrawByWeight(types);
        auto missions = Rules()->GetDefinitionsByVariable(DefinitionsCategory::MISSIONS, "type", type->sku());
        std::erase_if(missions, [&](const Definition& mission) {
            const std::string dragon = mission->Get("dragon");
            // A mission tied to a dragon needs that dragon to be owned.
            return !Qualifies(mission) || (!dragon.empty() && !DragonManager::IsDragonOwned(dragon));
        });
        if (!missions.empty()) return DrawByWeight(missions);
        // No mission of this type fits, so it is dropped and another type drawn. The list shrinks
        // with each pass, which ends the loop.
        std::erase(types, type);
    }
    return nullptr;
}

Shared<Mission> IUserMissions::Build(Difficulty difficulty, const Definition& missionDef) const {
    const Definition typeDef = Rules()->GetDefinition(DefinitionsCategory::MISSION_TYPES, missionDef->Get("type"));
    const bool singleRun = Random::Value() < missionDef->GetAsFloat("singleRunChance", 1.f);
    return Build(difficulty, missionDef, typeDef, singleRun, GetDragonModifierDef());
}

Shared<Mission> IUserMissions::Build(Difficulty difficulty, const Definition& missionDef, const Definition& typeDef,
                                     bool singleRun, const Definition& modifierDef) const {
    const auto mission = std::make_shared<Mission>(difficulty);
    const int64_t target = DrawTarget(difficulty, missionDef, singleRun, modifierDef);
    // Without a type row, or if the mission refuses its parameters, the result is none and callers
    // must cope with that.
    if (!typeDef || !mission->InitWithParams(missionDef, typeDef, target, singleRun, ComputeRemovePCCostModifier())) {
        Log::Error("No tracker counts the type of the mission {}", missionDef->sku());
        return nullptr;
    }
    GiveReward(*mission);
    return mission;
}

void IUserMissions::GiveReward(Mission& mission) const {
    // The reward follows from the difficulty alone and the bonus is put on afterwards, so
    // UpdateRewards can change the bonus without a new reward.
    mission.setReward(BuildReward(mission.difficulty()));
    mission.reward()->setBonusPercentage(GetRewardBonusPercentage());
}

void IUserMissions::CheckActivation(bool canActivate) {
    // Held by a copy, so the mission outlives the state change even if its slot is emptied
    // meanwhile.
    for (Shared<Mission> mission : m_missions) {
        if (!mission) continue;
        const bool isPending = mission->state() == MissionState::ACTIVATION_PENDING;
        if (!isPending && mission->state() != MissionState::COOLDOWN) continue;
        // Both a running cooldown and a pending activation pass here only once no time remains.
        if (mission->cooldownRemaining() > TimeSpan::zero) continue;

        if (m_owner.removeAds()->IsActive()) m_owner.removeAds()->RestoreExtraMissions(mission->difficulty());
        if (canActivate) {
            // Changes to ACTIVE right away if the caller allows it. Otherwise the mission waits as
            // pending, and one that already waits is not changed again.
            mission->ChangeState(MissionState::ACTIVE);
        } else if (!isPending) {
            mission->ChangeState(MissionState::ACTIVATION_PENDING);
        }
    }
}

void IUserMissions::EnableTracker(bool enable) {
    for (const Shared<Mission>& mission : m_missions) {
        if (mission) mission->EnableTracker(enable);
    }
}

void IUserMissions::ProcessMissions() {
    for (const Difficulty difficulty : MISSION_DIFFICULTIES) {
        const Shared<Mission> mission = GetMission(difficulty);
        if (!mission) continue;

        // A mission activated here is not tested for completion until the next call.
        if (mission->state() == MissionState::ACTIVATION_PENDING) {
            mission->ChangeState(MissionState::ACTIVE);
        } else if (mission->state() == MissionState::ACTIVE && mission->objective()->isCompleted()) {
            // Reported before the replacement, because GenerateNewMission clears this mission. The
            // local pointer keeps it alive for its reward.
            GVTrackingManager::Instance()->Notify_Missions(*mission, EActionsMission::done);
            if (const Shared<Mission> next = GenerateNewMission(difficulty)) {
                const auto removeAds = m_owner.removeAds();
                const bool isExtra = removeAds->IsActive() && removeAds->UseExtraMission(difficulty);
                // Replaces the state that Store has just set. The next mission waits out a
                // cooldown unless an extra mission could be used, and that is tried only while the
                // ads removal is active.
                next->ChangeState(isExtra ? MissionState::ACTIVE : MissionState::COOLDOWN);
            }
            // Last, because it saves: the coins and the cooldown are stored together.
            mission->reward()->Collect();
        }
    }
}

void IUserMissions::SkipMission(Difficulty difficulty, float seconds, bool useAd, bool useHC) {
    if (const Shared<Mission> mission = GetMission(difficulty)) mission->SkipCooldownTimer(seconds, useAd, useHC);
}

void IUserMissions::ClearMission(Difficulty difficulty) {
    // The slot is emptied before Clear runs, so code called from there no longer finds the
    // mission.
    if (const Shared<Mission> mission = std::exchange(m_missions.at(static_cast<size_t>(difficulty)), nullptr))
        mission->Clear();
}

void IUserMissions::ClearAllMissions() {
    for (const Difficulty difficulty : MISSION_DIFFICULTIES) ClearMission(difficulty);
}

void IUserMissions::UpdateRewards() {
    for (const Shared<Mission>& mission : m_missions) {
        if (!mission) continue;
        mission->reward()->setBonusPercentage(GetRewardBonusPercentage());
        // Marks the mission as changed, since its reward now shows another bonus.
        mission->setUpdated(true);
    }
}

void IUserMissions::UnlockByDragonsNumber() {
    for (Shared<Mission> mission : m_missions) {
        // Only locked missions are touched, so one in cooldown keeps its waiting time. An unlocked
        // one starts without a cooldown.
        if (mission && mission->state() == MissionState::LOCKED && !IsMissionLocked(mission->difficulty()))
            mission->ChangeState(MissionState::ACTIVE);
    }
}

void IUserMissions::Load(const Json& data) {
    ClearAllMissions();
    for (const Difficulty difficulty : MISSION_DIFFICULTIES) {
        const auto index = static_cast<size_t>(difficulty);
        const auto mission = std::make_shared<Mission>(difficulty);
        // A record that does not load leaves its slot empty for the second loop.
        if (!mission->Load(data["activeMissions"][index], ComputeRemovePCCostModifier())) continue;
        GiveReward(*mission);
        // Put in directly and not through Store, which would overwrite the loaded state.
        m_missions[index] = mission;
    }
    // Runs after all records are read, so replacements are drawn with the saved missions already
    // in place.
    for (const Difficulty difficulty : MISSION_DIFFICULTIES) GetMission(difficulty);
}

Json IUserMissions::Save() {
    Json missions = Json::Array();
    for (const Difficulty difficulty : MISSION_DIFFICULTIES) {
        const Shared<Mission> mission = GetMission(difficulty);
        // An empty object holds the place of a missing mission, because Load finds records by the
        // number of the difficulty.
        missions.Add(mission ? mission->Save() : Json::Object());
    }
    return Json::Object({{"activeMissions", missions}});
}

}  // namespace game
