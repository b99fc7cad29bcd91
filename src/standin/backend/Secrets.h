#pragma once

#include <string>

namespace standin {

/// What the servers share with the game.
struct Secrets {
    std::string applicationParole;
    std::string chinaSecret;
    std::string chinaReplyVector;
    std::string paySalt;
    std::string orderSalt;
    std::string replyKey;
    /// What the exchange service takes from the game with each code.
    std::string exchangeAccessWord;
};

}  // namespace standin
