#pragma once

#include "game/china/platform/KPXComponent.h"
#include "game/core/events/Broadcaster.h"

#include <vector>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ResourcesFlow;
struct VideoChestReward;

/// The board of ten rewards that a video chest found in a run draws from. An ad or gems open it; a light runs around
/// the ring and stops on the prize. The prize is the player's from the moment it is drawn: the light only shows it.
class PopupGameVideoChest : public KPXComponent, public IBroadcastListener {
    CLASS(PopupGameVideoChest, KPXComponent)

public:
    static constexpr std::string_view PATH = "prefab/PF_PopupGameVideoChest";

    /// One step of the light: the slot it lights, after so long.
    struct StepData {
        int index = 0;
        float waitTime = 0;
    };

    /// Pauses the run and opens the popup over it.
    static void Open();
    /// The steps from `start` that end on `target`, over a ring of `count` slots.
    static std::vector<StepData> BuildSteps(int count, int start, int target);
    /// The range of bounds (0, 1 or 2) that a roll `c` of 0 to 100 falls in, or none past the last.
    static std::optional<int> RateRange(const std::vector<int>& rates, int c);

    void OnBtnAdsOpenClick();
    void OnBtnGemsOpenClick();
    void OnBtnInfoClick();
    void OnBackButtonClick();

    bool hasOpenChest() const { return m_hasOpenChest; }
    bool lightRuns() const { return m_isStart; }
    int targetIndex() const { return m_targetIndex; }
    int targetAmount() const { return m_targetAmount; }

private:
    void OnEnable() override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    /// Writes the board again in the new language; the slot of a prize still to be shown keeps its old level.
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void ShowPrizeAmount();

    void OnAdFinished(bool watched);
    void OnGemsPaid(ResourcesFlow& flow);
    void ShowButtons(bool shown);
    void FillSlot(int slot) const;
    /// Draws the prize, grants it and saves.
    void DrawPrize();
    void OnGetVideoReward(int slot);
    void Light(int slot);
    void Finish();

    Ref<SceneObject> backButtonObj;
    std::vector<Ref<SceneObject>> chestObjList;
    Ref<Button> btnAdsOpen;
    Ref<Button> btnGemsOpen;
    Ref<Text> txtGemIcon;
    Ref<Text> txtRealPrice;

    std::vector<Ref<SceneObject>> m_selectedStateObjList;
    std::vector<Ref<SceneObject>> m_flashStateObjList;
    std::vector<Ref<Text>> m_textList;
    std::string m_chestRewardType;
    int m_targetAmount = 0;
    bool m_hasOpenChest = false;
    std::vector<StepData> m_pieceList;
    float m_time = 0;
    bool m_isStart = false;
    size_t m_playIdx = 0;
    int m_targetIndex = 0;
    bool m_prizeShown = false;
};

}  // namespace game
