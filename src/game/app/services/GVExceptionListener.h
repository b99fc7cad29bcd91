#pragma once

#include "game/net/ExceptionManager.h"

namespace game {

/// Reports logged errors to analytics. It drops those that come soon after a report, or soon after the launch.
class GVExceptionListener : public ExceptionListener {
public:
    /// In real seconds.
    static constexpr double EXCEPTION_TIME_BETWEEN_REPORTS = 300;

    void OnUnhandledException(std::string_view message, std::string_view stackTrace, LogType type) override;

protected:
    /// Hands one report on to analytics.
    virtual void Report(bool isFatal, std::string_view type, std::string_view message);

private:
    double m_lastReportAt = 0;
};

}  // namespace game
