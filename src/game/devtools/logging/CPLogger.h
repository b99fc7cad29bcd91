#pragma once

#include "game/assets/common/Logger.h"
#include "game/devtools/ControlPanel.h"

namespace game {

/// Passes a package's log to one channel of the control panel's console.
class CPLogger : public Logger {
public:
    explicit CPLogger(ELogChannel channel) : m_channel(channel) {}

private:
    void ExtendedLog(std::string_view message) const override { ControlPanel::Log(message, m_channel); }
    void ExtendedLogWarning(std::string_view message) const override { ControlPanel::LogWarning(message, m_channel); }
    void ExtendedLogError(std::string_view message) const override { ControlPanel::LogError(message, m_channel); }

    ELogChannel m_channel;
};

}  // namespace game
