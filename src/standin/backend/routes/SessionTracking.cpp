// The collector of the game's session logs. It needs no login, and keeps a ledger of what arrived in the document
// "sessionTracking", with every identifier of a player replaced by a digest of it.

#include "engine/base/Strings.h"
#include "engine/base/codec/Compression.h"
#include "engine/base/codec/Digest.h"
#include "standin/backend/Route.h"

namespace standin {
namespace {

constexpr int NOT_ACCEPTABLE = 406;

/// Members that hold an identifier of a player, an account, a device or a payment.
constexpr std::string_view IDENTIFIERS[]{
    "trackingID",  "uidOpt",           "userIDOptional",     "fromUserID",          "toUserID", "uuid",    "openid",
    "playerID",    "InGameId",         "storeTransactionID", "briselTransactionID", "orderid",  "transno", "referrerID",
    "marketingID", "acq_marketing_id",
};

bool IsIdentifier(std::string_view key) {
    return std::ranges::find(IDENTIFIERS, key) != std::end(IDENTIFIERS);
}

std::string DigestOf(std::string_view value) {
    return "#" + Digest::Sha256Hex(value).substr(0, 16);
}

/// The identifiers' values anywhere in the document.
void CollectIdentifiers(const Json& node, std::set<std::string>& found) {
    for (const auto& [key, value] : node.members()) {
        if (IsIdentifier(key) && !value.isObject() && !value.isArray()) {
            const std::string text = value.AsString();
            if (!text.empty() && text != "0") found.insert(text);
        }
        CollectIdentifiers(value, found);
    }
    for (const Json& item : node.items()) CollectIdentifiers(item, found);
}

/// Replaces each identifier, and each text that contains one (such as a round id made from the tracking id).
Json Scrub(const Json& node, const std::set<std::string>& identifiers) {
    if (node.isObject()) {
        Json copy = Json::Object();
        for (const auto& [key, value] : node.members()) copy.Set(key, Scrub(value, identifiers));
        return copy;
    }
    if (node.isArray()) {
        Json copy = Json::Array();
        for (const Json& item : node.items()) copy.Add(Scrub(item, identifiers));
        return copy;
    }
    if (!node.isText() && !node.isInteger()) return node.Clone();
    std::string text = node.AsString();
    bool changed = false;
    for (const std::string& identifier : identifiers) {
        if (!Strings::Contains(text, identifier)) continue;
        text = Strings::Replace(text, identifier, DigestOf(identifier));
        changed = true;
    }
    return changed ? Json(text) : node.Clone();
}

Reply Collect(Call& call) {
    std::string body = call.body;
    if (body.starts_with("\x1f\x8b")) body = Compression::Gunzip(body).value_or("");
    const Json log = Json::Parse(body);
    if (!log.isObject()) return Reply::Status(NOT_ACCEPTABLE);

    Json query = Json::Object();
    for (const auto& [name, value] : call.query) query.Set(name, value);
    std::set<std::string> identifiers;
    CollectIdentifiers(query, identifiers);
    CollectIdentifiers(log, identifiers);

    Json upload = Json::Object({{"arrived", DateTime::UtcNow().ToString("yyyy-MM-dd HH:mm:ss")}});
    upload.Set("query", Scrub(query, identifiers));
    upload.Set("restricted", call.query.Get("restricted") == "True");
    upload.Set("log", Scrub(log, identifiers));
    call.store.Document("sessionTracking").EnsureArray("uploads").Add(upload);
    call.store.Commit();
    return Reply();
}

}  // namespace

BACKEND_ROUTE(Service::Game, "/api/sessionTracking/collect", Collect)

}  // namespace standin
