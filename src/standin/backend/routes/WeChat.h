#pragma once

#include <string>

namespace standin {

/// The official channel's application, as WeChat knows it.
inline constexpr const char* WECHAT_APP_ID = "wx5e1f0c9d2b7a4386";

/// What the phone's WeChat hands the game for a login, once. Empty if the built-in servers are not running.
std::string IssueWeChatCode(const std::string& openId, const std::string& nickname);

}  // namespace standin
