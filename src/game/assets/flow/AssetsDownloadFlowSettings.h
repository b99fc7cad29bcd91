#pragma once

#include "game/core/singletons/SingletonAsset.h"
#include "game/core/values/Colors.h"
#include "game/ui/fx/Gradient4.h"

namespace game {

/// What the download widgets and popups share.
class AssetsDownloadFlowSettings : public SingletonAsset<AssetsDownloadFlowSettings> {
    CLASS(AssetsDownloadFlowSettings, SingletonAsset<AssetsDownloadFlowSettings>)

public:
    /// The preference that is set while the player has yet to be told that the download is complete.
    static constexpr const char* OTA_SHOW_DOWNLOAD_COMPLETE_POPUP = "OTA_SHOW_DOWNLOAD_COMPLETE_POPUP";

    /// Seconds between refreshes.
    static float updateInterval() { return instance()->m_updateInterval; }
    /// The order of the dragon from which the menu offers the download by itself.
    static int autoTriggerAfterDragon() { return instance()->m_autoTriggerAfterDragon; }
    static Gradient4 progressBarErrorColor() { return instance()->m_progressBarErrorColor; }
    static Gradient4 progressBarDownloadingColor() { return instance()->m_progressBarDownloadingColor; }
    static Gradient4 progressBarFinishedColor() { return instance()->m_progressBarFinishedColor; }
    static Color iconErrorColor() { return instance()->m_iconErrorColor; }
    static Color iconDownloadingColor() { return instance()->m_iconDownloadingColor; }
    static Color iconFinishedColor() { return instance()->m_iconFinishedColor; }
    static Color filesizeTextHighlightColor() { return instance()->m_filesizeTextHighlightColor; }

private:
    float m_updateInterval = 0.5f;
    int m_autoTriggerAfterDragon = 2;
    Gradient4 m_progressBarErrorColor;
    Gradient4 m_progressBarDownloadingColor;
    Gradient4 m_progressBarFinishedColor;
    Color m_iconErrorColor = Color::red;
    Color m_iconDownloadingColor = Color::yellow;
    Color m_iconFinishedColor = Color::green;
    Color m_filesizeTextHighlightColor = Colors::orange;
};

}  // namespace game
