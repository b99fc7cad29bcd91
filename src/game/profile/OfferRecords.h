#pragma once

#include "engine/base/Json.h"
#include "game/shop/OfferPackType.h"

namespace game {

/// What the profile remembers of offer packs, by type: the record that each pack wrote of itself, and which were shown.
///
/// A record is known by its sku. The server can push one sku several times, so pushed offers and dragon discounts are
/// also told apart by their tracking name.
class OfferRecords {
public:
    std::vector<Json>& records(OfferPackType type) { return m_records.at(static_cast<size_t>(type)); }
    /// Skus, oldest first.
    std::deque<std::string>& history(OfferPackType type) { return m_history.at(static_cast<size_t>(type)); }

    /// None if there is no such record.
    Json Find(OfferPackType type, std::string_view sku, std::string_view trackingName);
    /// Pass none for a pack that has nothing worth keeping: its record goes, unless it is told apart by tracking name.
    void Store(OfferPackType type, std::string_view sku, std::string_view trackingName, const Json& record);
    void CleanOldPushedOffers(OfferPackType type, std::span<const std::string> currentPushedIDs);
    void CleanOldOffers(OfferPackType type, std::span<const std::string> skusToRemove);

    /// Both take the whole save document. Loading replaces what is held.
    void Load(const Json& document);
    void Save(Json& document) const;

private:
    static constexpr size_t TYPES = OFFER_PACK_TYPE_NAMES.size();

    std::vector<Json>::iterator Locate(OfferPackType type, std::string_view sku, std::string_view trackingName);
    /// Takes over the records of a document from before they were kept by type.
    void UpdateOfferPacksPersistance(const Json& document);

    std::array<std::vector<Json>, TYPES> m_records;
    std::array<std::deque<std::string>, TYPES> m_history;
};

}  // namespace game
