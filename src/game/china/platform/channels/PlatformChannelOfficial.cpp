/*
 * Runs login, payment and real-name checks for the official channel. Login and Pay call the
 * activity with the type that GVOfficialManager holds, and the answers come back as JSON in the
 * callbacks. A WeChat login then goes on through several requests: the code is exchanged for a
 * token, the token is checked and if need be refreshed, and AskUserInfo fetches the user, fills
 * the login fields and tells KPXManager.
 */
#include "game/china/platform/channels/PlatformChannelOfficial.h"

#include "engine/base/Log.h"
#include "game/china/platform/GVOfficialManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/channels/ChannelGlue.h"

namespace game {

using namespace ChannelGlue;

Json PlatformChannelOfficial::PaySDKChannelParams(Parameters& parameters) {
    return OfficialPayBody(parameters, "Gorvland-");
}

void PlatformChannelOfficial::Login() {
    ACTIVITY.Call("login", {static_cast<int>(GVOfficialManager::instance()->LoginChannelType())});
}

void PlatformChannelOfficial::getRealNameInfo() {
    GVOfficialManager::instance()->GetRealnameInfo(
        [this] {
            m_isRealName = true;
            m_userAge = GVOfficialManager::instance()->UserAgeForSDK();
        },
        [this] { m_isRealName = false; });
}

void PlatformChannelOfficial::Pay(std::string_view json) {
    ACTIVITY.Call("payOfficial", {static_cast<int>(GVOfficialManager::instance()->PayChannelType()), json});
}

void PlatformChannelOfficial::loginCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    if (data.isNone()) return;
    GVOfficialManager& official = *GVOfficialManager::instance();
    const auto type = static_cast<LoginChannel>(Number(data, "loginType"));
    // The type is noted for any login, even one that failed. Only a WeChat login with errCode 0
    // goes on from here, and a missing errCode reads as 0 too.
    official.setLoginChannelType(type);
    if (type != LoginChannel::WxLogin || Number(data, "errCode") != 0) return;

    // The channel hands over only a code; the server that completes the login holds the application's secret.
    const std::string appid = Field(data, "appid");
    // The handlers hold copies of the texts, because the replies may arrive after this function
    // and its JSON are gone.
    const auto onToken = [this, appid](const Json&, const Json& token) {
        if (token.isNone()) return;
        // Here the mere presence of errcode means failure. The token check further down reports
        // errcode 0 when all is well, so there the value is compared instead.
        if (token.Has("errcode")) {
            return Log::Error("WeChat login: {} {}", token["errcode"].AsInt(), token["errmsg"].AsString());
        }
        const std::string access = token["access_token"].AsString();
        const std::string refresh = token["refresh_token"].AsString();
        const std::string openid = token["openid"].AsString();
        const auto onCheck = [this, appid, access, refresh, openid](const Json&, const Json& check) {
            if (check.isNone()) return;
            if (check["errcode"].AsInt() == 0) return AskUserInfo(access, openid);
            // The old access token did not pass the check. The user is then asked for with the
            // token and openid from the refresh reply, not with the captured ones.
            GVOfficialManager::instance()->WeChatRefreshToken(
                appid, refresh, {GVOfficialManager::instance(), [this](const Json&, const Json& refreshed) {
                                     if (refreshed.isNone()) return;
                                     AskUserInfo(refreshed["access_token"].AsString(), refreshed["openid"].AsString());
                                 }});
        };
        GVOfficialManager::instance()->WeChatAuthToken(appid, refresh, access, openid,
                                                       {GVOfficialManager::instance(), onCheck});
    };
    official.WeChatAccessToken(appid, Field(data, "code"), Field(data, "grant_type"), {&official, onToken});
}

void PlatformChannelOfficial::AskUserInfo(const std::string& token, const std::string& openid) {
    GVOfficialManager& official = *GVOfficialManager::instance();
    official.WeChatUserInfo(token, openid, {&official, [this, token](const Json&, const Json& user) {
                                                if (user.isNone()) return;
                                                // The handler for the picture is empty, and the
                                                // login goes on without waiting for it.
                                                GVOfficialManager::instance()->WeChatUserHeadImage(
                                                    user["headimgurl"].AsString(), [](const std::string&) {});
                                                m_openId = user["openid"].AsString();
                                                m_authToken = token;
                                                m_userName = user["nickname"].AsString();
                                                // Comes last, so that the id, token and name of the
                                                // new user are in place when KPXManager hears of the
                                                // login.
                                                KPXManager::instance()->OnLoginChannelSuccess();
                                            }});
}

void PlatformChannelOfficial::paySdkCallBack(std::string_view json) {
    const Json data = ParseObject(json);
    // Unlike a login answer, which is dropped when it can't be read, a payment answer must still
    // end the purchase, here as failed.
    if (data.isNone()) return EndFailed(true);
    Confirm({ProtocolChannelName(), ChannelName(), Field(data, "orderId"), Field(data, "transaction"),
             Field(data, "cpOrderAmount")});
}

// There is no early return here: text that is not a JSON object reaches TakeRealName as none.
void PlatformChannelOfficial::realNameCallBack(std::string_view json) {
    TakeRealName(ParseObject(json), true, ProtocolChannelName(), ChannelName(), true);
}

}  // namespace game
