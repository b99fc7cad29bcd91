#pragma once

#include "game/china/platform/channels/StoreChannels.h"

namespace game {

/// The game's own channel: a WeChat login, WeChat Pay or Alipay, and the China server's real-name check.
class PlatformChannelOfficial : public StoreChannelBase {
public:
    std::string ChannelName() const override { return "Official"; }
    std::string ProtocolChannelName() const override { return "official"; }
    Json PaySDKChannelParams(Parameters& parameters) override;
    void Login() override;
    void getRealNameInfo() override;
    bool ExitGame() override { return false; }
    void Pay(std::string_view json) override;
    void loginCallBack(std::string_view json) override;
    void paySdkCallBack(std::string_view json) override;
    void realNameCallBack(std::string_view json) override;

private:
    /// The last steps of a login, once the token is known.
    void AskUserInfo(const std::string& token, const std::string& openid);
};

/// The same under the names of another channel.
class PlatformChannelBaidu : public PlatformChannelOfficial {
public:
    std::string ChannelName() const override { return "baidu"; }
    std::string ProtocolChannelName() const override { return "baidu"; }
};

}  // namespace game
