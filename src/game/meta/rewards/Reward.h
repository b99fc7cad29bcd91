#pragma once

#include "game/analytics/TrackingEnums.h"
#include "game/content/DefinitionNode.h"
#include "game/meta/rewards/Rarity.h"

namespace game {

enum class Currency;
enum class DragonTier;

namespace Metagame {

class Reward;
class RewardEgg;

/// How rewards are held and passed. May be none, and then throws when used.
using RewardPtr = Shared<Reward>;

/// A prize of the metagame. Its producer usually pushes it on the profile's reward stack, where it survives a restart,
/// and a reward screen later collects it.
///
/// The factories give none for a type, or a pet, dragon or egg, that the rules do not know.
class Reward : public std::enable_shared_from_this<Reward> {
public:
    using Rarity = game::Rarity;

    /// What `CreateFromData` needs. The rarity and the tier only steer what NOT_OWNED unpacks to.
    struct Data {
        std::string typeCode;
        std::string sku;
        int64_t amount = 1;
        Rarity rarity = Rarity::UNKNOWN;
        DragonTier minTier{};
    };

    /// As the sku of a pet, skin or fire: one that the player lacks, to be chosen by `Unpack`.
    static constexpr std::string_view NOT_OWNED = "not_owned";

    static RewardPtr CreateFromData(const Data& data, EEconomyGroup economyGroup = EEconomyGroup::UNKNOWN,
                                    std::string_view source = {});
    static RewardPtr CreateFromJson(const Json& json);
    static RewardPtr CreateFromJson(const Json& json, EEconomyGroup economyGroup, std::string_view source);
    /// What a store product gives.
    static std::vector<RewardPtr> GetRewardsFromIAP(std::string_view productSku);

    static RewardPtr CreateTypeSoftCurrency(int64_t amount, EEconomyGroup economyGroup, std::string_view source = {},
                                            Rarity rarity = Rarity::COMMON);
    static RewardPtr CreateTypeHardCurrency(int64_t amount, EEconomyGroup economyGroup, std::string_view source = {},
                                            Rarity rarity = Rarity::COMMON);
    /// The rarity follows the amount.
    static RewardPtr CreateTypeGoldenFragments(int64_t amount, EEconomyGroup economyGroup,
                                               std::string_view source = {});
    /// None for money and keys.
    static RewardPtr CreateTypeCurrency(int64_t amount, Currency currency, Rarity rarity, EEconomyGroup economyGroup,
                                        std::string_view source = {});
    static RewardPtr CreateTypePet(std::string_view sku, std::string_view source, Rarity rarity = Rarity::COMMON);
    static RewardPtr CreateTypeSkin(std::string_view sku, std::string_view source, DragonTier minTier = {});
    static RewardPtr CreateTypeFire(std::string_view sku, std::string_view source, DragonTier minTier = {});
    static RewardPtr CreateTypeDragon(std::string_view sku, std::string_view source);
    static Shared<RewardEgg> CreateTypeEgg(std::string_view sku, std::string_view source);
    static RewardPtr CreateTypeMultiEgg(int64_t amount, std::string_view sku, std::string_view source);
    static RewardPtr CreateTypeMulti(std::span<const Data> datas, std::string_view source, EEconomyGroup economyGroup);
    static RewardPtr CreateTypeRemoveAds();

    /// UNKNOWN for anything but "common", "rare", "epic" and "baby".
    static Rarity SkuToRarity(std::string_view sku);
    static std::string RarityToSku(Rarity rarity);
    /// The lowest tier for a sku that names none.
    static DragonTier SkuToDragonTier(std::string_view sku);
    static std::string DragonTierToSku(DragonTier tier);

    virtual ~Reward() = default;

    const std::string& type() const { return m_type; }
    /// Empty for a currency.
    const std::string& sku() const { return m_sku; }
    /// Who granted it, for analytics.
    const std::string& source() const { return m_source; }
    /// The item's. None for a currency and for NOT_OWNED.
    const Definition& def() const { return m_def; }
    Currency currency() const { return m_currency; }
    DragonTier minTier() const { return m_minTier; }
    Rarity rarity() const { return m_rarity; }
    void setRarity(Rarity rarity) { m_rarity = rarity; }
    /// With the bonus.
    int64_t amount() const;
    void setBonusPercentage(float percentage) { m_bonusPercentage = percentage; }

    /// Granted in its place. It is not saved.
    const RewardPtr& replacement() const { return m_replacement; }
    void SetReplacement(RewardPtr reward) { m_replacement = std::move(reward); }
    bool WillBeReplaced() const { return m_replacement != nullptr; }
    /// Whether it would be a duplicate, which its producer may want to replace.
    virtual bool CheckReplacement() { return false; }
    /// At most one of its type may wait on the stack.
    virtual bool IsUnique() const { return false; }
    virtual bool IsAlreadyOwned() const { return false; }
    /// Writes the sku of an item that the player lacks over NOT_OWNED. False when there is none.
    virtual bool Unpack() { return false; }

    /// Leaves the stack if it is on top, grants itself or its replacement, and saves. Each call grants again.
    void Collect();

    /// The text id of its name.
    virtual std::string GetTID(bool plural) const = 0;
    const std::string& GetTypeForTracking() const { return m_type; }
    virtual std::string GetContentForTracking() const { return m_sku; }
    virtual std::string ToString() const;
    virtual Json ToJson() const;

protected:
    Reward(std::string_view type, std::string_view source);

    virtual void DoCollect() = 0;
    virtual void LoadCustomJsonData(const Json& json) {}

    /// The definition's name, or `generic` without a definition.
    std::string NameTID(std::string_view generic, bool plural) const;

    std::string m_type;
    std::string m_source;
    std::string m_sku;
    Definition m_def;
    Rarity m_rarity = Rarity::COMMON;
    DragonTier m_minTier{};
    Currency m_currency;
    int64_t m_amount = 1;

private:
    float m_bonusPercentage = 0.f;
    RewardPtr m_replacement;
};

}  // namespace Metagame

using Metagame::RewardPtr;

}  // namespace game
