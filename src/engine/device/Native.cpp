/*
 * Keeps a table of native methods that the game calls by class and method name, and a queue of
 * messages going back to scene objects. Calls run at once on the caller's thread; messages wait
 * under a mutex until the frame's delivery step. The table has no lock, so it belongs to the main
 * thread.
 */
#include "engine/device/Native.h"

#include "engine/base/FrameStep.h"
#include "engine/base/Log.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Scenes.h"

namespace engine::Native {
namespace {

struct Message {
    std::string objectName;
    std::string method;
    std::string text;
};

// The transparent comparison lets `Find` look up a `string_view` without building a string.
std::map<std::string, std::map<std::string, Method, std::less<>>, std::less<>> s_classes;
std::mutex s_messagesMutex;
std::vector<Message> s_messages;

// The pointer lasts only until that method or its class is unregistered.
const Method* Find(std::string_view className, std::string_view method) {
    const auto methods = s_classes.find(className);
    if (methods == s_classes.end()) return nullptr;
    const auto found = methods->second.find(method);
    return found == methods->second.end() ? nullptr : &found->second;
}

// Empties the queue in one step, so receivers run without the lock held. A receiver may therefore
// call `Send`; its message waits for the next delivery.
std::vector<Message> TakeMessages() {
    const std::lock_guard lock(s_messagesMutex);
    return std::exchange(s_messages, {});
}

void DeliverMessages() {
    for (const Message& message : TakeMessages()) {
        const Ptr<SceneObject> receiver = Scenes::FindObject(message.objectName);
        if (!receiver || !receiver->Send(message.method, ValueOf(message.text))) {
            Log::Warning("No object {} takes the native message {}", message.objectName, message.method);
        }
    }
}

}  // namespace

// Messages still queued at shutdown are dropped without a warning.
FRAME_STEP(Phase::Deliveries, DeliverMessages)
FRAME_STEP(Phase::Shutdown, [] { TakeMessages(); })

Json Call(std::string_view className, std::string_view method, std::initializer_list<Json> arguments) {
    const Method* body = Find(className, method);
    if (!body) throw std::runtime_error(fmt::format("The device has no native method {}.{}", className, method));
    // A copy, since the method may replace itself.
    return Method(*body)(Json::Array(arguments));
}

bool Has(std::string_view className, std::string_view method) {
    return Find(className, method) != nullptr;
}

void Register(std::string_view className, std::string_view method, Method body) {
    s_classes[std::string(className)][std::string(method)] = std::move(body);
}

void Unregister(std::string_view className) {
    s_classes.erase(std::string(className));
}

void Send(std::string objectName, std::string method, std::string text) {
    const std::lock_guard lock(s_messagesMutex);
    s_messages.push_back({std::move(objectName), std::move(method), std::move(text)});
}

}  // namespace engine::Native
