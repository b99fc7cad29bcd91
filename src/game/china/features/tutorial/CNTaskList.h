#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/meta/rewards/missions/MissionEnums.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Mission;

/// One line of the run's list of missions: the standing mission of its difficulty and its progress, ticked once done.
class CNTask : public Component, public IBroadcastListener {
    CLASS(CNTask, Component)

public:
    /// The mission exists and counts in this run.
    bool IsActive() const;
    /// Room for the line: its text as wide as it wants to be, and the tick.
    float GetTaskDescWidth() const;
    /// What the line says of its mission now.
    static std::string LineFor(std::string_view description, std::string_view progress, bool completed);

    /// The mission's words follow a change of language.
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override { ReadDescription(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void ReadDescription();

    MissionDifficulty m_missionDifficulty = MissionDifficulty::EASY;
    Ref<Text> descText;
    Ref<SceneObject> complete;
    std::shared_ptr<Mission> m_mission;
    std::string taskDesc;
    /// What the line was last written from: the objective's tracker, of its kind, and the counts it showed.
    struct Written {
        const void* tracker = nullptr;
        const std::type_info* kind = nullptr;
        int64_t current = 0;
        int64_t target = 0;
        bool operator==(const Written&) const = default;
    };
    std::optional<Written> m_written;
};

/// The run's list of missions on the HUD, as wide as its longest active line and gone while none is active.
class CNTaskList : public Component {
    CLASS(CNTaskList, Component)

public:
    static constexpr std::string_view Path = "CN/Prefabs/Triggers/CNTaskList";

    /// The list's size as it was last laid out.
    Vec2 size() const { return m_size; }

private:
    void OnCreate() override;
    void OnFrame() override;
    /// The height of the lines shown, with the list's margins round them; none while the lines' column is missing.
    std::optional<float> ContentHeight() const;

    Ref<SceneObject> contentRect;
    std::vector<Ref<CNTask>> taskList;
    std::vector<float> _activeTaskMaxWidthList;
    Ref<RectTransform> rectTrans;
    Vec2 m_size;
};

}  // namespace game
