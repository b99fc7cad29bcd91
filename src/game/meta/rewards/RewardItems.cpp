/*
 * Grants pets, skins, fires, dragons and the removal of ads to the current user. A pet, skin or
 * fire is made either from a definition or as the NOT_OWNED placeholder, which `Unpack` must turn
 * into a real sku before it is collected. Unpacking writes only the sku and leaves the definition
 * empty, so later steps work from the sku, and the names fall back to generic texts. Ownership is
 * read from the profile or the dragon manager at the time of the call, so the answer can change
 * while a reward waits.
 */
#include "game/meta/rewards/RewardItems.h"

#include "engine/base/Strings.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/collections/ListExt.h"
#include "game/core/events/Messenger.h"
#include "game/devtools/cheats/CPGachaTest.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/FireCollection.h"
#include "game/meta/roster/PetCollection.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/UsersManager.h"
#include "game/shop/RemoveAdsFeature.h"

namespace game::Metagame {

namespace {

// In random order, so that a caller who takes the first row that suits makes a random pick and
// still tries every row before giving up.
std::vector<Definition> ShuffledRows(std::string_view category, std::string_view property, std::string_view value) {
    auto rows = DefinitionsManager::SharedInstance()->GetDefinitionsByVariable(category, property, value);
    ListExt::Shuffle(rows);
    return rows;
}

// Relies on the tier table running from the lowest tier to the highest. Once the row of `minTier`
// is met, it and all later rows count: from TIER_2 on, the rows before "tier_2" are skipped. If no
// row matches, the list is empty.
std::vector<std::string> OwnedDragonsFromTier(DragonTier minTier) {
    const auto rules = DefinitionsManager::SharedInstance();
    std::vector<std::string> owned;
    bool reached = false;
    for (const Definition& tier : rules->GetDefinitionsList(DefinitionsCategory::DRAGON_TIERS)) {
        reached = reached || Strings::EqualsIgnoringCase(tier->sku(), Reward::DragonTierToSku(minTier));
        if (!reached) continue;
        for (const Definition& dragon :
             rules->GetDefinitionsByVariable(DefinitionsCategory::DRAGONS, "tier", tier->sku())) {
            if (DragonManager::IsDragonOwned(dragon->sku())) owned.push_back(dragon->sku());
        }
    }
    return owned;
}

// The current dragon, unless it is of TIER_6. In that case the loop runs on to the end, so the
// last owned classic dragon in the order wins: with the first three owned, it is the third. If no
// classic one is owned, the current dragon remains.
std::string DragonThatTakesAFire() {
    Shared<IDragonData> target = DragonManager::CurrentDragon();
    if (target->tier() == DragonTier::TIER_6) {
        for (const auto& classic : DragonManager::GetDragonsByOrder(IDragonData::Type::CLASSIC)) {
            if (classic->isOwned()) target = classic;
        }
    }
    return target->sku();
}

}  // namespace

RewardPet::RewardPet(const Definition& def, std::string_view source) : Reward(TYPE_CODE, source) {
    m_def = def;
    m_sku = def->sku();
    m_rarity = SkuToRarity(def->Get("rarity"));
}

RewardPet::RewardPet(Rarity rarity, std::string_view source) : Reward(TYPE_CODE, source) {
    m_sku = NOT_OWNED;
    m_rarity = rarity;
}

bool RewardPet::CheckReplacement() {
    // Clears what an earlier check may have led to, so a producer has to set the replacement after
    // this call and not before.
    SetReplacement(nullptr);
    switch (CPGachaTest::duplicateMode()) {
        // The normal rule. The other modes come from the gacha test cheat and answer without
        // looking at the collection.
        case CPGachaTest::DuplicateMode::DEFAULT: return IsAlreadyOwned();
        case CPGachaTest::DuplicateMode::ALWAYS: return true;
        case CPGachaTest::DuplicateMode::RANDOM: return Random::Value() > 0.5f;
        default: return false;
    }
}

bool RewardPet::IsAlreadyOwned() const {
    return UsersManager::currentUser()->petCollection()->IsPetUnlocked(m_sku);
}

// Tries the pets of the wanted rarity in random order, so `m_rarity` has to be set before the
// call.
bool RewardPet::Unpack() {
    for (const Definition& pet : ShuffledRows(DefinitionsCategory::PETS, "rarity", RarityToSku(m_rarity))) {
        if (pet->GetAsBool("hidden")) continue;
        // Written before the test because `IsAlreadyOwned` reads `m_sku`. After a failure it
        // therefore holds the last pet tried, and is no longer NOT_OWNED unless every row was
        // hidden or there was none.
        m_sku = pet->sku();
        if (!IsAlreadyOwned()) return true;
    }
    return false;
}

std::string RewardPet::GetTID(bool plural) const {
    // The placeholder has a text of its own, without a plural. An unpacked pet has no definition,
    // so it gets "TID_PET" or "TID_PET_PLURAL".
    return m_sku == NOT_OWNED ? "TID_PET_NOT_OWNED" : NameTID("TID_PET", plural);
}

void RewardPet::DoCollect() {
    if (m_sku == NOT_OWNED) return;
    KPXManager::instance()->CheckAndUnlockPet(m_sku, 1);
    GVTrackingManager::Instance()->Notify_Pet(m_sku, m_source);
}

RewardSkin::RewardSkin(const Definition& def, std::string_view source) : Reward(TYPE_CODE, source) {
    m_def = def;
    m_sku = def->sku();
}

RewardSkin::RewardSkin(DragonTier minTier, std::string_view source) : Reward(TYPE_CODE, source) {
    m_sku = NOT_OWNED;
    m_minTier = minTier;
}

// Draws the dragon first and the skin second, so a dragon with one skin left is as likely to be
// served as one with nine. A dragon with nothing left to give is passed over for the next.
bool RewardSkin::Unpack() {
    std::vector<std::string> dragons = OwnedDragonsFromTier(m_minTier);
    ListExt::Shuffle(dragons);
    for (const std::string& dragon : dragons) {
        for (const Definition& skin : ShuffledRows(DefinitionsCategory::DISGUISES, "dragonSku", dragon)) {
            // The presence of the key is enough to rule a skin out, whatever its value.
            if (skin->Has("unlockSeason")) continue;
            if (UsersManager::currentUser()->wardrobe()->GetSkinState(skin->sku()) == Wardrobe::SkinState::OWNED)
                continue;
            // Written only once a skin is found, so after a failure the reward is still NOT_OWNED.
            m_sku = skin->sku();
            return true;
        }
    }
    return false;
}

std::string RewardSkin::GetTID(bool plural) const {
    // The plural applies only to the generic text. With a definition its name is used as it is,
    // without the suffix.
    return m_sku == NOT_OWNED ? "TID_SKIN_NOT_OWNED" : NameTID("TID_DISGUISE", plural && !m_def);
}

void RewardSkin::DoCollect() {
    // An unpacked reward has a sku but no definition.
    const Definition skin = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, m_sku);
    // A placeholder that was never unpacked also ends here, as no skin goes by that sku.
    if (!skin) return;

    const std::string dragonSku = skin->Get("dragonSku");
    const Ptr<UserProfile> user = UsersManager::currentUser();
    user->wardrobe()->SetSkinState(m_sku, Wardrobe::SkinState::OWNED);
    user->EquipDisguise(dragonSku, m_sku, true);
    // Sent last, so that listeners find the skin already owned and put on.
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_DISGUISE_CHANGE>(dragonSku);
}

RewardFire::RewardFire(const Definition& def, std::string_view source) : Reward(TYPE_CODE, source) {
    m_def = def;
    m_sku = def->sku();
}

RewardFire::RewardFire(DragonTier minTier, std::string_view source) : Reward(TYPE_CODE, source) {
    m_sku = NOT_OWNED;
    m_minTier = minTier;
}

bool RewardFire::Unpack() {
    const auto fires = UsersManager::currentUser()->fireCollection()->GetFiresNotOwned();
    // With every fire owned there is nothing to draw from, and the sku stays NOT_OWNED.
    if (fires.empty()) return false;
    m_sku = ListExt::GetRandomValue(fires);
    return true;
}

std::string RewardFire::GetTID(bool plural) const {
    return m_sku == NOT_OWNED ? "TID_FIRE_NOT_OWNED" : NameTID("TID_FIRE", false);
}

void RewardFire::DoCollect() {
    if (m_sku == NOT_OWNED) return;

    // Settled once, so that the fire goes to the same dragon that the message names.
    const std::string dragonSku = DragonThatTakesAFire();
    const Ptr<UserProfile> user = UsersManager::currentUser();
    user->fireCollection()->SetFireState(m_sku, FireCollection::FireState::OWNED);
    // Trial runs left over from before have no use once the fire is owned.
    user->fireCollection()->SetTrialRunsLeft(m_sku, 0);
    user->EquipFire(dragonSku, m_sku, true);
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_FIRE_CHANGE>(dragonSku, m_sku);
}

RewardDragon::RewardDragon(const Definition& def, std::string_view source) : Reward(TYPE_CODE, source) {
    m_def = def;
    m_sku = def->sku();
}

bool RewardDragon::IsAlreadyOwned() const {
    return DragonManager::IsDragonOwned(m_sku);
}

void RewardDragon::DoCollect() {
    const auto dragon = DragonManager::GetDragonData(m_sku);
    // Without data for the sku nothing is granted or tracked.
    if (!dragon) return;
    dragon->Acquire(true);
    // Special dragons are acquired like the others but not reported as unlocked.
    if (dragon->type() != IDragonData::Type::SPECIAL)
        GVTrackingManager::Instance()->Notify_DragonUnlocked(m_sku, dragon->GetOrder());
}

bool RewardRemoveAds::IsAlreadyOwned() const {
    return UsersManager::currentUser()->removeAds()->IsActive();
}

void RewardRemoveAds::DoCollect() {
    UsersManager::currentUser()->removeAds()->SetActive(true);
}

}  // namespace game::Metagame
