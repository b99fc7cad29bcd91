/*
 * Keeps the bonus run's counters and blessing display up to date: handlers registered on creation
 * write the texts and toggle the groups, and a per-frame step drains the blessing icon. The
 * definitions event has to come first, since it fetches the config that the star total, the goblin
 * goal and the blessing lookup rely on; without it the totals count as zero and a chosen blessing
 * is ignored. An immunity event only stores its duration, and draining waits for the level to
 * start. Once there is nothing to drain the component disables itself, but its listeners stay
 * registered until it is destroyed.
 */
#include "game/hud/root/GameHUDBonus.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"
#include "game/bosses/bonus/BonusController.h"
#include "game/china/platform/KPXTool.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/ui/UIConstants.h"
#include "game/ui/text/Localizer.h"

namespace game {

// None of these references is assigned in this code, so they have to be filled from outside; each
// use below tests its reference first.
DESCRIBE(GameHUDBonus, m_goblinsGroup, m_goblinsCounterText, m_starsCounterText, m_blessingGroup, m_blessingIcon,
         m_blessingText)

void GameHUDBonus::setStarsCounter(int stars) {
    if (const Ptr<Text> text = m_starsCounterText)
        text->setText(fmt::format("{} / {}", stars, m_config ? m_config->m_totalStars : 0));
}

void GameHUDBonus::setGoblinsCounter(int goblins) {
    if (const Ptr<Text> text = m_goblinsCounterText) text->setText(std::to_string(goblins));
}

void GameHUDBonus::OnCreate() {
    Messenger::AddListener<MessengerEvents::DEFINITIONS_LOADED>({this, &GameHUDBonus::OnDefinitionsLoaded});
    Messenger::AddListener<MessengerEvents::BONUS_STAR_COLLECTED>({this, &GameHUDBonus::OnStarCollected});
    Messenger::AddListener<MessengerEvents::BONUS_BLESSING_CHOOSED>({this, &GameHUDBonus::OnBlessingChosen});
    Messenger::AddListener<MessengerEvents::BONUS_BLESSING_IMMUNITY_LOST>(
        {this, &GameHUDBonus::OnBlessingImmunityLost});
    Messenger::AddListener<MessengerEvents::BONUS_LEVEL_START>({this, &GameHUDBonus::OnBonusLevelStart});
    Messenger::AddListener<MessengerEvents::BONUS_BLESSING_IMMUNITY>({this, &GameHUDBonus::OnBlessingImmunity});
    // Until a blessing is chosen there is none to show.
    if (const Ptr<SceneObject> group = m_blessingGroup) group->SetActive(false);
}

void GameHUDBonus::OnEnable() {
    const Ptr<Localizer> blessing = m_blessingText;
    if (const Ptr<Text> text = blessing ? blessing->text() : nullptr)
        text->setMaterial(KPXTool::fontStrokeShadowMaterial());
}

void GameHUDBonus::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::DEFINITIONS_LOADED>({this, &GameHUDBonus::OnDefinitionsLoaded});
    Messenger::RemoveListener<MessengerEvents::BONUS_STAR_COLLECTED>({this, &GameHUDBonus::OnStarCollected});
    Messenger::RemoveListener<MessengerEvents::BONUS_BLESSING_CHOOSED>({this, &GameHUDBonus::OnBlessingChosen});
    Messenger::RemoveListener<MessengerEvents::BONUS_BLESSING_IMMUNITY_LOST>(
        {this, &GameHUDBonus::OnBlessingImmunityLost});
    Messenger::RemoveListener<MessengerEvents::BONUS_LEVEL_START>({this, &GameHUDBonus::OnBonusLevelStart});
    Messenger::RemoveListener<MessengerEvents::BONUS_BLESSING_IMMUNITY>({this, &GameHUDBonus::OnBlessingImmunity});
    Messenger::RemoveListener<MessengerEvents::BONUS_GOBLIN_KILLED>({this, &GameHUDBonus::OnGoblinKilled});
}

void GameHUDBonus::OnDefinitionsLoaded() {
    // A pointer to the controller's own config is kept, so it is good only as long as that config
    // lives.
    if (const Ptr<BonusController> controller = BonusController::Find()) m_config = &controller->GetConfig();
    // Written after the config is fetched, so that the text starts with the real total, such as "0
    // / 10".
    setStarsCounter(0);
    const bool hunt = m_config && m_config->GetChallengeType() == BonusConfig::ChallengeType::KillGoblins;
    if (hunt) {
        setGoblinsCounter(m_config->m_challengeGoal);
        // The exchange returns the old flag, so a second definitions event in a hunt does not
        // register the handler twice.
        if (!std::exchange(m_addedGoblinListener, true))
            Messenger::AddListener<MessengerEvents::BONUS_GOBLIN_KILLED>({this, &GameHUDBonus::OnGoblinKilled});
    }
    if (const Ptr<SceneObject> group = m_goblinsGroup) group->SetActive(hunt);
}

void GameHUDBonus::OnStarCollected(int stars) {
    setStarsCounter(std::clamp(stars, 0, m_config ? m_config->m_totalStars : 0));
}

void GameHUDBonus::OnGoblinKilled(int killed) {
    // The event's number is taken as the kills so far, not as one more kill: with a goal of 10, 3
    // gives 7 and 12 gives 0.
    setGoblinsCounter(std::max((m_config ? m_config->m_challengeGoal : 0) - killed, 0));
}

void GameHUDBonus::OnBlessingChosen(const std::string& blessingSku) {
    const Ptr<SceneObject> group = m_blessingGroup;
    // An empty sku means that no blessing was chosen and hides the group, whereas a sku that the
    // config lacks leaves the group as it was.
    if (blessingSku.empty()) {
        if (group) group->SetActive(false);
        return;
    }
    const BonusConfig::Blessing* blessing = m_config ? m_config->GetBlessingBySku(blessingSku) : nullptr;
    if (!blessing) return;
    if (const Ptr<Image> icon = m_blessingIcon) {
        icon->setSprite(Resources::Load<Sprite>(UIConstants::POWER_ICONS_PATH() + blessing->icon));
        // The drain subtracts from the current fill, so the icon has to start full.
        icon->setFillAmount(1.f);
    }
    if (const Ptr<Localizer> text = m_blessingText) text->Localize(blessing->tidName);
    if (group) group->SetActive(true);
}

void GameHUDBonus::OnBlessingImmunity(float seconds) {
    m_immunityDuration = seconds;
    m_blessingImmunity = true;
}

void GameHUDBonus::OnBlessingImmunityLost() {
    if (const Ptr<SceneObject> group = m_blessingGroup) group->SetActive(false);
    setEnabled(false);
}

void GameHUDBonus::OnFrame() {
    // An immunity that is announced before the level starts keeps its full icon until then.
    if (!m_bonusLevelStarted) return;
    // Only an immunity has anything to count down.
    if (!m_blessingImmunity || m_immunityDuration <= 0.f) {
        setEnabled(false);
        return;
    }
    // Each frame takes its share of the duration: for 10 s of immunity, a frame of 0.02 s removes
    // 0.002, so a full icon is empty after about 10 s. The duration was checked above to be over
    // zero, which keeps the division valid.
    if (const Ptr<Image> icon = m_blessingIcon)
        icon->setFillAmount(icon->fillAmount() - Time::Delta() / m_immunityDuration);
}

}  // namespace game
