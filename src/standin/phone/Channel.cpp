#include "standin/phone/Channel.h"

#include "engine/scene/Scenes.h"
#include "standin/backend/routes/Orders.h"
#include "standin/phone/Prompt.h"

namespace standin {
namespace {

using Request = Phone::Request;
using Answer = Phone::Answer;

constexpr const char* SDK = "ChannelSdk";
constexpr const char* ACTIVITY = "KestioActivity";
constexpr int OFFICIAL_CHANNEL = 26556;
constexpr float AD_SECONDS = 3.f;
/// The game has loaded its player's profile by the time it shows this.
constexpr std::string_view MENU_SCENE = "SC_Menu";

enum AdCode { AD_STARTED = 10000, AD_FINISHED = 10001, AD_FAILED = 10002, AD_CLOSED = 10004 };

void ReportAd(int code) {
    Native::Send(FRAMEWORK_ROOT, "PlatformChannelCallBack", fmt::format("{};{{}}", code));
}

void EndAd(Answer answer) {
    ReportAd(answer == Answer::Yes ? AD_FINISHED : answer == Answer::No ? AD_CLOSED : AD_FAILED);
}

}  // namespace

Channel::Channel(Phone& phone) : m_phone(phone) {
    ProvideSdk();
    ProvideActivity();
    Scenes::onLoaded().Add({this, [this](Scene& scene, Scenes::Mode) {
                                if (scene.name() != MENU_SCENE) return;
                                m_menuSeen = true;
                                if (m_initialised && !m_triedLogin) LogIn();
                            }});
}

void Channel::ProvideSdk() {
    m_phone.ProvideConstant(SDK, "channelType", OFFICIAL_CHANNEL);
    m_phone.ProvideAction(SDK, "setListener", [this](const Json& arguments) { m_listener = arguments[0].text(); });
    m_phone.ProvideAction(SDK, "init", [this](const Json&) { Init(); });
    m_phone.ProvideAction(SDK, "login", [this](const Json&) { LogIn(); });
    m_phone.ProvideAction(SDK, "pay", [this](const Json& arguments) { Pay(arguments[0]); });
    m_phone.ProvideAction(SDK, "exit", [this](const Json&) { Report("onExitSuccess"); });
    // The only function that the game calls is the real-name check, which the guest always passes.
    m_phone.ProvideAction(SDK, "callFunction", [this](const Json& arguments) {
        Report("onSucceed", Json::Object({{"functionType", arguments[0]}, {"realName", true}}));
    });
}

void Channel::ProvideActivity() {
    m_phone.ProvideConstant(ACTIVITY, "OnCNCreate");
    m_phone.ProvideAction(ACTIVITY, "RequestAndroidPermissions", [this](const Json& arguments) {
        const bool granted = m_phone.AnswerTo(Request::Permission) == Answer::Yes;
        Native::Send(arguments[0].text(), "AndroidPermissionCallBack", granted ? "true" : "false");
    });
    for (const char* method : {"callRewardVideoAds", "callInterstitialAds", "callSplashAds"}) {
        m_phone.ProvideAction(ACTIVITY, method, [this](const Json&) { ShowAd(); });
    }
}

void Channel::Report(std::string method, const Json& result) const {
    Native::Send(m_listener, std::move(method), result.ToString());
}

Answer Channel::AnswerTo(Request request) const {
    const Answer answer = m_phone.AnswerTo(request);
    return answer == Answer::Ask && m_prompt ? Answer::Fail : answer;
}

void Channel::Init() {
    m_initialised = AnswerTo(Request::Init) == Answer::Yes;
    Report(m_initialised ? "onInitSuccess" : "onInitFailed");
    if (m_initialised && m_menuSeen && !m_triedLogin) LogIn();
}

void Channel::LogIn() {
    m_triedLogin = true;
    if (AnswerTo(Request::Login) != Answer::Yes) return Report("onLoginFailed");
    Report("onLoginSuccess", Json::Object({{"uid", "guest" + Phone::IdFor("channel")},
                                           {"userName", "Guest"},
                                           {"token", Phone::IdFor("channel token")}}));
}

void Channel::Pay(const Json& order) {
    const std::string orderId = order["cpOrderID"].AsString();
    if (const Answer answer = AnswerTo(Request::Payment); answer != Answer::Ask) return EndPayment(orderId, answer);
    m_prompt =
        &Prompt::Show("Phone/PF_PhonePayment", {this, [this, orderId](Answer answer) { EndPayment(orderId, answer); }});
    m_prompt->Bill(order["goodsID"].AsString(), order["goodsName"].AsString(), order["price"].AsString());
}

void Channel::EndPayment(const std::string& orderId, Answer answer) const {
    if (answer == Answer::Yes && !ReportPayment(orderId)) answer = Answer::Fail;
    Report(answer == Answer::Yes  ? "onPaySuccess"
           : answer == Answer::No ? "onPayCancel"
                                  : "onPayFailed",
           Json::Object({{"cpOrderId", orderId}}));
}

void Channel::ShowAd() {
    if (const Answer answer = AnswerTo(Request::Ad); answer != Answer::Ask) return EndAd(answer);
    ReportAd(AD_STARTED);
    m_prompt = &Prompt::Show("Phone/PF_PhoneAd", EndAd);
    m_prompt->AgreeAfter(AD_SECONDS);
}

}  // namespace standin
