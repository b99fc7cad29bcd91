// What the game server knows of the shop: goods that it owes, clusters of players, and invitations.

#include "engine/base/Xml.h"
#include "standin/backend/Route.h"

namespace standin {
namespace {

Json Accepted() {
    return Json::Object({{"result", true}});
}

/// By user, a list of transactions as the game reads them. Customer support, or a test, adds to it.
Json Owed(Call& call) {
    return call.store.Document("transactions").EnsureArray(call.user);
}

Reply GetTransactions(Call& call) {
    return Accepted().Set("txs", Owed(call).Clone());
}

/// The answer lists those that were still owed.
Reply ConfirmTransactions(Call& call) {
    const Json request = call.json();
    Json owed = Owed(call);
    Json closed = Json::Array();
    for (const Json& confirmed : request["txs"].items()) {
        for (size_t i = owed.size(); i-- > 0;) {
            if (owed[i]["order_id"].AsString() != confirmed["order_id"].AsString()) continue;
            closed.Add(owed[i]);
            owed.RemoveAt(i);
        }
    }
    return Accepted().Set("txs", closed);
}

/// Everybody is in the generic cluster until they say otherwise.
Reply GetCluster(Call& call) {
    return Accepted().Set("clusterId", call.store.Document("clusters")[call.user].AsString("CLUSTER_GENERIC"));
}

Reply SetCluster(Call& call) {
    call.store.Document("clusters").Set(call.user, call.query.Get("clusterId"));
    return Accepted();
}

/// Holds "referredBy", the number of friends as "total", and the total at the last claim as "claimedAt".
Json Referrals(Call& call, const std::string& user) {
    return call.store.Document("referrals").EnsureObject(user);
}

Reply MarkReferral(Call& call) {
    const std::string inviter = call.query.Get("referredBy");
    Json own = Referrals(call, call.user);
    if (inviter.empty() || inviter == call.user || own.Has("referredBy")) return Json::Object({{"result", false}});

    own.Set("referredBy", inviter);
    Json theirs = Referrals(call, inviter);
    theirs.Set("total", theirs["total"].AsInt() + 1);
    return Accepted();
}

/// The milestones passed since the last claim. They start again after the highest.
Json UnclaimedRewards(Call& call) {
    std::map<int, std::string> milestones;
    if (const auto rules = XmlElement::Parse(call.ReadData("Rules/referralRewardsDefinitions.xml").value_or(""))) {
        for (const XmlElement* row : rules->FindAll("Definition"))
            milestones[Json(row->attributes.Get("friends")).AsInt()] = row->attributes.Get("sku");
    }

    Json rewards = Json::Array();
    const int round = milestones.empty() ? 0 : milestones.rbegin()->first;
    const Json record = Referrals(call, call.user);
    for (int before = record["claimedAt"].AsInt(); round > 0 && before < record["total"].AsInt(); ++before) {
        const auto reached = milestones.find(before % round + 1);
        if (reached != milestones.end()) rewards.Add(Json::Object({{"sku", reached->second}}));
    }
    return rewards;
}

Reply GetReferralInfo(Call& call) {
    return Accepted().Set("total", Referrals(call, call.user)["total"].AsInt()).Set("rewards", UnclaimedRewards(call));
}

Reply ReclaimAll(Call& call) {
    const Json reply = Accepted().Set("rewards", UnclaimedRewards(call));
    Json record = Referrals(call, call.user);
    record.Set("claimedAt", record["total"].AsInt());
    return reply;
}

BACKEND_ROUTE(Service::Game, "/api/ptransaction/getAll", GetTransactions)
BACKEND_ROUTE(Service::GameAction, "transaction", ConfirmTransactions)
BACKEND_ROUTE(Service::Game, "/api/cluster/get", GetCluster)
BACKEND_ROUTE(Service::Game, "/api/cluster/set", SetCluster)
BACKEND_ROUTE(Service::Game, "/api/referral/markReferral", MarkReferral)
BACKEND_ROUTE(Service::Game, "/api/referral/getInfo", GetReferralInfo)
BACKEND_ROUTE(Service::Game, "/api/referral/reclaimAll", ReclaimAll)

}  // namespace
}  // namespace standin
