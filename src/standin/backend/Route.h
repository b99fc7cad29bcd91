// All that a file of routes needs. See docs/servers.md.
//
//     Reply GetProgress(Call& call) { return call.store.Document("quests")[call.user]; }
//     BACKEND_ROUTE(Service::Game, "/api/levent/getProgress", GetProgress)
#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/FrameStep.h"
#include "engine/base/OrderedMap.h"
#include "standin/backend/Secrets.h"
#include "standin/backend/Store.h"

namespace standin {

/// The operator's servers, and how each names its routes. A server checks the request and decodes its body before the
/// route is called, and encodes and signs what the route returns.
enum class Service {
    Game,         ///< "/api/persistence/get"
    GameCommand,  ///< "sync": a signed command to "/game".
    GameAction,   ///< "leagues/finish". A status other than 200 is the action's own code of failure.
    China,        ///< "events", and "v2/queryAllCardInfo"
    Pay,          ///< "accamount". These three wrap the reply as "data"; a status other than 200 is the "errcode".
    Promotion,    ///< "crosspromotion"
    Order,        ///< "createorder"
    Plain,        ///< "content": the first segment of any other path. Nothing is checked.
};

/// One request. Routes run one at a time, on a thread of the server, and must not touch the game or its resources.
struct Call {
    Store& store;
    const Secrets& secrets;
    std::span<const Files::Path> dataFolders;

    std::string method;
    /// Below the server's own address, as it was sent.
    std::string path;
    /// What follows the route's name in the path, unescaped.
    std::vector<std::string> segments;
    OrderedMap<std::string, std::string> query;
    /// By their names in lower case.
    OrderedMap<std::string, std::string> headers;
    /// For an action, its arguments.
    std::string body;
    /// The game server's user id, or the China game server's device id. Empty for a route that needs no login.
    std::string user;
    /// Whether the standing calendar fills what the schedule leaves empty.
    bool calendar = false;

    Json json() const { return Json::Parse(body); }
    /// Empty if there is none.
    std::string segment(size_t index) const { return index < segments.size() ? segments[index] : ""; }
    /// A file of the baked content, such as "AssetsLUT/assetsLUT.json". None for a path that leads out of it.
    std::optional<std::string> ReadData(std::string_view file) const;
};

struct Reply {
    Reply() = default;
    Reply(const Json& json, int status = 200) : status(status), body(json.isNone() ? "" : json.ToString()) {}
    static Reply Status(int status) { return {Json(), status}; }
    static Reply Text(std::string text, std::string contentType = "text/plain");

    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    OrderedMap<std::string, std::string> headers;
};

using Handler = std::function<Reply(Call&)>;

/// A second route of the same name ends the program, unless the first is idle: one that only stands in for it.
bool AddRoute(Service service, std::string_view name, Handler handler, bool idle = false);
/// None if there is no such route.
const Handler* FindRoute(Service service, std::string_view name);

/// 32 digits that cannot be guessed.
std::string NewSecret();

}  // namespace standin

#define BACKEND_ROUTE(service, name, ...) \
    [[maybe_unused]] static const bool ENGINE_JOIN(s_route, __LINE__) = ::standin::AddRoute(service, name, __VA_ARGS__);
