// The China game server's cards: what the monthly and the weekly card bought from this phone have left to run.

#include "standin/backend/Route.h"
#include "standin/phone/Phone.h"

namespace standin {
namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;

struct CardKind {
    std::string_view name;
    std::string_view product;
    int64_t days;
};

constexpr CardKind CARDS[]{{"monthly", "com.tesvor.gv.cardmonthly", 30}, {"weekly", "com.tesvor.gv.cardweekly", 7}};

/// Bought from this phone: through the pay server by its device, or through the order server by its channel account.
bool FromThisPhone(const Call& call, const Json& order) {
    const std::string user = order["user"].text();
    if (order["via"].text() == "pay") return !call.user.empty() && user == call.user;
    return user.ends_with(Phone::IdFor("channel"));
}

/// v2/queryAllCardInfo. Each purchase adds its days after those still to run; what is left counts whole days, a day
/// begun counting as one. The daily gems are claimed in the game.
Reply AllCardInfo(Call& call) {
    const int64_t now = DateTime::Now().unixSeconds();
    Json reply = Json::Object();
    for (const CardKind& card : CARDS) {
        std::vector<int64_t> paid;
        for (const Json orders = call.store.Document("orders"); const auto& [id, order] : orders.members()) {
            const std::string status = order["status"].text();
            if (order["product"].text() != card.product || (status != "paid" && status != "closed")) continue;
            if (FromThisPhone(call, order) && order.Has("paidAt")) paid.push_back(order["paidAt"].AsLong());
        }
        std::ranges::sort(paid);
        int64_t runsUntil = 0;
        for (const int64_t at : paid) runsUntil = std::max(runsUntil, at) + card.days * SECONDS_PER_DAY;
        const int64_t left = std::max<int64_t>(0, runsUntil - now);
        const int64_t days = (left + SECONDS_PER_DAY - 1) / SECONDS_PER_DAY;
        reply.Set(card.name, Json::Object({{"dayRemain", days}, {"dailyRewardDrawn", false}}));
    }
    return reply;
}

}  // namespace

BACKEND_ROUTE(Service::China, "v2/queryAllCardInfo", AllCardInfo)

}  // namespace standin
