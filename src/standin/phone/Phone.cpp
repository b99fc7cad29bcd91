#include "standin/phone/Phone.h"

#include "engine/base/codec/Digest.h"
#include "engine/device/Device.h"
#include "standin/phone/Channel.h"
#include "standin/phone/FaceKit.h"
#include "standin/phone/Facts.h"
#include "standin/phone/Gallery.h"
#include "standin/phone/Services.h"
#include "standin/phone/StoreChannel.h"
#include "standin/phone/SurfaceKit.h"

namespace standin {
namespace {

Phone* s_current = nullptr;

}  // namespace

Phone::Phone() {
    ProvideFacts(*this);
    m_services = std::make_unique<Services>(*this);
    m_gallery = std::make_unique<Gallery>(*this);
    m_surfaceKit = std::make_unique<SurfaceKit>(*this);
    m_faceKit = std::make_unique<FaceKit>(*this);
    ProvideAction(FRAMEWORK, "SetScreenOrientation",
                  [this](const Json& arguments) { m_screenOrientation = arguments[0].AsString(); });
    m_channel = std::make_unique<Channel>(*this);
    s_current = this;
}

Phone::~Phone() {
    s_current = nullptr;
    for (const std::string& name : m_classes) Native::Unregister(name);
}

Phone* Phone::current() {
    return s_current;
}

Phone::Answer Phone::AnswerTo(Request request) const {
    const auto scripted = m_answers.find(request);
    if (scripted != m_answers.end() && scripted->second != Answer::Ask) return scripted->second;
    return request == Request::Ad || request == Request::Payment ? Answer::Ask : Answer::Yes;
}

void Phone::SetStoreChannel(std::string name) {
    m_storeChannel.reset();
    m_storeChannel = std::make_unique<StoreChannel>(*this, std::move(name));
}

const std::map<std::string, Phone::Notification>& Phone::notifications() const {
    return m_services->notifications();
}

void Phone::Provide(std::string_view className, std::string_view method, Native::Method body) {
    m_classes.emplace(className);
    Native::Register(className, method, std::move(body));
}

void Phone::ProvideAction(std::string_view className, std::string_view method, std::function<void(const Json&)> body) {
    Provide(className, method, [body = std::move(body)](const Json& arguments) {
        body(arguments);
        return Json();
    });
}

void Phone::ProvideConstant(std::string_view className, std::string_view method, Json result) {
    Provide(className, method, [result = std::move(result)](const Json&) { return result; });
}

std::string Phone::IdFor(std::string_view purpose) {
    return Digest::Sha256Hex(fmt::format("{}:{}", purpose, Device::facts().uniqueId)).substr(0, 16);
}

}  // namespace standin
