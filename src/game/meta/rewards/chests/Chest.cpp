/*
 * Holds the state of one daily chest and works out what a reward row pays. ChangeState keeps the
 * order of finds in step with the state, while Load restores the saved fields directly and so
 * recounts nothing.
 */
#include "game/meta/rewards/chests/Chest.h"

#include "game/meta/rewards/RewardCurrency.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/profile/Currency.h"
#include "game/profile/PersistenceUtils.h"

namespace game {

using PersistenceUtils::SafeToString;

Chest::RewardData::RewardData(Definition row) : def(std::move(row)) {
    if (!def) return;
    amount = def->GetAsInt("amount");

    const std::string code = def->Get("type");
    if (code == "coins") {
        amount = static_cast<int>(Metagame::RewardSoftCurrency::ScaleByMaxDragonOwned(amount));
        // The event percentage applies to the amount already scaled for the player's dragons,
        // rounded down: 150 coins at 25 percent gain 37 and pay 187.
        amount += Math::ToInt(std::floor(sm_powerUpSCMultiplier * static_cast<float>(amount) / 100.f));
    } else if (code == "pc") {
        type = RewardType::PC;
    } else if (code == "gf") {
        type = RewardType::GF;
    }
}

Currency Chest::RewardData::currency() const {
    if (type == RewardType::PC) return Currency::HARD;
    return type == RewardType::GF ? Currency::GOLDEN_FRAGMENTS : Currency::SOFT;
}

void Chest::ChangeState(State newState) {
    m_state = newState;
    if (newState == State::PENDING_REWARD) {
        // The state is set before this count, so a chest that is among the day's chests counts
        // itself and the first find gets 1. Moving on to COLLECTED keeps that number.
        m_collectionOrder = ChestManager::collectedAndPendingChests();
    } else if (newState != State::COLLECTED) {
        m_collectionOrder = -1;
    }
}

void Chest::Reset() {
    ChangeState(State::NOT_COLLECTED);
    m_spawnPointID.clear();
}

void Chest::Load(const Json& record) {
    m_state = State{record["state"].AsInt()};
    m_spawnPointID = record["spawnPointID"].AsString();
    m_collectionOrder = record["collectionOrder"].AsInt();
}

Json Chest::Save() const {
    return Json::Object({{"state", SafeToString(m_state)},
                         {"spawnPointID", m_spawnPointID.empty() ? "-" : m_spawnPointID},
                         {"collectionOrder", SafeToString(m_collectionOrder)}});
}

}  // namespace game
