// The static operations of Reward that make rewards.

#include "engine/base/Strings.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/rewards/RewardCurrency.h"
#include "game/meta/rewards/RewardItems.h"
#include "game/meta/rewards/RewardMulti.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/profile/UserProfile.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/offers/OffersManager.h"

namespace game::Metagame {

namespace {

Definition Find(std::string_view category, std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
}

// Ignores case, while the item classes compare their sku with NOT_OWNED exactly. That works
// because their placeholder constructors store the constant and not the spelling that came in.
bool IsNotOwned(std::string_view sku) {
    return Strings::EqualsIgnoringCase(sku, Reward::NOT_OWNED);
}

}  // namespace

// Picks the kind by its type code, ignoring case, and hands over just the fields that kind uses.
// The tests run from top to bottom and the first match wins. The result is none for an unknown
// code and also when the chosen factory finds no definition, so callers must check it.
RewardPtr Reward::CreateFromData(const Data& data, EEconomyGroup economyGroup, std::string_view source) {
    const auto is = [&](std::string_view code) { return Strings::EqualsIgnoringCase(data.typeCode, code); };

    if (is(RewardSoftCurrency::TYPE_CODE)) return CreateTypeSoftCurrency(data.amount, economyGroup, source);
    // "hc" is a second spelling on input only. The reward carries "pc", and that is what gets
    // saved.
    if (is(RewardHardCurrency::TYPE_CODE) || is("hc")) return CreateTypeHardCurrency(data.amount, economyGroup, source);
    if (is(RewardGoldenFragments::TYPE_CODE)) return CreateTypeGoldenFragments(data.amount, economyGroup, source);
    // Must stay ahead of the next test, which takes the same code for larger amounts: an egg with
    // amount 1, or 0, is a single egg, and one with amount 2 falls through to the multi egg.
    if (is(RewardEgg::TYPE_CODE) && data.amount < 2) return CreateTypeEgg(data.sku, source);
    if (is(RewardEgg::TYPE_CODE) || is(RewardMultiEgg::TYPE_CODE))
        return CreateTypeMultiEgg(data.amount, data.sku, source);
    if (is(RewardPet::TYPE_CODE)) return CreateTypePet(data.sku, source, data.rarity);
    if (is(RewardSkin::TYPE_CODE)) return CreateTypeSkin(data.sku, source, data.minTier);
    if (is(RewardFire::TYPE_CODE)) return CreateTypeFire(data.sku, source, data.minTier);
    if (is(RewardDragon::TYPE_CODE)) return CreateTypeDragon(data.sku, source);
    // A bundle starts empty here, as `Data` has no place for children. `CreateFromJson` fills it
    // afterwards through `LoadCustomJsonData`.
    if (is(RewardMulti::TYPE_CODE)) return CreateTypeMulti({}, source, economyGroup);
    if (is(RewardRemoveAds::TYPE_CODE)) return CreateTypeRemoveAds();
    return nullptr;
}

// For json that carries its own economy group and source, as a saved currency reward does. The
// children of a saved bundle are loaded this way too.
RewardPtr Reward::CreateFromJson(const Json& json) {
    return CreateFromJson(json, GVTrackingManager::StringToEconomyGroup(json["economyGroup"].AsString()),
                          json["source"].AsString());
}

RewardPtr Reward::CreateFromJson(const Json& json, EEconomyGroup economyGroup, std::string_view source) {
    Data data{.typeCode = json["type"].AsString(), .sku = json["sku"].AsString()};
    // Without the key the amount stays at the default of 1, not 0.
    if (json.Has("amount")) data.amount = json["amount"].AsLong();

    RewardPtr reward = CreateFromData(data, economyGroup, source);
    // The virtual call needs the finished object, since the type code decides which class reads
    // the extra keys. A bundle loads its children here, which can lead back into this function for
    // nested bundles.
    if (reward) reward->LoadCustomJsonData(json);
    return reward;
}

// An offer pack takes precedence, and the shop pack table is asked only when no offer has that
// product. A sku known to neither gives an empty list.
std::vector<RewardPtr> Reward::GetRewardsFromIAP(std::string_view productSku) {
    std::vector<RewardPtr> rewards;
    if (const Shared<OfferPack> offer = OffersManager::GetOfferPackByIAP(productSku)) {
        for (const auto& item : offer->items()) rewards.push_back(item->reward());
    } else if (const Definition pack = Find(DefinitionsCategory::SHOP_PACKS, productSku)) {
        // A shop pack gives one reward. The pack's own sku is passed as the sku of the item, which
        // the currencies ignore but an item type looks up in its own table. The group stays
        // UNKNOWN and the source empty.
        const Data data{.typeCode = pack->Get("type"), .sku = pack->sku(), .amount = pack->GetAsLong("amount")};
        if (RewardPtr reward = CreateFromData(data)) rewards.push_back(std::move(reward));
    }
    return rewards;
}

RewardPtr Reward::CreateTypeSoftCurrency(int64_t amount, EEconomyGroup economyGroup, std::string_view source,
                                         Rarity rarity) {
    // Rewards have to be owned by a shared pointer, because `Collect` calls `shared_from_this`,
    // which throws for an object on the stack or in a unique pointer.
    return std::make_shared<RewardSoftCurrency>(amount, rarity, economyGroup, source);
}

RewardPtr Reward::CreateTypeHardCurrency(int64_t amount, EEconomyGroup economyGroup, std::string_view source,
                                         Rarity rarity) {
    return std::make_shared<RewardHardCurrency>(amount, rarity, economyGroup, source);
}

RewardPtr Reward::CreateTypeGoldenFragments(int64_t amount, EEconomyGroup economyGroup, std::string_view source) {
    return std::make_shared<RewardGoldenFragments>(amount, economyGroup, source);
}

RewardPtr Reward::CreateTypeCurrency(int64_t amount, Currency currency, Rarity rarity, EEconomyGroup economyGroup,
                                     std::string_view source) {
    switch (currency) {
        case Currency::SOFT: return CreateTypeSoftCurrency(amount, economyGroup, source, rarity);
        case Currency::HARD: return CreateTypeHardCurrency(amount, economyGroup, source, rarity);
        // The rarity passed in is dropped, because the constructor works it out from the amount.
        case Currency::GOLDEN_FRAGMENTS: return CreateTypeGoldenFragments(amount, economyGroup, source);
        default: return nullptr;
    }
}

// The rarity matters only for NOT_OWNED, where it limits what `Unpack` may choose. A named pet
// takes the rarity of its definition instead.
RewardPtr Reward::CreateTypePet(std::string_view sku, std::string_view source, Rarity rarity) {
    // Tested before the lookup, since the placeholder is not meant to be found as a pet.
    if (IsNotOwned(sku)) return std::make_shared<RewardPet>(rarity, source);
    const Definition def = Find(DefinitionsCategory::PETS, sku);
    return def ? std::make_shared<RewardPet>(def, source) : nullptr;
}

// The tier is kept only for NOT_OWNED. With a real sku it has no effect, even if the skin belongs
// to a dragon of a lower tier.
RewardPtr Reward::CreateTypeSkin(std::string_view sku, std::string_view source, DragonTier minTier) {
    if (IsNotOwned(sku)) return std::make_shared<RewardSkin>(minTier, source);
    const Definition def = Find(DefinitionsCategory::DISGUISES, sku);
    return def ? std::make_shared<RewardSkin>(def, source) : nullptr;
}

RewardPtr Reward::CreateTypeFire(std::string_view sku, std::string_view source, DragonTier minTier) {
    if (IsNotOwned(sku)) return std::make_shared<RewardFire>(minTier, source);
    const Definition def = Find(DefinitionsCategory::FIRES, sku);
    return def ? std::make_shared<RewardFire>(def, source) : nullptr;
}

// There is no placeholder for dragons, so NOT_OWNED is looked up like any other sku.
RewardPtr Reward::CreateTypeDragon(std::string_view sku, std::string_view source) {
    const Definition def = Find(DefinitionsCategory::DRAGONS, sku);
    return def ? std::make_shared<RewardDragon>(def, source) : nullptr;
}

// Returns the concrete type, so that a caller can use the egg without a cast. It still converts to
// `RewardPtr`.
Shared<RewardEgg> Reward::CreateTypeEgg(std::string_view sku, std::string_view source) {
    const Definition def = Find(DefinitionsCategory::EGGS, sku);
    return def ? std::make_shared<RewardEgg>(def, source) : nullptr;
}

RewardPtr Reward::CreateTypeMultiEgg(int64_t amount, std::string_view sku, std::string_view source) {
    const Definition def = Find(DefinitionsCategory::EGGS, sku);
    return def ? std::make_shared<RewardMultiEgg>(amount, def, source) : nullptr;
}

// Unlike the item factories this never returns none: entries that make no reward are left out, and
// the bundle may end up empty.
RewardPtr Reward::CreateTypeMulti(std::span<const Data> datas, std::string_view source, EEconomyGroup economyGroup) {
    return std::make_shared<RewardMulti>(datas, source, economyGroup);
}

RewardPtr Reward::CreateTypeRemoveAds() {
    return std::make_shared<RewardRemoveAds>();
}

}  // namespace game::Metagame
