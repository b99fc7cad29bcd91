// How each route says "nothing", where that is more than "{}". A real route of the same name takes the place of these.

#include "standin/backend/Route.h"

namespace standin {
namespace {

struct FixedAnswer {
    Service service;
    std::string_view name;
    std::string_view body;
};

constexpr FixedAnswer FIXED_ANSWERS[]{
    {Service::Game, "/api/gdpr/childAgeByLocation", R"({"inCountry": "CN", "consentRequired": false})"},
    {Service::Game, "/api/announcements/list", "[]"},
    {Service::China, "advertisement", "[]"},
    {Service::China, "v2/purchaseGiftDragon", R"({"result": 0})"},
    {Service::Pay, "restrictcheck", "{}"},
    {Service::Plain, "profile", "{}"},
};

/// The content that the game was built with is the latest.
Reply LookupTable(Call& call) {
    const std::optional<std::string> table = call.ReadData("AssetsLUT/assetsLUT.json");
    return table ? Reply::Text(*table) : Reply::Status(500);
}

/// accamount/CHANNEL/DEVICE
Reply AmountSpent(Call& call) {
    return Json::Object({{"uuid", call.segment(1)}, {"amount", 0}});
}

bool AddIdleRoutes() {
    for (const FixedAnswer& answer : FIXED_ANSWERS)
        AddRoute(answer.service, answer.name, [&answer](Call&) { return Json::Parse(answer.body); }, true);
    AddRoute(Service::Game, "/assetsLUT", LookupTable, true);
    return AddRoute(Service::Pay, "accamount", AmountSpent, true);
}

[[maybe_unused]] const bool s_added = AddIdleRoutes();

}  // namespace
}  // namespace standin
