#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/china/features/offers/CNLimitedActivitiesManager.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Text;
}  // namespace engine

namespace game {

class Localizer;
class UINotification;

/// Writes the time left of a limited activity into the text of its object, and calls its listeners on every frame
/// once that time is up.
class CNCountdown : public Component {
    CLASS(CNCountdown, Component)

public:
    void init(LimitedActivities limitedActivities, std::optional<std::string> tid);
    Event<>& onCountdown() { return m_onCountdown; }
    /// Three fields of digits under a day, days and hours in words from a day on; the ended text of a RECHARGE, or
    /// nothing, at zero or below.
    std::string formatString(int64_t t) const;

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Text> countdownTime;
    LimitedActivities limitedType = LimitedActivities::NONE;
    std::optional<std::string> textTid;
    Event<> m_onCountdown;
};

/// A menu button, or a tab of the packs popup, that is there only while its activity runs and its dragon is not
/// owned. It opens its offer's popup, and shows a hint until that popup has been opened once in this run.
class CNLimitActivateButton : public Component {
    CLASS(CNLimitActivateButton, Component)

public:
    void checkActivate();
    void UpdateNotifyHint();
    bool CanShowHint() const;
    void showPopup();

    /// Names of the buttons whose popup the player has opened since the application started.
    static bool hasNotify(const std::string& gameObjectName);
    static void addNitificationShowed(const std::string& gameObjectName);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void ShowHint();

    LimitedActivities limitedType = LimitedActivities::NONE;
    Ref<CNCountdown> countdownTime;
    Ref<Localizer> packName;
    std::string sku;
    std::string dragon;
    Ref<SceneObject> otherButton;
    std::string popupTemplate;
    Ref<UINotification> notificationUI;

    static std::vector<std::string> notificationShowed;
};

}  // namespace game
