/*
 * Checks signed replies in two ways. For the payment server, PaymentRespVerify finds the command
 * in the address, and resp_verify compares the echoed segment and a signature rebuilt from named
 * fields. For the order server, VerifiedOrderData signs the "data" text just as it arrived. Both
 * ways end in Sign, which hashes the text together with m_replyKey.
 */
#include "game/china/platform/channel/RESP_verify.h"

#include "engine/base/Strings.h"
#include "engine/http/Url.h"
#include "game/china/platform/server/CNProtocol.h"
#include "game/china/platform/server/GVA_Decrypt.h"
#include "game/net/ServiceSettings.h"

namespace game::RESP_verify {
namespace {

constexpr int SUCCESS = -1;

/// A signed reply repeats one segment of its path, so that it cannot be played back for another.
struct Echo {
    std::string_view command;
    // Counted from 0, which is the command itself.
    size_t segment;
    std::string_view member;
};

constexpr Echo ECHOES[]{
    {CNProtocol::QUERYORDER, 3, "cpOrderNumber"},
    {CNProtocol::ACCAMOUNT, 2, "uuid"},
    {CNProtocol::CONSUMEREDEEM, 3, "redeemCode"},
    {CNProtocol::CLOUDSAVEFETCH, 2, "uuid"},
};

std::string Sign(std::string_view text) {
    return GVA_Decrypt::ShortMD5(fmt::format("{}:{}", text, ServiceSettings::instance()->m_replyKey));
}

}  // namespace

bool PaymentRespVerify(std::string_view address, std::string_view text) {
    for (const std::string_view command : {CNProtocol::QUERYORDER, CNProtocol::ACCAMOUNT, CNProtocol::CONSUMEREDEEM}) {
        const size_t start = address.find(fmt::format("/{}", command));
        if (start != address.npos) return resp_verify(address.substr(start), text);
    }
    return true;
}

bool resp_verify(std::string_view path, std::string_view text) {
    const Json reply = Json::Parse(text);
    if (!reply.isObject()) return false;
    // The comparison counts as 1 or 0 and so drops one leading slash. Otherwise the first segment
    // would be empty and match no command.
    const std::vector<std::string> segments = Strings::Split(path.substr(path.starts_with('/')), '/');
    const auto echo = std::ranges::find(ECHOES, segments.front(), &Echo::command);
    if (echo == std::end(ECHOES)) return true;
    // A missing code reads as 0 and is refused; any other code but -1 is a reported failure and
    // passes.
    if (const int code = reply["errcode"].AsInt(); code != SUCCESS) return code != 0;

    const Json data = reply["data"];
    // For a QUERYORDER path with a, b and c%201 after the command, segment 3 gives "c 1", which
    // cpOrderNumber has to equal. A path that is too short gives an empty text and is refused.
    const std::string expected = echo->segment < segments.size() ? Url::Unescape(segments[echo->segment]) : "";
    return !expected.empty() && data[echo->member].AsString() == expected &&
           data["sig"].text() == getSignature(data, echo->command != CNProtocol::ACCAMOUNT);
}

// The order of the fields is part of what is signed, and empty ones are left out. Amount 6, sku x
// and status 1 give "amount=6&sku=x&status=1"; with amount 0 and skipZeroAmount, the first pair is
// gone.
std::string getSignature(const Json& data, bool skipZeroAmount) {
    std::vector<std::string> pairs;
    if (const int amount = data["amount"].AsInt(); amount != 0 || !skipZeroAmount)
        pairs.push_back(fmt::format("amount={}", amount));
    for (const char* name : {"channel", "cloudsave", "cpOrderNumber", "dragonSkin", "e_coin", "e_gem", "e_other",
                             "e_other_number", "redeemCode", "sku", "status", "uuid"}) {
        if (const std::string value = data[name].AsString(); !value.empty())
            pairs.push_back(fmt::format("{}={}", name, value));
    }
    return Sign(Strings::Join(pairs, "&"));
}

Json VerifiedOrderData(std::string_view text) {
    constexpr std::string_view BEFORE = R"({"data":)";
    constexpr std::string_view AFTER = R"(,"errcode":-1,)";
    const size_t end = text.find(AFTER);
    if (!text.starts_with(BEFORE) || end == text.npos || Json::Parse(text)["errcode"].AsInt() != SUCCESS) return {};
    // Cut from the raw text, since parsing and printing it again could change spacing or order and
    // so the signature.
    const std::string_view data = text.substr(BEFORE.size(), end - BEFORE.size());
    return text.ends_with(fmt::format(R"("sig":"{}"}})", Sign(data))) ? Json::Parse(data) : Json();
}

}  // namespace game::RESP_verify
