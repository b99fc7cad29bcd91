// The protocols of the operator's servers. Each takes a call whose path begins below that server's own address.
#pragma once

#include "standin/backend/Route.h"

namespace standin {

Reply ServeGame(Call& call);
/// Whether a request to `path` is a batch of the game server's actions that holds one named `action`.
bool HoldsGameAction(std::string_view path, std::string_view uid, std::string_view body, std::string_view action);
Reply ServeChina(Call& call);
/// The payment, cross-promotion or order server.
Reply ServeSigned(Service service, Call& call);
Reply ServePlain(Call& call);

}  // namespace standin
