/*
 * Chooses which offer pack of one type comes next, using a list of skus shown before that lives in
 * the current user's records. Pick prefers packs outside that list and otherwise reuses old
 * entries. The caller activates the result and passes it to Remember, while TrimHistory keeps the
 * list short.
 */
#include "game/shop/offers/OfferRotation.h"

#include "game/core/collections/ListExt.h"
#include "game/profile/OfferRecords.h"
#include "game/profile/UsersManager.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/offers/OffersManager.h"

namespace game {

namespace {

Shared<OfferPack> FindActive(const std::string& sku) {
    const Shared<OfferPack> pack = OffersManager::GetOfferPack(sku);
    return pack && pack->isActive() ? pack : nullptr;
}

}  // namespace

std::deque<std::string>& OfferRotation::history() const {
    return UsersManager::currentUser()->offerRecords()->history(m_type);
}

std::optional<std::string> OfferRotation::ForgetOldestUnlessActive() const {
    // The history must not be empty here; both callers count its entries first.
    std::string sku = history().front();
    history().pop_front();
    if (!FindActive(sku)) return sku;
    history().push_back(std::move(sku));
    return std::nullopt;
}

Shared<OfferPack> OfferRotation::Pick(int maxTries) const {
    std::vector<Shared<OfferPack>> fresh = pool;
    std::erase_if(fresh, [this](const Shared<OfferPack>& pack) {
        return !pack->CanBeActivated() || ListExt::Contains(history(), pack->def()->sku());
    });
    if (!fresh.empty()) return ListExt::GetRandomValue(fresh);

    // The count is fixed at the start, so an entry is looked at once at most, even if all are
    // active. With [A active, B, C] and one try, A moves to the back for free and B is forgotten,
    // then returned if it can start, which leaves [C, A].
    for (int unseen = historySize(); unseen > 0 && maxTries > 0; --unseen) {
        const std::optional<std::string> sku = ForgetOldestUnlessActive();
        if (!sku) continue;
        --maxTries;
        const Shared<OfferPack> pack = OffersManager::GetOfferPack(*sku);
        // A sku with no pack gives null, which the pool does not hold, so this test has to come
        // first.
        if (ListExt::Contains(pool, pack) && pack->CanBeActivated()) return pack;
    }
    return nullptr;
}

void OfferRotation::Remember(const OfferPack& pack) const {
    history().push_back(pack.def()->sku());
}

void OfferRotation::TrimHistory(int maxSize) const {
    // A negative limit would keep the last loop going on an empty history, where front() is
    // undefined.
    maxSize = std::max(maxSize, 0);
    for (int unseen = historySize(); unseen > 0 && historySize() > maxSize; --unseen) ForgetOldestUnlessActive();
    // If the history is still too long here, the pass above has seen every entry and only active
    // packs are left.
    while (historySize() > maxSize) {
        if (const auto pack = FindActive(history().front())) pack->ForceStateChange(OfferPackState::PENDING_ACTIVATION);
        history().pop_front();
    }
}

}  // namespace game
