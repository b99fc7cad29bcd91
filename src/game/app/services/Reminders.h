#pragma once

/// The local notifications that tell the player what has become ready while the game was closed.
namespace game::Reminders {

/// Those that apply now. None without a current user.
void ScheduleLocalNotifications();
void CancelLocalNotifications();

}  // namespace game::Reminders
