#pragma once

#include <string>
#include <string_view>

namespace game {

/// The one receiver of the dragon hall's four products: the small and the normal package, and the extra unlocks of
/// the hall and the palace. Whether or not a hall popup is open, it claims the paid order, has the shop's table record
/// the package as bought or unlock the ladder, saves, and announces DRAGON_HALL_UPDATE, to which the popups answer by
/// showing the new state. A re-delivery of the same order, through the replacement popup, gives nothing twice.
namespace HallPurchases {

inline constexpr std::string_view SMALL_PACKAGE = "com.tesvor.gv.bpxiaoxiao";
inline constexpr std::string_view NORMAL_PACKAGE = "com.tesvor.gv.bpzhulong";
inline constexpr std::string_view HALL_UNLOCK = "com.tesvor.gv.bpzhulongdian";
inline constexpr std::string_view PALACE_UNLOCK = "com.tesvor.gv.bpzhulonggong";

bool IsHallProduct(std::string_view sku);
/// Once, at start-up, before any popup listens.
void Listen();
/// The channel's word on a China offer. True if it delivered a hall product.
bool OnBuyCNOffer(bool success, const std::string& sku);

}  // namespace HallPurchases

}  // namespace game
