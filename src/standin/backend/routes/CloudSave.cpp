// The payment server's cloud copies: for each channel account, the devices bound to it and the profile it keeps. The
// game of this edition only reads them; "cloudsaveupload" stands for another device that wrote a copy.

#include "engine/base/codec/Base64.h"
#include "engine/base/codec/Compression.h"
#include "standin/backend/Route.h"

namespace standin {
namespace {

constexpr int ERRCODE_BAD_REQUEST = 1;
constexpr int ERRCODE_NO_CLOUD_COPY = 8;

/// By open id: {"current_bound": device, "devices": [device, ...], "copy": the profile's JSON as text}.
Json Account(Call& call) {
    return call.store.Document("cloudsave").EnsureObject(call.segment(1));
}

/// getallbounddevices/CHANNEL/OPENID
Reply BoundDevices(Call& call) {
    if (call.segment(1).empty()) return Reply::Status(ERRCODE_BAD_REQUEST);
    const Json account = Account(call);
    return Json::Object({{"current_bound", account["current_bound"].AsString()},
                         {"devices", account["devices"].isArray() ? account["devices"].Clone() : Json::Array()}});
}

/// cloudsavefetch/CHANNEL/OPENID
Reply Fetch(Call& call) {
    if (call.segment(1).empty()) return Reply::Status(ERRCODE_BAD_REQUEST);
    const std::string copy = Account(call)["copy"].AsString();
    if (copy.empty()) return Reply::Status(ERRCODE_NO_CLOUD_COPY);
    return Json::Object({{"cloudsave", Base64::Encode(Compression::Gzip(copy))}, {"uuid", call.segment(1)}});
}

/// cloudsaveupload/CHANNEL/OPENID/DEVICE, with {"data": the profile, compressed}: binds the device and keeps the copy.
Reply Upload(Call& call) {
    const std::optional<std::string> bytes = Base64::Decode(call.json()["data"].AsString());
    const std::optional<std::string> copy = bytes ? Compression::Gunzip(*bytes) : std::nullopt;
    if (call.segment(1).empty() || call.segment(2).empty() || !copy || !Json::Parse(*copy).isObject())
        return Reply::Status(ERRCODE_BAD_REQUEST);
    Json account = Account(call);
    account.Set("copy", *copy);
    account.Set("current_bound", call.segment(2));
    Json devices = account.EnsureArray("devices");
    if (std::ranges::none_of(devices.items(), [&](const Json& device) { return device.AsString() == call.segment(2); }))
        devices.Add(call.segment(2));
    return Json::Object({{"uuid", call.segment(1)}});
}

}  // namespace

BACKEND_ROUTE(Service::Pay, "getallbounddevices", BoundDevices)
BACKEND_ROUTE(Service::Pay, "cloudsavefetch", Fetch)
BACKEND_ROUTE(Service::Pay, "cloudsaveupload", Upload)

}  // namespace standin
