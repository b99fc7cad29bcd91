#pragma once

#include <string>

namespace game {

/// What the player is about to buy.
struct IAPOrder {
    std::string productID;
    std::string productName;
    float productPrice = 0.f;  ///< In yuan.
    std::string productDesc;
};

}  // namespace game
