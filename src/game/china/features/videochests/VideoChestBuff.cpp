/*
 * Shows the video chest buffs active in the run, either as one icon with its effect or as a
 * summary whose details open while it is pressed. While enabled it listens for
 * CN_VIDEO_CHEST_BUFF, and UpdateData then takes the active skills from KPXAdsManager and redraws.
 * The list it keeps points into the manager's board and also decides whether a press opens the
 * panel.
 */
#include "game/china/features/videochests/VideoChestBuff.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/ui/UIConstants.h"

namespace game {

DESCRIBE(VideoChestBuff, m_oneBuffObj, m_oneBuffLevelGroupObj, m_multipleBuffObj, m_buffIcon, m_descText,
         m_multiplePanel, m_contentTrans, m_buffObjList)

namespace {

constexpr std::string_view SCORE_UP = "icon_score_up";
// Marks are found by name, IconLevel0 to IconLevel3.
constexpr int LEVEL_MARKS = 4;

std::shared_ptr<Sprite> IconOf(const VideoChestReward& buff) {
    // Powers come first and pets second, in the same order as on the chest board, so both show the
    // same picture.
    if (auto power = Resources::Load<Sprite>(UIConstants::POWER_ICONS_PATH() + buff.icon)) return power;
    return Resources::Load<Sprite>("UI/Metagame/Pet/" + buff.icon);
}

std::string EffectOf(const VideoChestReward& buff) {
    const size_t level = static_cast<size_t>(buff.GetCurrentRewardIndex());
    // A level past the values gives an empty text here, where buffValue() would fall back to the
    // last value.
    const std::string value = level < buff.amounts.size() ? fmt::format("{}", buff.amounts[level]) : std::string();
    return LocalizationManager::SharedInstance()->Localize(buff.desc, {value});
}

}  // namespace

void VideoChestBuff::OnCreate() {
    if (m_multiplePanel) m_multiplePanel->object().SetActive(false);
}

void VideoChestBuff::OnEnable() {
    Messenger::AddListener<MessengerEvents::CN_VIDEO_CHEST_BUFF>({this, &VideoChestBuff::UpdateData});
    // Signals sent while the display was disabled were missed, so it reads the state at once.
    UpdateData();
}

void VideoChestBuff::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::CN_VIDEO_CHEST_BUFF>({this, &VideoChestBuff::UpdateData});
}

void VideoChestBuff::ShowLevel(SceneObject* group, const VideoChestReward& buff) {
    if (!group) return;
    // Levels 0 and 1 both light the first mark, and level 3 lights the third. The score buff shows
    // the top mark at every level.
    const int level = buff.icon == SCORE_UP ? LEVEL_MARKS - 1 : buff.GetCurrentRewardIndex();
    for (int mark = 0; mark < LEVEL_MARKS; ++mark)
        if (const Ptr<SceneObject> found = group->Find(fmt::format("IconLevel{}", mark)))
            found->SetActive(mark == level);
}

void VideoChestBuff::UpdateData() {
    m_buffList = KPXAdsManager::instance()->GetCurrentVideoChestBuffList();
    if (m_buffList.empty()) return;
    const bool one = m_buffList.size() == 1;
    if (m_oneBuffObj) m_oneBuffObj->SetActive(one);
    if (m_multipleBuffObj) m_multipleBuffObj->SetActive(!one);
    if (one) {
        const VideoChestReward& buff = *m_buffList.front();
        if (m_buffIcon) m_buffIcon->setSprite(IconOf(buff));
        if (m_descText) m_descText->setText(EffectOf(buff));
        ShowLevel(m_oneBuffLevelGroupObj.get(), buff);
        // The panel of several needs no update here, as a press opens it only for two buffs or
        // more.
        return;
    }
    if (m_descText) m_descText->setText(LocalizationManager::SharedInstance()->Localize("TID_CN_ADCHESTS_ICONTITLE"));
    for (size_t i = 0; i < m_buffObjList.size(); ++i) {
        const Ptr<SceneObject> row = m_buffObjList[i];
        if (!row) continue;
        // Rows without a buff are hidden, so none left from a longer list stays in view. Buffs
        // beyond the last row are not listed.
        row->SetActive(i < m_buffList.size());
        if (i >= m_buffList.size()) continue;
        const VideoChestReward& buff = *m_buffList[i];
        if (const Ptr<SceneObject> icon = row->Find("Icon"))
            if (const Ptr<Image> image = icon->GetComponent<Image>()) image->setSprite(IconOf(buff));
        if (const Ptr<SceneObject> text = row->Find("BuffText"))
            if (const Ptr<Text> label = text->GetComponent<Text>()) label->setText(EffectOf(buff));
        ShowLevel(row->Find("LevelGroup").get(), buff);
    }
    const float count = static_cast<float>(m_buffList.size());
    const bool few = m_buffList.size() < 4;
    // Up to three buffs widen the panel in one line: two give 480 by 300 around a content of 440
    // by 220. From four on the size is fixed at 700 by 500, less than four columns of 240 would
    // take.
    if (m_multiplePanel) m_multiplePanel->setSizeDelta(few ? Vec2{240.f * count, 300.f} : Vec2{700.f, 500.f});
    if (m_contentTrans) m_contentTrans->setSizeDelta(few ? Vec2{220.f * count, 220.f} : Vec2{650.f, 450.f});
}

void VideoChestBuff::OnPointerDown(PointerEvent&) {
    if (m_multiplePanel && m_buffList.size() > 1) m_multiplePanel->object().SetActive(true);
}

void VideoChestBuff::OnPointerUp(PointerEvent&) {
    // Closes without looking at the count, so the panel goes away even if the list shrank during
    // the press.
    if (m_multiplePanel) m_multiplePanel->object().SetActive(false);
}

}  // namespace game
