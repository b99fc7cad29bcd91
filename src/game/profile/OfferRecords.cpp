/*
 * Holds the records and the shown skus of each offer type in memory, and moves them to and from
 * the save document. Load empties both, takes over what the old "offerPacks" layout holds, then
 * appends what is stored by type; Save writes only the layout by type. Find and Store both go
 * through Locate, so they agree on which record is meant.
 */
#include "game/profile/OfferRecords.h"

#include "engine/base/Strings.h"
#include "game/content/DefinitionsManager.h"
#include "game/profile/PersistenceUtils.h"

namespace game {
namespace {

bool HasTrackingName(OfferPackType type) {
    return type == OfferPackType::PUSHED || type == OfferPackType::DRAGON_DISCOUNT;
}

bool Contains(const auto& values, const auto& value) {
    return std::ranges::find(values, value) != values.end();
}

/// The old key of a pushed offer was its sku, or that with a separator and what the customiser added.
std::string TrackingNameFromKey(const std::string& key, const std::string& sku) {
    // With sku "abc", the key "abc_x1" becomes "abc.x1": the separator, whatever it was, is
    // replaced by a dot. The keys "abc" and "abc_" have nothing after it and give "abc".
    return key.size() > sku.size() + 1 ? sku + "." + key.substr(sku.size() + 1) : sku;
}

}  // namespace

// The tracking name is ignored for types that have none. The iterator points into the list of the
// type, so adding to or erasing from that list can invalidate it.
std::vector<Json>::iterator OfferRecords::Locate(OfferPackType type, std::string_view sku,
                                                 std::string_view trackingName) {
    return std::ranges::find_if(records(type), [&](const Json& record) {
        return record["sku"].text() == sku && (!HasTrackingName(type) || record["customId"].text() == trackingName);
    });
}

Json OfferRecords::Find(OfferPackType type, std::string_view sku, std::string_view trackingName) {
    const auto found = Locate(type, sku, trackingName);
    return found != records(type).end() ? *found : Json();
}

void OfferRecords::Store(OfferPackType type, std::string_view sku, std::string_view trackingName, const Json& record) {
    std::vector<Json>& list = records(type);
    const auto found = Locate(type, sku, trackingName);
    if (record.isNone()) {
        if (found != list.end() && !HasTrackingName(type)) list.erase(found);
    } else if (found != list.end()) {
        *found = record;
    } else {
        list.push_back(record);
    }
}

void OfferRecords::CleanOldPushedOffers(OfferPackType type, std::span<const std::string> currentPushedIDs) {
    // Keeps only what is listed: an empty list of IDs removes every record of the type.
    std::erase_if(records(type), [&](const Json& old) { return !Contains(currentPushedIDs, old["customId"].text()); });
}

void OfferRecords::CleanOldOffers(OfferPackType type, std::span<const std::string> skusToRemove) {
    // The reverse of CleanOldPushedOffers: removes what is listed, so an empty list removes
    // nothing.
    std::erase_if(records(type), [&](const Json& old) { return Contains(skusToRemove, old["sku"].text()); });
}

void OfferRecords::Load(const Json& document) {
    *this = {};
    UpdateOfferPacksPersistance(document);
    for (size_t type = 0; type < TYPES; ++type) {
        const std::string_view name = OFFER_PACK_TYPE_NAMES[type];
        for (const Json& record : document["newOffersPacks"][name].items()) {
            if (record.isObject()) m_records[type].push_back(record.Clone());
        }
        for (const Json& sku : document["offerPacksHistory"][name].items()) m_history[type].push_back(sku.text());
    }
}

void OfferRecords::Save(Json& document) const {
    Json packs = document.EnsureObject("newOffersPacks");
    Json shown = document.EnsureObject("offerPacksHistory");
    for (size_t type = 0; type < TYPES; ++type) {
        const std::string_view name = OFFER_PACK_TYPE_NAMES[type];
        // Records are written even when there are none, so that records removed since the last
        // save do not stay in the document. An empty history writes nothing.
        packs.Set(name, PersistenceUtils::ToArray(m_records[type]).Clone());
        if (!m_history[type].empty()) shown.Set(name, PersistenceUtils::ToArray(m_history[type]));
    }
}

void OfferRecords::UpdateOfferPacksPersistance(const Json& document) {
    const std::span<const Json> rotational = document["offerPacksRotationalHistory"].items();
    for (const auto& [key, record] : document["offerPacks"].members()) {
        const std::string sku = record["sku"].text();
        const Definition pack =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::OFFER_PACKS, sku);
        // Without a definition the type is unknown, and there is no list to put the record in.
        if (!pack) continue;
        const auto name = std::ranges::find(OFFER_PACK_TYPE_NAMES, Strings::ToLower(pack->Get("type")));
        // The position in the name table is the enum value, so both must keep the same order. An
        // unknown name gives the size of the table, which matches none of the cases below, and the
        // record is dropped.
        const auto type = static_cast<OfferPackType>(name - OFFER_PACK_TYPE_NAMES.begin());
        // Only three types are taken over. Pushed offers get the customId that Locate compares,
        // rebuilt from their old key; a rotational pack is kept only if its sku is in the old
        // rotational history.
        if (type == OfferPackType::PUSHED) {
            records(type).push_back(record.Clone().Set("customId", TrackingNameFromKey(key, sku)));
        } else if (type == OfferPackType::PROGRESSION ||
                   (type == OfferPackType::ROTATIONAL && Contains(rotational, Json(sku)))) {
            records(type).push_back(record.Clone());
        }
    }
}

}  // namespace game
