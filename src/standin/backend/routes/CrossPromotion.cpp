// The cross-promotion server: the window in which the sibling games are promoted, and which players have taken part.

#include "standin/backend/Route.h"

namespace standin {
namespace {

constexpr int ERRCODE_BAD_REQUEST = 1;
/// Without a window of its own, the promotion began yesterday and runs for another month.
constexpr int DAYS_BEFORE = 1;
constexpr int DAYS_AFTER = 30;

/// {"starttime", "endtime"}: Unix seconds, as decimal texts. Set by an operator; empty for the standing window.
Json Window(Store& store) {
    return store.Document("crosspromotion");
}

/// By device: {"channel", "uploads"}.
Json Players(Store& store) {
    return store.Document("crosspromotionplayers");
}

/// crosspromotion/gva
Reply Query(Call& call) {
    const Json window = Window(call.store);
    if (window.Has("starttime")) return window.Clone();
    const int64_t now = DateTime::UtcNow().unixSeconds();
    constexpr int64_t DAY = 24 * 60 * 60;
    return Json::Object(
        {{"starttime", std::to_string(now - DAYS_BEFORE * DAY)}, {"endtime", std::to_string(now + DAYS_AFTER * DAY)}});
}

/// cpupload/gva/CHANNEL/DEVICE
Reply Upload(Call& call) {
    if (call.segment(1).empty() || call.segment(2).empty()) return Reply::Status(ERRCODE_BAD_REQUEST);
    Json player = Players(call.store).EnsureObject(call.segment(2));
    player.Set("channel", call.segment(1));
    player.Set("uploads", player["uploads"].AsInt() + 1);
    return Json::Object({{"uploaded", true}});
}

/// querycpcompletion/gva/CHANNEL/DEVICE
Reply Completion(Call& call) {
    if (call.segment(1).empty() || call.segment(2).empty()) return Reply::Status(ERRCODE_BAD_REQUEST);
    const Json player = Players(call.store)[call.segment(2)];
    return Json::Object({{"completed", player["uploads"].AsInt() > 0}});
}

}  // namespace

BACKEND_ROUTE(Service::Promotion, "crosspromotion", Query)
BACKEND_ROUTE(Service::Promotion, "cpupload", Upload)
BACKEND_ROUTE(Service::Promotion, "querycpcompletion", Completion)

}  // namespace standin
