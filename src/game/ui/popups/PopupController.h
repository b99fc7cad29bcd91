#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Animator;
}

namespace game {

class PopupController;

/// The payload of the four popup broadcasts.
struct PopupManagementInfo : BroadcastEventInfo {
    Ref<PopupController> popupController;
};

/// The root of every popup. It sets its animator's triggers "open" and "close", whose clips end by calling back, and
/// tells the popup's parts and the whole game how far it has got.
class PopupController : public Component {
    CLASS(PopupController, Component)

public:
    using PopupEvent = BoundEvent<PopupController*>;

    /// From `Open` until the close animation has finished.
    bool isOpen() const { return m_isOpen; }
    /// From the end of the open animation until `Close`.
    bool isReady() const { return m_isReady; }
    /// Real time of the last `Open`.
    double openTimestamp() const { return m_openTimestamp; }
    /// As the last `Close` asked.
    bool destroysAfterClose() const { return m_destroyAfterClose; }

    void Open();
    /// Without `destroy` the manager keeps it, and hands it out again for the same path.
    void Close(bool destroy);
    /// `Close(true)`, for buttons to bind.
    void Dismiss() { Close(true); }
    /// Plays the closing and the opening with no broadcast.
    void Reopen();

    void OnOpenAnimFinished();
    void OnCloseAnimationFinished();

    // In the order in which they are raised.
    PopupEvent OnOpen;
    BoundEvent<> OnOpenPreAnimation;
    BoundEvent<> OnOpenPostAnimation;
    BoundEvent<> OnClosePreAnimation;
    PopupEvent OnClose;
    BoundEvent<> OnClosePostAnimation;
    PopupEvent OnDestroyed;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::string m_openSound;
    std::string m_closeSound;

    Ref<Animator> m_anim;
    PopupManagementInfo m_popupManagementInfo;
    double m_openTimestamp = 0;
    bool m_isOpen = false;
    bool m_isReady = false;
    bool m_destroyAfterClose = true;
    bool m_reopening = false;
};

}  // namespace game
