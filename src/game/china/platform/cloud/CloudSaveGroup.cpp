#include "game/china/platform/cloud/CloudSaveGroup.h"

#include "engine/reflect/Describe.h"
#include "game/china/platform/channel/ChannelMessage.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"

namespace game {

DESCRIBE(CloudSaveGroup)

void CloudSaveGroup::OnBtnLogin() {
    const OriginQuick::UserInfo& user = OriginQuick::userInfo;
    const ChannelMessage login{
        ChannelCode::LOGIN_SUCCESS,
        Json::Object({{"openId", user.uid}, {"userName", user.userName}, {"authToken", user.token}})};
    PlatformChannelSDKManager::ShareInstance()->PlatformChannelCallBack(login.ToString());
}

}  // namespace game
