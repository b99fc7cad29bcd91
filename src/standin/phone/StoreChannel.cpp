#include "standin/phone/StoreChannel.h"

#include "engine/base/Strings.h"
#include "standin/backend/routes/Orders.h"
#include "standin/backend/routes/WeChat.h"
#include "standin/phone/Prompt.h"

namespace standin {
namespace {

using Answer = Phone::Answer;
using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr const char* ACTIVITY = "KestioActivity";
constexpr int AGE = 20;

enum Code {
    LOGIN_SUCCESS = 11,
    LOGIN_FAIL = 12,
    PAYMENT_SUCCESS = 31,
    REPLACEMENT_SUCCESS = 32,
    PAYMENT_FAIL = 33,
    PAYMENT_CANCEL = 42,
    EXIT_GAME = 91,
    CERTIFIED_ADULT = 304,
};

/// What the hub's reading of a callback treats as its own marks.
std::string Escape(std::string value) {
    for (const auto& [character, escape] :
         {std::pair{"%", "%25"}, {",", "%2C"}, {";", "%3B"}, {"=", "%3D"}, {"{", "%7B"}, {"}", "%7D"}})
        value = Strings::Replace(value, character, escape);
    return value;
}

/// The channels that name the order's keys alike.
const std::set<std::string, std::less<>> TRANSACTION_KEY{"migu", "wex", "official", "baidu"};

}  // namespace

StoreChannel::StoreChannel(Phone& phone, std::string name) : m_phone(phone), m_name(std::move(name)) {
    m_phone.ProvideConstant(ACTIVITY, "getStoreChannel", m_name);
    ProvideAccount();
    ProvidePayments();
    ProvideOthers();
}

void StoreChannel::Report(int code, const Fields& fields) {
    std::vector<std::string> entries;
    for (const auto& [key, value] : fields) entries.push_back(key + "=" + Escape(value));
    Native::Send(FRAMEWORK_ROOT, "PlatformChannelCallBack",
                 fmt::format("{};{{{}}}", code, Strings::Join(entries, ", ")));
}

void StoreChannel::ProvideAccount() {
    if (m_name != "migu") {
        m_phone.ProvideAction(ACTIVITY, m_name == "oppo" ? "Login" : "login", [this](const Json&) { LogIn(); });
    }
    const auto certify = [](const Json&) {
        Report(CERTIFIED_ADULT, {{"isRealName", "true"},
                                 {"isAdault", "true"},
                                 {"status", "0"},
                                 {"verified", "1"},
                                 {"age", std::to_string(AGE)},
                                 {"resultCode", "0"},
                                 {"adult", "true"}});
    };
    m_phone.ProvideAction(ACTIVITY, m_name == "oppo" ? "GetVerifiedInfo" : "getRealNameInfo", certify);
    for (const char* notch : {"HasNotInScreen", "hasNotch"})
        m_phone.Provide(ACTIVITY, notch, [this](const Json&) { return Json(m_phone.notch()); });
    m_phone.Provide(ACTIVITY, "DisplayCutoutInScreen", [this](const Json&) { return Json(m_phone.notch() ? 1 : 0); });
    m_phone.ProvideConstant(ACTIVITY, "getChannelInfo", m_name == "vivo" ? "ViVo" : "Wex");
}

void StoreChannel::LogIn() {
    if (m_phone.AnswerTo(Phone::Request::Login) != Answer::Yes) return Report(LOGIN_FAIL, {});
    const std::string account = m_name + Phone::IdFor("channel");
    const std::string token = Phone::IdFor("channel token");
    if (m_name == "official" || m_name == "baidu") {
        const std::string code = IssueWeChatCode(account, "Guest");
        return Report(LOGIN_SUCCESS, {{"loginType", "0"},
                                      {"errCode", "0"},
                                      {"appid", WECHAT_APP_ID},
                                      {"code", code},
                                      {"grant_type", "authorization_code"}});
    }
    if (m_name == "oppo") return Report(LOGIN_SUCCESS, {{"ssoid", account}, {"userName", "Guest"}});
    if (m_name == "uc") {
        const std::string session = Phone::IdFor("uc session");
        if (!OpenChannelSession("uc", session, account)) return Report(LOGIN_FAIL, {});
        return Report(LOGIN_SUCCESS, {{"sid", session}});
    }
    Report(LOGIN_SUCCESS, {{"openId", account},
                           {"authToken", token},
                           {"userName", "Guest"},
                           {"deviceId", Phone::IdFor("device")},
                           {"ssId", Phone::IdFor("mmy session")}});
}

void StoreChannel::ProvidePayments() {
    const auto byRecord = [this](const Json& record) {
        Pay({record["cpOrderNumber"].AsString(), record["productId"].AsString(), record["productName"].AsString(),
             record["money"].AsInt()});
    };
    const auto recordAt = [byRecord](size_t index) {
        return [byRecord, index](const Json& arguments) { byRecord(Json::Parse(arguments[index].AsString())); };
    };
    const auto yuanToFen = [](const Json& yuan) { return static_cast<int>(std::lround(yuan.AsDouble() * 100)); };

    if (m_name == "233") m_phone.ProvideAction(ACTIVITY, "pay233", recordAt(0));
    if (m_name == "vivo") m_phone.ProvideAction(ACTIVITY, "payVivo", recordAt(0));
    if (m_name == "xiaomi") m_phone.ProvideAction(ACTIVITY, "payXiaoMi", recordAt(0));
    if (m_name == "wex") m_phone.ProvideAction(ACTIVITY, "payWex", recordAt(1));
    if (m_name == "official" || m_name == "baidu") m_phone.ProvideAction(ACTIVITY, "payOfficial", recordAt(1));
    if (m_name == "migu") m_phone.ProvideAction(ACTIVITY, "AlipayPay", recordAt(0));
    if (m_name == "4399") {
        m_phone.ProvideAction(ACTIVITY, "pay", [this](const Json& arguments) {
            const Json order = arguments[0];
            Pay({order[3].AsString(), "", order[0].AsString(), order[2].AsInt()});
        });
    }
    if (m_name == "huawei") {
        m_phone.ProvideAction(ACTIVITY, "pay", [this, yuanToFen](const Json& arguments) {
            const Json order = arguments[0];
            Pay({order[0].AsString(), order[1].AsString(), order[2].AsString(), yuanToFen(order[3])});
        });
        m_phone.ProvideAction(ACTIVITY, "replacementOrder", [this](const Json&) { HandOverAgain(); });
        m_phone.ProvideAction(ACTIVITY, "consumeOwnedPurchase",
                              [this](const Json& arguments) { m_unconsumed.erase(arguments[0].AsString()); });
    }
    if (m_name == "mmy") {
        m_phone.ProvideAction(ACTIVITY, "DoPay", [this](const Json& arguments) {
            Pay({arguments[1].AsString(), "", "", arguments[2].AsInt()});
        });
    }
    if (m_name == "oppo") {
        m_phone.ProvideAction(ACTIVITY, "DoPay", [this](const Json& arguments) {
            Pay({arguments[3].AsString(), "", arguments[2].AsString(), arguments[0].AsInt()});
        });
    }
    if (m_name == "uc") {
        m_phone.ProvideAction(ACTIVITY, "DoPay", [this, yuanToFen](const Json& arguments) {
            Pay({arguments[3].AsString(), "", arguments[2].AsString(), yuanToFen(arguments[0])});
        });
    }
}

void StoreChannel::Pay(Payment payment) {
    if (const Answer answer = m_phone.AnswerTo(Phone::Request::Payment); answer != Answer::Ask)
        return EndPayment(payment, answer);
    if (m_prompt) return EndPayment(payment, Answer::Fail);  // it would have to ask while it asks
    m_prompt =
        &Prompt::Show("Phone/PF_PhonePayment", {this, [this, payment](Answer answer) { EndPayment(payment, answer); }});
    m_prompt->Bill(payment.productId, payment.productName, std::to_string(payment.fen / 100));
}

void StoreChannel::EndPayment(const Payment& payment, Answer answer) {
    if (answer == Answer::Yes && !ReportPayment(payment.orderId)) answer = Answer::Fail;
    const std::string& id = payment.orderId;
    const std::string fen = std::to_string(payment.fen);
    const std::string transaction = "T" + id;
    if (answer != Answer::Yes) {
        // Some stores say so inside the payment's own callback.
        if (m_name == "4399") return Report(PAYMENT_SUCCESS, {{"orderId", id}, {"info", "fail_cancel"}});
        if (m_name == "oppo") return Report(PAYMENT_SUCCESS, {{"status", "1"}, {"resultCode", "1004"}});
        if (m_name == "uc") return Report(PAYMENT_SUCCESS, {{"CP_ORDER_ID", id}, {"ORDER_STATUS", "99"}});
        return Report(answer == Answer::No ? PAYMENT_CANCEL : PAYMENT_FAIL, {});
    }
    if (m_name == "huawei") {
        const std::string token = "P" + id;
        m_unconsumed[token] = payment;
        return Report(PAYMENT_SUCCESS, {{"transNo", transaction},
                                        {"orderId", id},
                                        {"purchaseToken", token},
                                        {"info", Json::Object({{"productId", payment.productId}}).ToString()},
                                        {"SIGN", Phone::IdFor(token)}});
    }
    if (m_name == "4399") return Report(PAYMENT_SUCCESS, {{"orderId", id}, {"transNo", transaction}, {"info", "ok"}});
    if (m_name == "mmy" || m_name == "oppo") {
        return Report(PAYMENT_SUCCESS,
                      {{"status", "0"}, {"orderID", id}, {"transNo", transaction}, {"cpOrderAmount", fen}});
    }
    if (m_name == "uc") {
        return Report(PAYMENT_SUCCESS, {{"CP_ORDER_ID", id},
                                        {"TRADE_ID", transaction},
                                        {"ORDER_STATUS", "00"},
                                        {"PAY_MONEY", fmt::format("{}.{:02}", payment.fen / 100, payment.fen % 100)}});
    }
    const char* transactionKey = TRANSACTION_KEY.contains(m_name) ? "transaction" : "transNo";
    Report(PAYMENT_SUCCESS, {{"orderId", id}, {transactionKey, transaction}, {"cpOrderAmount", fen}});
}

void StoreChannel::HandOverAgain() {
    for (const auto& [token, payment] : m_unconsumed) {
        Report(REPLACEMENT_SUCCESS, {{"transNo", "T" + payment.orderId},
                                     {"orderId", payment.orderId},
                                     {"purchaseToken", token},
                                     {"info", Json::Object({{"productId", payment.productId}}).ToString()},
                                     {"SIGN", Phone::IdFor(token)}});
    }
}

void StoreChannel::AskToExit() {
    if (m_prompt) return;
    m_prompt = &Prompt::Show("Phone/PF_PhoneExit", {this, [](Answer answer) {
                                                        if (answer == Answer::Yes) Report(EXIT_GAME, {});
                                                    }});
}

void StoreChannel::ProvideOthers() {
    for (const char* method : {"exitGame", "ExitGame"})
        m_phone.ProvideAction(ACTIVITY, method, [this](const Json&) { AskToExit(); });
    for (const char* method : {"loadAds", "loadInterstitialAds", "callBannerAds", "repOrder", "DownLoadPicture",
                               "openApp", "openAppStore"}) {
        m_phone.ProvideConstant(ACTIVITY, method);
    }
    m_phone.ProvideConstant(ACTIVITY, "isAppInstall", false);
}

}  // namespace standin
