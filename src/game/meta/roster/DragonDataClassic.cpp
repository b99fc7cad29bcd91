/*
 * Reads a classic dragon's stat ranges from its rules row and finds a stat by sliding along its
 * range with the progression level. Experience and level live in m_progression, which the reset,
 * load and save methods hand their values to. The lock state is settled by the first test that
 * answers: ownership, edition rules, discovery, the previous dragon, then the unlock condition.
 */
#include "game/meta/roster/DragonDataClassic.h"

#include "game/china/features/KPXModify.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/PersistenceUtils.h"

namespace game {

void DragonDataClassic::Init(const Definition& def) {
    IDragonData::Init(def);
    SetTierDef(
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGON_TIERS, def->Get("tier")));
    // petSlots() reads the tier set just above, so the two steps cannot be swapped. The floor of 0
    // keeps a negative count from turning into a huge unsigned size.
    m_pets.resize(std::max(petSlots(), 0));
    m_healthRange = def->GetAsRange("health");
    m_forceRange = def->GetAsRange("force");
    m_eatSpeedFactorRange = def->GetAsRange("eatSpeedFactor");
    m_energyBaseRange = def->GetAsRange("energyBase");
    m_scaleRange = def->GetAsRange("scale");
    m_progression.InitFromDef(FindProgressionDef());
}

void DragonDataClassic::RefreshProgression() {
    m_progression.RefreshDefinition(FindProgressionDef());
    // Setting the same experience again refits the level to the new definition, so the definition
    // has to be replaced first.
    m_progression.SetXp(m_progression.xp());
}

DragonLockState DragonDataClassic::GetLockState() const {
    if (isOwned()) return LockState::OWNED;
    if (KPXModify::isDragonNeedRechargeGet(sku()) || KPXModify::needDisableNextDragon(sku())) return LockState::LOCKED;
    if (const std::optional<LockState> state = GetDiscoveryState()) return *state;

    if (GetOrder() <= 0) return LockState::AVAILABLE;
    const Shared<DragonDataClassic> previous = DragonManager::GetClassicDragonsByOrder(GetOrder() - 1);
    if (previous && previous->progression()->isMaxLevel()) return LockState::AVAILABLE;

    // Once the unlock condition has been met the flag spares asking again. An unset answer is
    // neither true nor false: it gives LOCKED and is not remembered.
    if (m_unlockAvailable) return LockState::LOCKED;
    const std::optional<bool> met = MeetsUnlockCondition();
    m_unlockAvailable = met == true;
    return met == false ? LockState::LOCKED_UNAVAILABLE : LockState::LOCKED;
}

bool DragonDataClassic::CheckUnlockWithPC() const {
    return lockState() == LockState::LOCKED_UNAVAILABLE ? HasPriceModifier(Currency::HARD) : CheckUnlockWithSC();
}

void DragonDataClassic::ResetProgression() {
    IDragonData::ResetProgression();
    m_progression.Load(0.f, 0);
}

void DragonDataClassic::ResetLoadedData() {
    IDragonData::ResetLoadedData();
    m_progression.Load(0.f, 0);
}

void DragonDataClassic::LoadProgression(const Json& data) {
    m_progression.Load(PersistenceUtils::SafeParse<float>(data["xp"]), PersistenceUtils::SafeParse<int>(data["level"]));
}

void DragonDataClassic::SaveProgression(Json& data) const {
    data.Set("xp", PersistenceUtils::SafeToString(m_progression.xp()));
    data.Set("level", PersistenceUtils::SafeToString(m_progression.level()));
}

Definition DragonDataClassic::FindProgressionDef() const {
    return DefinitionsManager::SharedInstance()->GetDefinitionByVariable(DefinitionsCategory::DRAGON_PROGRESSION,
                                                                         "dragonSku", sku());
}

float DragonDataClassic::AtLevel(Range range, int level) const {
    // With a last level of 10 and a range of 100 to 200, level 5 is halfway and gives 150.
    return range.Lerp(Math::InverseLerp(0.f, m_progression.maxLevel(), level));
}

}  // namespace game
