#pragma once

#include "game/core/events/Messenger.h"

namespace engine {
class Json;
}  // namespace engine

namespace game {

class Error;
class OfferPack;

// The messenger events about purchases and offers.

MESSENGER_EVENT(PURCHASE_SUCCESSFUL, const std::string& sku, const std::string& transactionId, const Json& receipt);
MESSENGER_EVENT(OFFERS_CHANGED, const std::vector<std::shared_ptr<OfferPack>>& changed);
MESSENGER_EVENT(OFFER_APPLIED, const std::shared_ptr<OfferPack>&);
MESSENGER_EVENT(REFERRAL_REWARDS_CLAIM_RESPONSE_RECEIVED, const std::shared_ptr<const Error>& errorOrNone);

}  // namespace game
