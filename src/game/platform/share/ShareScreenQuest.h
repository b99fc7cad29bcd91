#pragma once

#include "game/platform/share/IShareScreen.h"

namespace engine {
class Text;
}

namespace game {

class GlobalEventsPanelActive;
class Localizer;

/// The running quest with the player's part in it and the time left.
class ShareScreenQuest : public IShareScreen {
    CLASS(ShareScreenQuest, IShareScreen)

public:
    void Init(std::string_view shareLocationSku, Camera* refCamera, bool showContribution);

    /// Hidden for no time left; otherwise the time in words, by its largest unit.
    static void ShowTimeLeft(Localizer* text, double seconds);

private:
    Ref<GlobalEventsPanelActive> m_questDataPanel;
    Ref<SceneObject> m_contributionGroup;
    Ref<Text> m_contributionText;
    Ref<Localizer> m_remainingTimeText;
};

}  // namespace game
