#include "game/hud/widgets/HUDLevel.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/ActiveTournament.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DragonPlayer.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"

namespace game {

DESCRIBE(HUDLevel, m_xp, m_dragon, m_valueTxt)
DESCRIBE(HUDXPBar, m_bar, m_levelXpText, m_totalXpText, m_gameXpText)
DESCRIBE(HUDButton)

// The portrait and level.

void HUDLevel::OnCreate() {
    IHUDWidget::OnCreate();
    const bool tournament = SceneController::mode() == SceneMode::TOURNAMENT;
    const Ptr<const GVTournamentDefinition> active = tournament ? ActiveTournament() : nullptr;
    m_currentDragon = active ? active->dragonData() : DragonManager::CurrentDragon();
    if (!m_currentDragon) return;
    if (const Definition skin = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES,
                                                                                    m_currentDragon->disguise())) {
        if (m_dragon) {
            if (const auto sprite = GVAddressablesManager::Instance()->LoadAsset<Sprite>(skin->Get("icon")))
                m_dragon->setSprite(sprite);
        }
    }
    if (tournament) {
        UpdateXP(1.f);
        if (m_valueTxt && m_valueTxt->object().parent()) m_valueTxt->object().parent()->SetActive(false);
    } else {
        UpdateXP(GetXP());
    }
}

void HUDLevel::OnEnable() {
    Messenger::AddListener<MessengerEvents::REWARD_APPLIED>({this, &HUDLevel::OnRewardApplied});
}

void HUDLevel::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::REWARD_APPLIED>({this, &HUDLevel::OnRewardApplied});
}

void HUDLevel::OnRewardApplied(const Reward& reward, Transform*) {
    if (reward.score > 0.f && SceneController::mode() != SceneMode::TOURNAMENT) UpdateXP(GetXP());
}

void HUDLevel::UpdateXP(float value) {
    if (m_xp) m_xp->setFillAmount(value);
    if (m_valueTxt) m_valueTxt->setText(std::to_string(GetLevel()));
}

float HUDLevel::GetXP() const {
    const Shared<DragonDataClassic> classic = DragonDataClassic::From(m_currentDragon);
    return classic ? classic->progression()->progressCurrentLevel() : 1.f;
}

int HUDLevel::GetLevel() const {
    if (const Shared<DragonDataClassic> classic = DragonDataClassic::From(m_currentDragon))
        return classic->progression()->level() + 1;
    if (const auto special = std::dynamic_pointer_cast<DragonDataSpecial>(m_currentDragon)) return special->Level();
    return 1;
}

// The developer's numbers.

void HUDXPBar::OnCreate() {
    // TODO(devtools): CP_BOOL_CHANGED with "SHOW_XP_BAR" switches it while the run plays
    object().SetActive(DebugSettings::showXpBar());
}

void HUDXPBar::OnFrame() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const Shared<DragonDataClassic> classic = player ? DragonDataClassic::From(player->data()) : nullptr;
    if (!classic) return;
    const DragonProgression& progression = *classic->progression();
    const Range range = progression.xpRange();
    const bool max = progression.isMaxLevel();
    if (m_bar) {
        m_bar->setMinValue(max ? range.min - 1.f : range.min);
        m_bar->setMaxValue(range.max);
        m_bar->setValue(progression.xp());
    }
    const float within = max ? progression.xp() : progression.xp() - range.min;
    const float span = max ? range.max : std::ceil(range.max - range.min);
    if (m_levelXpText) {
        m_levelXpText->setText(fmt::format("{}/{} (lv. {}/{})", StringUtils::FormatNumber(static_cast<int64_t>(within)),
                                           StringUtils::FormatNumber(static_cast<int64_t>(span)),
                                           StringUtils::FormatNumber(progression.level() + 1),
                                           StringUtils::FormatNumber(progression.maxLevel() + 1)));
    }
    if (m_totalXpText)
        m_totalXpText->setText(
            fmt::format("Total: {} xp", StringUtils::FormatNumber(static_cast<int64_t>(progression.xp()))));
    if (m_gameXpText)
        m_gameXpText->setText(
            fmt::format("Game: {} xp", StringUtils::FormatNumber(static_cast<int64_t>(RewardManager::xp()))));
}

// A button of the HUD.

void HUDButton::OnCreate() {
    m_target = GetComponent<Selectable>();
}

void HUDButton::OnFrame() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (player && m_target) m_target->setInteractable(player->playable());
}

}  // namespace game
