// What the shop's scripts read: the orders that wait on the device, and the day's free claims.
#include "drive/Driver.h"
#include "game/china/platform/channel/QuickSave.h"

namespace drive {

using namespace game;

DRIVE_VALUE("orders.pending", static_cast<int>(QuickSave::LoadOrders().size()))

}  // namespace drive
