/*
 * Gives special kinds of offer their own start, end and effect by overriding steps of OfferPack.
 * UpdateState calls FollowRules, where a kind adds to the base rules, replaces them or leaves the
 * start to the manager. Some kinds also keep state that must follow the pack's own, such as the
 * bought flag of a rotational pack or the price modifier of a dragon discount.
 */
#include "game/shop/offers/OfferPackKinds.h"

#include "game/live/perks/WelcomeBackManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/modifiers/ModifierEconomy.h"
#include "game/profile/UsersManager.h"
#include "game/shop/RemoveAdsFeature.h"
#include "game/shop/offers/OffersManager.h"

namespace game {

void OfferPackRotational::Apply(bool paid) {
    m_hasBeenApplied = true;
    OfferPack::Apply(paid);
}

void OfferPackRotational::FollowRules() {
    if (!isActive()) return;
    const bool wasBought = std::exchange(m_hasBeenApplied, false);
    // Running out of time is tested first, since it only sends the pack back to wait, while the
    // other causes end it. With a purchase limit of 3, the first two purchases send it back and
    // the third, now sold out, expires it.
    if (CheckExpirationByTime()) {
        ChangeState(State::PENDING_ACTIVATION);
    } else if (CheckExpiration(false)) {
        ChangeState(State::EXPIRED);
    } else if (wasBought) {
        ChangeState(State::PENDING_ACTIVATION);
    }
}

void OfferPackFree::Apply(bool paid) {
    // Restarted first, so that this is done by the time Apply saves and broadcasts.
    OffersManager::RestartFreeOfferCooldown();
    OfferPackRotational::Apply(paid);
}

void OfferPackRemoveAds::FollowRules() {
    OfferPack::FollowRules();
    if (UsersManager::currentUser()->removeAds()->IsActive()) ChangeState(State::EXPIRED);
}

void OfferPackWelcomeBack::FollowRules() {
    const bool wasActive = isActive();
    OfferPack::FollowRules();
    if (wasActive && !WelcomeBackManager::instance()->hasBeenActivated()) ChangeState(State::EXPIRED);
}

bool OfferPackWelcomeBack::CheckActivation() const {
    const Ptr<WelcomeBackManager> welcome = WelcomeBackManager::instance();
    return welcome->hasBeenActivated() && welcome->hasSpecialOffer() && OfferPack::CheckActivation();
}

void OfferPackCurrency::InitFromDefinition(const Definition& def) {
    OfferPack::InitFromDefinition(def);
    const auto item = std::make_shared<OfferPackItem>();
    item->InitAsCurrency(TypeToString(type()), def->GetAsLong("amount"), true,
                         type() == Type::SC ? EEconomyGroup::SHOP_COINS_PACK : EEconomyGroup::SHOP_PC_PACK);
    m_items.push_back(item);
    // FollowRules is empty for this kind, so the rules would never start it.
    ChangeState(State::ACTIVE);
}

void OfferPackReferral::InitFromDefinition(const Definition& def) {
    OfferPack::InitFromDefinition(def);
    std::ranges::stable_sort(m_items, OfferPackItem::ComesBefore);
}

Shared<OfferPackReferralReward> OfferPackReferral::Milestone(size_t index) const {
    return std::static_pointer_cast<OfferPackReferralReward>(m_items[index]);
}

std::vector<int> OfferPackReferral::GetFriendsRequired() const {
    std::vector<int> friends;
    for (size_t i = 0; i < m_items.size(); ++i) friends.push_back(Milestone(i)->friendsRequired());
    return friends;
}

Shared<OfferPackReferralReward> OfferPackReferral::GetNextReward(int totalReferrals) const {
    const auto& unclaimed = UsersManager::currentUser()->unlockedReferralRewards;
    if (!unclaimed.empty()) return unclaimed.front();
    if (m_items.empty()) return nullptr;

    const std::vector<int> milestones = GetFriendsRequired();
    // Past the last milestone the count wraps. With milestones 5, 10 and 20, 23 referrals count as
    // 3 and lead to 5, while 40 count as 20 and stay on the last. The test of last also keeps the
    // remainder from dividing by 0.
    if (const int last = milestones.back(); last > 0 && totalReferrals > last)
        totalReferrals = (totalReferrals - 1) % last + 1;
    size_t next = 0;
    while (next + 1 < milestones.size() && totalReferrals >= milestones[next]) ++next;
    return Milestone(next);
}

int OfferPackReferral::GetRewardIndex(const OfferPackReferralReward& reward) const {
    // By the row, since all currencies share the empty sku.
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (Milestone(i)->referralRewardSku() == reward.referralRewardSku()) return static_cast<int>(i);
    }
    return 0;
}

void OfferPackDragonDiscount::InitFromDefinition(const Definition& def) {
    OfferPack::InitFromDefinition(def);
    const std::string dragonSku = def->Get("dragonSku");
    // Must follow the base call, which replaces m_audience.
    m_audience.AddDragonNotOwned(dragonSku);

    const auto dragon = DragonManager::GetDragonData(dragonSku);
    const int64_t price = dragon ? dragon->GetPrice(UserProfile::SkuToCurrency(def->Get("currency"))) : 0;
    const float offered = def->GetAsFloat("refPrice");
    // A price of 1000 offered at 800 gives 0.2, and so about -20 as param2. Without an offered
    // price or a known dragon price, the discount key is used, also as a fraction.
    const float discount =
        offered > 0.f && price > 0 ? 1.f - offered / static_cast<float>(price) : def->GetAsFloat("discount");
    m_mod = std::make_shared<ModEconomyDragonPrice>(
        Json::Object({{"param1", dragonSku}, {"param2", discount * -100.f}, {"param3", def->Get("currency")}}));
}

void OfferPackDragonDiscount::ApplyMod(bool apply) {
    // Acts only on a change, so the modifier is not applied twice, and the destructor does not
    // touch m_mod on a pack that never applied it.
    if (std::exchange(m_modApplied, apply) == apply) return;
    if (apply) {
        m_mod->Apply();
    } else {
        m_mod->Remove();
    }
}

void OfferPackDragonDiscount::ChangeState(State newState) {
    OfferPack::ChangeState(newState);
    ApplyMod(isActive());
}

void OfferPackDragonDiscount::FollowRules() {
    if (isActive()) OfferPack::FollowRules();
}

void OfferPackDragonDiscount::Load(const Json& data) {
    OfferPack::Load(data);
    // The base Load sets the state without ChangeState, so the modifier is brought in step here.
    ApplyMod(isActive());
}

}  // namespace game
