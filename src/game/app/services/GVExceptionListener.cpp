/*
 * Passes logged errors and exceptions on to analytics, spaced out in time, and marks the
 * exceptions as fatal.
 */
#include "game/app/services/GVExceptionListener.h"

#include "engine/base/Time.h"
#include "engine/reflect/Enum.h"
#include "game/analytics/GVTrackingManager.h"

namespace game {

void GVExceptionListener::OnUnhandledException(std::string_view message, std::string_view, LogType type) {
    if (type != LogType::Error && type != LogType::Exception) return;
    // The last report starts at 0, so an error at 200 seconds is dropped and one at 300 is
    // reported.
    if (Time::Real() - m_lastReportAt < EXCEPTION_TIME_BETWEEN_REPORTS) return;
    m_lastReportAt = Time::Real();
    Report(type == LogType::Exception, EnumName(type), message);
}

void GVExceptionListener::Report(bool isFatal, std::string_view type, std::string_view message) {
    GVTrackingManager::Instance()->Notify_Crash(isFatal, type, message);
}

}  // namespace game
