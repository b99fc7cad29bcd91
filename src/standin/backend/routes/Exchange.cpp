// The exchange-code service. It knows a few codes, each good once, and says which gift pack a good one names; what a
// pack gives is the game's own table.

#include "standin/backend/Route.h"

namespace standin {
namespace {

constexpr int ACCEPTED = 200;
constexpr int REFUSED = 300;
constexpr int STATUS_FORBIDDEN = 403;
constexpr int EXCHANGE_ORDER = 5;

/// The codes on offer, each with the gift pack it names.
constexpr std::pair<std::string_view, std::string_view> CODES[] = {
    {"EMBERWELCOME", "gift_welcome"},
    {"HOARD2026", "gift_hoard"},
    {"EGGSFORALL", "gift_eggs"},
    {"FIREFISH", "gift_fire_fish"},
};

Reply Refuse(std::string_view why) {
    return Json::Object({{"recode", REFUSED}, {"result", 0}, {"request", why}});
}

/// exchange/upload, with {"OrderType": 5, "Token", "PassWord", "MacSting", ...}
Reply Redeem(Call& call) {
    const Json order = call.json();
    const std::string& word = call.secrets.exchangeAccessWord;
    if (!order.isObject() || order["OrderType"].AsInt() != EXCHANGE_ORDER || word.empty() ||
        order["Token"].AsString() != word || order["MacSting"].AsString() != word) {
        return Reply::Status(STATUS_FORBIDDEN);
    }
    const std::string code = order["PassWord"].AsString();
    const auto known = std::ranges::find(CODES, code, &std::pair<std::string_view, std::string_view>::first);
    if (known == std::end(CODES)) return Refuse("RedeemCode non-existent");
    Json used = call.store.Document("exchange");
    if (used[code].AsBool()) return Refuse("RedeemCode used");
    used.Set(code, true);
    const Json answer = Json::Object({{"gvGiftPackName", known->second}});
    return Json::Object({{"recode", ACCEPTED}, {"result", 1}, {"request", answer.ToString()}});
}

}  // namespace

BACKEND_ROUTE(Service::Plain, "exchange", Redeem)

}  // namespace standin
