/*
 * Declares the component that shares a subject, a body, files and a link with other apps, as set
 * out in a ShareContentConfig.
 */
#pragma once

#include "game/core/framework/GameContext.h"

namespace game {

/// Hands content to the device's share sheet.
class NativeSharingManager : public Component {
    CLASS(NativeSharingManager, Component)

public:
    struct ShareContentConfig {
        std::string m_strSubject;
        std::string m_strBody;
        std::vector<std::string> m_strFilePaths;
        std::string m_strURL;
        // Fits pictures, so a caller that shares something else has to set its own type.
        std::string m_strMimeType = "image/*";
        bool m_bShowChooser = true;
        std::string m_strChooserText = "Select sharing app";
    };

    static Ptr<NativeSharingManager> SharedInstance() { return GameContext::MainComponent<NativeSharingManager>(); }

    void Share(const ShareContentConfig& config);
};

}  // namespace game
