// A reply of the China game, order or payment server as the network hands it over: decrypting it gives text or none,
// its signature is checked against the address it answers, and only a reply signed over its very text passes.

#include "engine/base/Json.h"
#include "fuzz/Fuzz.h"
#include "game/china/platform/channel/RESP_verify.h"
#include "game/china/platform/server/CNProtocol.h"
#include "game/china/platform/server/GVA_Decrypt.h"
#include "game/net/ServiceSettings.h"

namespace {

using namespace game;

/// Addresses whose replies move money, and one whose replies need no signature.
constexpr const char* ADDRESSES[]{
    "http://127.0.0.1/pay/queryorder/official/device/gva_1_20261230000000/600",
    "http://127.0.0.1/pay/accamount/official/device",
    "http://127.0.0.1/pay/consumeredeem/official/device/CODE1234",
    "http://127.0.0.1/cn/servertime",
};

void ReadReply(std::string_view bytes) {
    // The game's own keys, so that the servers' real replies decrypt and verify.
    static const std::string replyKey = [] {
        std::map<std::string, std::string> values = ServiceSettingValues();
        ServiceSettings& settings = *ServiceSettings::instance();
        settings.m_chinaSecret = values["chinaSecret"];
        settings.m_chinaReplyVector = values["chinaReplyVector"];
        return settings.m_replyKey = values["replyKey"];
    }();

    if (const std::optional<std::string> text = GVA_Decrypt::decrypt(bytes)) Json::Parse(*text);
    GVA_Decrypt::DeCompress(bytes);
    for (const char* address : ADDRESSES) RESP_verify::PaymentRespVerify(address, bytes);
    RESP_verify::VerifiedOrderData(bytes);

    // Data that the order server signs passes as it is.
    const Json document = Json::Parse(bytes);
    if (!document.isObject()) return;
    const std::string text = document.ToString();
    // The reply's members are found by their text, so data that holds the reply's own marks is not for it.
    if (text.find(R"(,"errcode":-1,)") != text.npos) return;
    const std::string signature = GVA_Decrypt::ShortMD5(fmt::format("{}:{}", text, replyKey));
    const std::string reply = fmt::format(R"({{"data":{},"errcode":-1,"sig":"{}"}})", text, signature);
    // The data is read from the signed text, which may settle a number's kind: -0.0 prints as -0, which reads as 0.
    Require(RESP_verify::VerifiedOrderData(reply).ToString() == Json::Parse(text).ToString(),
            "a signed order reply gives its data");
}

}  // namespace

FUZZER(ReadReply)
