#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEvent.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

struct VideoChestReward;

/// The buffs that video chests gave for this run, in a corner of the HUD: one with its icon, its effect and its level;
/// several as a row of icons, which a press opens into their effects until it is released.
class VideoChestBuff : public Component, public IPointerDownHandler, public IPointerUpHandler {
    CLASS(VideoChestBuff, Component)

public:
    static constexpr std::string_view PATH = "prefab/CNVideoChestBuff";

    /// Draws the buffs active now. With none it is left as it was: the HUD hides it then.
    void UpdateData();
    size_t shown() const { return m_buffList.size(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    /// Only the mark of the buff's level; a score buff, which has one level, shows the highest.
    static void ShowLevel(SceneObject* group, const VideoChestReward& buff);

    Ref<SceneObject> m_oneBuffObj;
    Ref<SceneObject> m_oneBuffLevelGroupObj;
    Ref<SceneObject> m_multipleBuffObj;
    Ref<Image> m_buffIcon;
    Ref<Text> m_descText;
    Ref<RectTransform> m_multiplePanel;
    Ref<RectTransform> m_contentTrans;
    std::vector<Ref<SceneObject>> m_buffObjList;
    std::vector<VideoChestReward*> m_buffList;
};

}  // namespace game
