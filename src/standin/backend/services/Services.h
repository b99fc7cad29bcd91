// The protocols of the operator's servers. Each takes a call whose path begins below that server's own address.
#pragma once

#include "standin/backend/Route.h"

namespace standin {

Reply ServeGame(Call& call);
Reply ServeChina(Call& call);
/// The payment, cross-promotion or order server.
Reply ServeSigned(Service service, Call& call);
Reply ServePlain(Call& call);

}  // namespace standin
