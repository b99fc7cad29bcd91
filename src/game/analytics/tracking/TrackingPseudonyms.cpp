/*
 * Scrubs a JSON document in two passes: Collect adds the values of the identifier members to a set
 * that Scrub has seeded, then Replace builds a copy with those values turned into pseudonyms. The
 * set must be complete before copying starts, because an identifier met late in the document may
 * also sit inside an earlier text.
 */
#include "game/analytics/tracking/TrackingPseudonyms.h"

#include "engine/base/Strings.h"
#include "engine/base/codec/Digest.h"

namespace game::TrackingPseudonyms {
namespace {

constexpr size_t DIGITS = 16;
/// Shorter ones, such as a server's "7", would be found inside any number.
constexpr size_t SHORTEST_FOUND_IN_TEXT = 6;

// Compared whole and case-sensitively: "uuid" matches, "UUID" does not.
constexpr std::string_view IDENTIFIER_KEYS[]{
    "trackingID", "uidOpt",      "userIDOptional",   "fromUserID",          "toUserID", "uuid",
    "openid",     "playerID",    "InGameId",         "storeTransactionID",  "orderid",  "transno",
    "referrerID", "marketingID", "acq_marketing_id", "briselTransactionID",
};

/// What the events write where they have no identifier to give.
constexpr std::string_view PLACEHOLDERS[]{"0", "NotAvailable", "NotDefined", "NOT_DEFINED", "None", "null"};

bool IsPlaceholder(std::string_view text) {
    return text.empty() || std::ranges::find(PLACEHOLDERS, text) != std::end(PLACEHOLDERS);
}

void Collect(const Json& node, std::set<std::string>& found) {
    for (const auto& [key, value] : node.members()) {
        if (IsIdentifierKey(key) && (value.isText() || value.isInteger())) {
            // Skipping what is already a pseudonym keeps a second scrub from hashing the hash.
            if (std::string text = value.AsString(); !IsPlaceholder(text) && !Is(text)) found.insert(std::move(text));
        }
        Collect(value, found);
    }
    for (const Json& item : node.items()) Collect(item, found);
}

Json Replace(const Json& node, std::string_view key, const std::set<std::string>& identifiers) {
    if (node.isObject()) {
        Json copy = Json::Object();
        for (const auto& [name, value] : node.members()) copy.Set(name, Replace(value, name, identifiers));
        return copy;
    }
    if (node.isArray()) {
        Json copy = Json::Array();
        // Items carry no member name, so only the text search below applies to them.
        for (const Json& item : node.items()) copy.Add(Replace(item, {}, identifiers));
        return copy;
    }
    if (!node.isText() && !node.isInteger()) return node.Clone();
    const std::string text = node.AsString();
    // A whole value under an identifier key is replaced at any length: "7" under "playerID"
    // becomes a pseudonym, while the "7" in "round 7" stays.
    if (IsIdentifierKey(key) && identifiers.contains(text)) return Json(Of(text));
    std::string scrubbed = text;
    for (const std::string& identifier : identifiers) {
        if (identifier.size() >= SHORTEST_FOUND_IN_TEXT && Strings::Contains(scrubbed, identifier))
            scrubbed = Strings::Replace(scrubbed, identifier, Of(identifier));
    }
    // Without a replacement the clone keeps an integer an integer; one whose digits contained an
    // identifier comes back as text.
    return scrubbed == text ? node.Clone() : Json(scrubbed);
}

}  // namespace

std::string Of(std::string_view identifier) {
    // One sign and 16 digits make the 17 characters that Is checks for.
    return "#" + Digest::Sha256Hex(identifier).substr(0, DIGITS);
}

bool Is(std::string_view text) {
    return text.size() == DIGITS + 1 && text.starts_with('#') &&
           std::ranges::all_of(text.substr(1), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool IsIdentifierKey(std::string_view key) {
    return std::ranges::find(IDENTIFIER_KEYS, key) != std::end(IDENTIFIER_KEYS);
}

Json Scrub(const Json& document, std::span<const std::string> known) {
    std::set<std::string> identifiers;
    for (const std::string& each : known) {
        if (!IsPlaceholder(each) && !Is(each)) identifiers.insert(each);
    }
    Collect(document, identifiers);
    return Replace(document, {}, identifiers);
}

}  // namespace game::TrackingPseudonyms
