// A command of the game server facade, and its answer.
#pragma once

#include "game/net/transport/Packets.h"
#include "game/profile/Error.h"

namespace game {

/// Empty when it comes with an error.
struct ServerResponse {
    /// The body of the reply; empty if it had none.
    std::string response;
    /// Only for `GetServerTime` and `UpdateSaveVersion`, in seconds.
    int64_t unixTimestamp = 0;
    /// Only for `GetQualitySettings`: the server does not know this device.
    bool upLoadRequired = false;

    /// None if the body is not JSON.
    Json json() const { return Json::Parse(response); }
};

using ServerCallback = Callback<const ErrorPtr&, const ServerResponse&>;

/// A path of the game server that the facade uses.
struct ServerEndPoint {
    enum class Access {
        Anonymous,  ///< Carries no user id and token.
        Open,       ///< Carries whatever the session has.
        LoggedIn,
    };

    std::string_view path;
    EPacketEncryption encryption;
    Access access;

    static std::span<const ServerEndPoint> All();
    /// Throws for a path that is not among them.
    static const ServerEndPoint& Find(std::string_view path);
};

struct ServerCommand {
    enum class Way {
        Request,        ///< To the path in `target`.
        Action,         ///< A gameplay action named `target`, sent at once.
        BatchedAction,  ///< The same, with the session's next batch.
        Auth,
        Local,  ///< Succeeds without the server.
    };
    /// What is made of the reply, besides handing on its text.
    enum class Reading { Text, Time, Persistence, QualitySettings };

    Way way = Way::Request;
    std::string target;
    bool needsLogin = false;
    Reading reading = Reading::Text;
    /// Whether a reply that is not JSON is a failure. Not for the few whose reply is a word, as "failed".
    bool repliesJson = true;

    // Of a request.
    UrlParams parameters;
    UrlParams headers;
    std::string body;
    // Of an action.
    Json arguments;

    bool isAction() const { return way == Way::Action || way == Way::BatchedAction; }
};

}  // namespace game
