#include "game/china/platform/GVOfficialManager.h"

#include "engine/base/DateTime.h"
#include "engine/base/Numbers.h"
#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/core/events/Messenger.h"

namespace game {
namespace {

constexpr std::string_view MONTH_PAY_TIME_KEY = "OfficeMonthPayTime";

void ResetSumInNewMonth() {
    const std::optional<int64_t> lastReset = Numbers::ParseLong(Preferences::GetString(MONTH_PAY_TIME_KEY, "0"));
    if (!lastReset) return;
    const int64_t serverTime = CNConnectionManager::SharedInstance()->currentServerTime();
    const DateTime now = CNConnectionManager::GetDT(serverTime);
    const DateTime then = CNConnectionManager::GetDT(*lastReset);
    if (now.month() == then.month() && now.year() == then.year()) return;
    Preferences::SetString(MONTH_PAY_TIME_KEY, Numbers::ToString(serverTime));
    Preferences::SetInt(GVOfficialManager::MONTH_PAY_KEY, 0);
}

}  // namespace

void GVOfficialManager::AddListener() {
    Messenger::AddListener<MessengerEvents::GET_SERVER_TIME>({this, &GVOfficialManager::GetServerEvent});
}

void GVOfficialManager::GetServerEvent() {
    if (std::exchange(m_getServerTime, true)) return;
    ResetSumInNewMonth();
    GetIsHolidy();
}

void GVOfficialManager::GetIsHolidy() {
    CNConnectionManager::SharedInstance()->SendParamsHttpRequest(CNProtocol::ISHOLIDY, {},
                                                                 {this, &GVOfficialManager::OnHolidayReply});
}

void GVOfficialManager::OnHolidayReply(const Json&, const Json& reply) {
    if (!reply.isNone() && reply["result"].AsInt() == 0) m_isHolidy = reply["isHolidy"].AsBool();
    Log::Info("GetIsHolidy: {}", reply.isNone() ? "null" : m_isHolidy ? "true" : "false");
}

void GVOfficialManager::SetSessionID(std::string_view sessionId) {
    m_SessionId = Strings::Replace(sessionId, "-", "");
}

}  // namespace game
