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
};

}  // namespace standin
