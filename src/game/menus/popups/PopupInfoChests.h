#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class Localizer;

/// What the day's chests pay, one row per chest in the order they are found, and how many are found today.
class PopupInfoChests : public Component {
    CLASS(PopupInfoChests, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Tutorial/PF_PopupInfoChests";

    struct RewardInfo {
        RECORD(RewardInfo)
        Ref<Text> rewardText;
        Ref<SceneObject> collectedMark;
    };

    const std::vector<RewardInfo>& rewardInfos() const { return m_rewardInfos; }

    /// Before the popup opens.
    void OnOpenPreAnimation();

private:
    Ref<Localizer> m_collectedCountText;
    std::vector<RewardInfo> m_rewardInfos = std::vector<RewardInfo>(5);
};

}  // namespace game
