#pragma once

#include "engine/device/Native.h"

namespace standin {

class Channel;
class FaceKit;
class Gallery;
class Services;
class StoreChannel;
class SurfaceKit;

/// What a phone would supply behind the engine's native calls: facts about the device, its services, and an app store's
/// SDK with ads. A query is answered inside the call, and everything else on a later frame.
class Phone {
public:
    /// What can go more than one way.
    enum class Request { Init, Login, Payment, Ad, Permission, GameService, Identity, Gallery, Recording };
    /// `No` is the player's refusal. Only an ad and a payment can `Ask` the player; for the others that means `Yes`.
    enum class Answer { Ask, Yes, No, Fail };

    struct Notification {
        std::string body;
        int seconds = 0;
    };

    /// There is one at a time.
    Phone();
    ~Phone();
    /// May be none.
    static Phone* current();

    /// For tests. It holds from now on; at first every answer is `Ask`.
    void SetAnswer(Request request, Answer answer) { m_answers[request] = answer; }
    Answer AnswerTo(Request request) const;
    /// Makes it a phone with an app store's edition of the game, by the store's protocol name ("huawei", "official",
    /// ...), whose adapter the game installs as it starts. At first it is the channel SDK's edition.
    void SetStoreChannel(std::string name);
    /// Whether the screen has a notch or a cut-out, as an app store's edition asks. At first it has none.
    void SetNotch(bool notch) { m_notch = notch; }
    bool notch() const { return m_notch; }
    /// Those that are scheduled, by sku. A desktop never shows them.
    const std::map<std::string, Notification>& notifications() const;
    const Gallery& gallery() const { return *m_gallery; }
    const FaceKit& faceKit() const { return *m_faceKit; }
    /// What the game last asked the screen to keep to: "Portrait", or "AutoRotation" (at first). A desktop window
    /// does not turn.
    const std::string& screenOrientation() const { return m_screenOrientation; }

    // For the phone's own parts.
    void Provide(std::string_view className, std::string_view method, Native::Method body);
    void ProvideAction(std::string_view className, std::string_view method, std::function<void(const Json&)> body);
    void ProvideConstant(std::string_view className, std::string_view method, Json result = {});
    /// The same on every run, and different for each purpose.
    static std::string IdFor(std::string_view purpose);

private:
    std::map<Request, Answer> m_answers;
    std::set<std::string> m_classes;
    std::string m_screenOrientation = "AutoRotation";
    bool m_notch = false;
    std::unique_ptr<Services> m_services;
    std::unique_ptr<Gallery> m_gallery;
    std::unique_ptr<SurfaceKit> m_surfaceKit;
    std::unique_ptr<FaceKit> m_faceKit;
    std::unique_ptr<Channel> m_channel;
    std::unique_ptr<StoreChannel> m_storeChannel;
};

/// The class of the framework's native layer, and the object on which the framework listens.
inline constexpr const char* FRAMEWORK = "KestioNative";
inline constexpr const char* FRAMEWORK_ROOT = "GameContext";

}  // namespace standin
