#pragma once

#include "standin/phone/Phone.h"

namespace standin {

/// The phone's permissions, notifications, message boxes, game service and identity service. None of them shows
/// anything.
class Services {
public:
    explicit Services(Phone& phone);

    const std::map<std::string, Phone::Notification>& notifications() const { return m_notifications; }

private:
    void ProvidePermissions();
    void ProvideNotifications();
    void ProvideMessageBoxes();
    void ProvideSignIn();
    void ProvideAchievements();
    void ProvideIdentity();

    Phone& m_phone;
    std::map<std::string, Phone::Notification> m_notifications;
    bool m_notificationsEnabled = false;
    Json m_achievementGoals;
    std::map<std::string, int> m_achievements;
    std::map<std::string, int> m_bestScores;
};

}  // namespace standin
