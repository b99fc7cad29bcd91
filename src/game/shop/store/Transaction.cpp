/*
 * Reads a transaction from the server's JSON, turns its currencies and items into rewards, pays
 * them out once, and writes it back as JSON for confirmation. FromJSON has to succeed before
 * Perform does anything. The source given by the server also decides the economy group of each
 * reward.
 */
#include "game/shop/store/Transaction.h"

#include "game/live/perks/HappyHourManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UsersManager.h"

namespace game {

EEconomyGroup Transaction::GetEconomyGroupFromSource(std::string_view source) {
    if (source == SOURCE_SHOP) return EEconomyGroup::SHOP_PURCHASE_RESUMED;
    return source == SOURCE_CUSTOMER_SUPPORT ? EEconomyGroup::CUSTOMER_SUPPORT : EEconomyGroup::UNKNOWN;
}

bool Transaction::Perform(EPerformType performType) {
    if (!CanPerform()) return false;
    // Set before any reward is handed out, so a second call returns false.
    m_hasBeenPerformed = true;

    std::vector<RewardPtr> rewards = m_rewardCurrencies.values();
    for (const ItemData& item : m_rewardItems) {
        // An item without a reward is passed over here, but stays in the list and is still written
        // by ToJSON.
        if (item.reward) rewards.push_back(item.reward);
    }

    if (performType == EPerformType::Direct) {
        for (const RewardPtr& reward : rewards) reward->Collect();
    } else {
        // Only this branch requests a save; direct collection does not.
        UsersManager::currentUser()->PushRewards(rewards);
        PersistenceFacade::instance()->Save_Request();
    }
    return true;
}

// Starts from a fresh object, so nothing of an earlier read remains. After a failure some rewards
// may already be read, but m_isValid stays false and Perform refuses them.
bool Transaction::FromJSON(const Json& json) {
    *this = Transaction(json["order_id"].AsString(), json["source"].AsString());
    m_action = json["action"].AsString();
    m_isValid = json.isObject() && !json.Has("none") && ReadCurrencies(json) && ReadItems(json["items"]);
    return m_isValid;
}

bool Transaction::ReadCurrencies(const Json& json) {
    for (const std::string key : {"sc", "hc", "gf"}) {
        if (!json.Has(key)) continue;
        int64_t amount = json[key].AsInt();
        if (amount < 0) return false;
        // The extra applies only to an entry that names a product.
        if (key == "hc" && !json["product_id"].AsString().empty())
            amount = HappyHourManager::instance()->happyHour().ApplyHappyHourExtra(amount);
        m_rewardCurrencies[key] = Metagame::Reward::CreateFromData({.typeCode = key, .amount = amount},
                                                                   GetEconomyGroupFromSource(m_source), m_source);
    }
    return true;
}

bool Transaction::ReadItems(const Json& items) {
    for (const Json& item : items.items()) {
        const int copies = item["amount"].AsInt();
        // The limit covers the whole transaction: with 990 items read, 10 more pass and 11 fail.
        // Subtracting from the limit avoids the overflow that adding a huge count could cause.
        if (copies < 0 || copies > MAX_ITEMS - std::ssize(m_rewardItems)) return false;

        const Metagame::Reward::Data data{.typeCode = item["type"].AsString(), .sku = item["sku"].AsString()};
        // An amount of 3 becomes three entries, each with its own reward.
        for (int i = 0; i < copies; ++i) {
            m_rewardItems.push_back(
                {data, Metagame::Reward::CreateFromData(data, GetEconomyGroupFromSource(m_source), m_source)});
        }
    }
    return true;
}

Json Transaction::ToJSON() const {
    Json json = Json::Object({{"order_id", m_id}, {"source", m_source}});
    if (!m_action.empty()) json.Set("action", m_action);
    for (const auto& [key, reward] : m_rewardCurrencies) json.Set(key, std::to_string(reward->amount()));
    for (const auto& [data, reward] : m_rewardItems) {
        json.EnsureArray("items").Add(
            Json::Object({{"sku", data.sku}, {"type", data.typeCode}, {"amount", std::to_string(data.amount)}}));
    }
    return json;
}

}  // namespace game
