// The protocols of the operator's servers. Each takes a call whose path begins below that server's own address.
#pragma once

#include "standin/backend/Route.h"

namespace standin {

Reply ServeGame(Call& call);
/// The light cipher of the game server's "/game" end point, under the player's uid: its own inverse. Every body that
/// comes from that end point is scrambled with it, errors among them.
std::string ScrambleForGame(std::string_view text, std::string_view uid);
/// Whether a request to `path` goes to the game server's "/game" end point.
bool IsGameEndPoint(std::string_view path);
/// Whether a request to `path` is a batch of the game server's actions that holds one named `action`.
bool HoldsGameAction(std::string_view path, std::string_view uid, std::string_view body, std::string_view action);
Reply ServeChina(Call& call);
/// The payment, cross-promotion or order server.
Reply ServeSigned(Service service, Call& call);
Reply ServePlain(Call& call);

}  // namespace standin
