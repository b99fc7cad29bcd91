#pragma once

#include "game/meta/rewards/Reward.h"

namespace game {

/// Something that the game server says the player is owed: a purchase that was never delivered, or a gift from customer
/// support.
class Transaction {
public:
    enum class EPerformType { Direct, AddToUserProfile };

    static constexpr std::string_view SOURCE_SHOP = "shop";
    static constexpr std::string_view SOURCE_CUSTOMER_SUPPORT = "crm";
    static constexpr int MAX_ITEMS = 1000;

    static EEconomyGroup GetEconomyGroupFromSource(std::string_view source);

    Transaction() = default;
    /// One with no goods, only to be confirmed.
    Transaction(std::string_view id, std::string_view source) : m_id(id), m_source(source) {}

    const std::string& GetId() const { return m_id; }
    const std::string& GetSource() const { return m_source; }
    const std::string& GetAction() const { return m_action; }
    bool CanPerform() const { return m_isValid && !m_hasBeenPerformed; }
    /// Collects the goods, or puts them on the reward stack, and saves. It works once.
    bool Perform(EPerformType performType);

    /// False for an entry that must not be given, such as one with a negative amount or too many items.
    bool FromJSON(const Json& json);
    Json ToJSON() const;

private:
    struct ItemData {
        Metagame::Reward::Data data;
        /// None for an item that this version does not know.
        RewardPtr reward;
    };

    bool ReadCurrencies(const Json& json);
    bool ReadItems(const Json& items);

    std::string m_id;
    std::string m_source;
    std::string m_action;
    /// By their keys.
    OrderedMap<std::string, RewardPtr> m_rewardCurrencies;
    std::vector<ItemData> m_rewardItems;
    bool m_isValid = false;
    bool m_hasBeenPerformed = false;
};

}  // namespace game
