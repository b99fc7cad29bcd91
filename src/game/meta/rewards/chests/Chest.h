#pragma once

#include "game/content/DefinitionNode.h"

namespace game {

enum class Currency;

/// Saved by number.
enum class ChestState {
    INIT,
    NOT_COLLECTED,
    PENDING_REWARD,  ///< picked up, and paid when the run ends
    COLLECTED,
    SHOWROOM,
};

enum class ChestRewardType { SC, PC, GF, COUNT };

/// One of the day's chests. Nothing here sends an event or saves.
class Chest {
public:
    using State = ChestState;
    using RewardType = ChestRewardType;

    /// What a row of CHEST_REWARDS pays this player now.
    struct RewardData {
        explicit RewardData(Definition row);
        Currency currency() const;

        Definition def;
        RewardType type = RewardType::SC;
        int amount = 0;
    };

    /// Live events add a percentage to the coins, and take it off again.
    static void AddSCMultiplier(float percentage) { sm_powerUpSCMultiplier += percentage; }
    static float powerUpSCMultiplier() { return sm_powerUpSCMultiplier; }

    State state() const { return m_state; }
    bool collected() const { return m_state == State::PENDING_REWARD || m_state == State::COLLECTED; }
    /// Its place in the day's finds, from 1; -1 until it is found.
    int collectionOrder() const { return m_collectionOrder; }
    void setCollectionOrder(int order) { m_collectionOrder = order; }
    /// Where it lies today. Until the level places it, this names no spawn point.
    const std::string& spawnPointID() const { return m_spawnPointID; }
    void setSpawnPointID(std::string id) { m_spawnPointID = std::move(id); }

    void ChangeState(State newState);
    void Reset();

    void Load(const Json& record);
    Json Save() const;

private:
    static inline float sm_powerUpSCMultiplier = 0.f;

    std::string m_spawnPointID;
    State m_state = State::INIT;
    int m_collectionOrder = -1;
};

}  // namespace game
