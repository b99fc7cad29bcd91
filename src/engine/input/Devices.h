#pragma once

#include <optional>
#include <vector>

#include "engine/input/InputReport.h"

namespace engine::input {

/// The desktop's real mouse, touch screen, keyboard, pads and clipboard. All of it is idle until there is a window.
class Devices {
public:
    /// What has happened since the last call.
    static std::vector<Report> TakeReports();
    static void SetTyping(bool typing);
    static std::optional<std::string> ReadClipboard();
    static void WriteClipboard(const std::string& text);
};

}  // namespace engine::input
