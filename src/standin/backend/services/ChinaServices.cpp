// The China edition's servers, whose paths are a command and its arguments.

#include "engine/base/Strings.h"
#include "engine/base/codec/Base64.h"
#include "engine/base/codec/Cipher.h"
#include "engine/base/codec/Digest.h"
#include "engine/http/Url.h"
#include "standin/backend/services/Services.h"

namespace standin {
namespace {

constexpr int UNAUTHORISED = 401;
constexpr int NOT_FOUND = 404;
constexpr int ERRCODE_SUCCESS = -1;
constexpr int ERRCODE_NOTHING = 8;

/// Splits the path into the route's name, which it returns, and the call's segments.
std::string TakeName(Call& call, size_t nameSegments = 1) {
    std::vector<std::string> name;
    for (const std::string& segment : Strings::Split(call.path.substr(1), '/'))
        (name.size() < nameSegments ? name : call.segments).push_back(Url::Unescape(segment));
    return Strings::Join(name, "/");
}

std::string ShortMd5(std::string_view text) {
    return Digest::Md5Hex(text).substr(8, 16);
}

/// The payment server signs the members of its data that matter, in the order of their names.
std::string SignMembers(const Json& data, const Secrets& secrets) {
    std::vector<std::string> pairs;
    for (const char* name : {"amount", "channel", "cloudsave", "cpOrderNumber", "dragonSkin", "e_coin", "e_gem",
                             "e_other", "e_other_number", "redeemCode", "sku", "status", "uuid"}) {
        if (const std::string value = data[name].AsString(); !value.empty())
            pairs.push_back(fmt::format("{}={}", name, value));
    }
    return ShortMd5(Strings::Join(pairs, "&") + ":" + secrets.replyKey);
}

}  // namespace

Reply ServeChina(Call& call) {
    const bool versioned = call.path.starts_with("/v2/");
    const Handler* route = FindRoute(Service::China, TakeName(call, versioned ? 2 : 1));
    call.user = versioned ? call.segment(0) : call.headers.Get("userid");
    const std::string& secret = call.secrets.chinaSecret;
    if (call.headers.Get("authorization") != Digest::Md5Hex((versioned ? call.path : call.user) + ":" + secret))
        return Reply::Status(UNAUTHORISED);

    Reply reply = route ? (*route)(call) : Reply(Json::Object());
    reply.body = Base64::Encode(Cipher::EncryptAes(reply.body, secret.substr(0, 16), call.secrets.chinaReplyVector));
    return reply;
}

Reply ServeSigned(Service service, Call& call) {
    const std::string& salt = service == Service::Order ? call.secrets.orderSalt : call.secrets.paySalt;
    if (call.headers.Get("auth-sig") != ShortMd5(call.path + salt + call.headers.Get("auth-ts")))
        return Reply::Status(UNAUTHORISED);

    const Handler* route = FindRoute(service, TakeName(call));
    const Reply reply = route ? (*route)(call) : Reply::Status(ERRCODE_NOTHING);
    Json data = reply.body.empty() ? Json::Object() : Json::Parse(reply.body);
    if (reply.status != 200) return Json::Object({{"data", data}, {"errcode", reply.status}});

    if (service == Service::Pay) data.Set("sig", SignMembers(data, call.secrets));
    Json envelope = Json::Object({{"data", data}, {"errcode", ERRCODE_SUCCESS}});
    if (service == Service::Order) envelope.Set("sig", ShortMd5(data.ToString() + ":" + call.secrets.replyKey));
    return envelope;
}

Reply ServePlain(Call& call) {
    const Handler* route = FindRoute(Service::Plain, TakeName(call));
    return route ? (*route)(call) : Reply::Status(NOT_FOUND);
}

}  // namespace standin
