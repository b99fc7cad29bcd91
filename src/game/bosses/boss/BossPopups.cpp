/*
 * Fills three boss popups from the player's campaign: the rewards of each level, the results of a
 * run without victory, and the celebration of a beaten boss. FillRewardRows builds the reward
 * lines for the first and the last, while small helpers set texts, pictures and visibility and
 * skip whatever isn't assigned. The results are drawn once at start, after which a routine redraws
 * the portal's time alone. The victory popup has two states, and its single button first reveals
 * the rewards and then leaves for the menu.
 */
#include "game/bosses/boss/BossPopups.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/bosses/BossCampaign.h"
#include "game/bosses/boss/BossController.h"
#include "game/china/features/KPXModify.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/menus/rewards/RewardThumbnails.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/text/ComposedText.h"

namespace game {

namespace {

constexpr std::string_view REWARD_ROW = "UI/Popups/Boss/PF_BossRewardRow";

std::string Localize(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

BossCampaign& Campaign() {
    // Dereferences both the user and the campaign, so these popups need a current user who has
    // one.
    return *UsersManager::currentUser()->bossCampaign();
}

Definition BossDef(std::string_view bossSku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BOSS_CONFIG, bossSku);
}

void SetText(const Ref<Text>& label, std::string_view text) {
    if (const Ptr<Text> live = label) live->setText(text);
}

/// Shows a text id, in whatever language is chosen later too.
void SetLocalized(const Ref<Text>& label, std::string tid, std::vector<std::string> parameters = {}) {
    // The closure owns the text id and its parameters, so it can be run again after the caller's
    // strings are gone.
    if (const Ptr<Text> live = label)
        ComposedText::Show(
            *live, [tid = std::move(tid), parameters = std::move(parameters)] { return Localize(tid, parameters); });
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (const Ptr<SceneObject> live = object) live->SetActive(active);
}

/// The boss's picture, or the first of its phases' pictures.
void ShowAvatar(const Ref<Image>& image, const Definition& boss, bool small) {
    const Ptr<Image> live = image;
    if (!live || !boss) return;
    // The phase pictures are one string split at semicolons: "a;b;c" gives "a" for the small
    // avatar. If no name is found, the image keeps the sprite it has.
    const std::vector<std::string> phases = Strings::Words(boss->Get("phaseIcons"), ";");
    const std::string icon = small ? (phases.empty() ? std::string() : phases.front()) : boss->Get("icon");
    if (icon.empty()) return;
    live->setSprite(Resources::Load<Sprite>(std::string(BossCampaign::BOSS_AVATAR_ICONS_PATH) + icon));
}

/// A health as the fight's bar writes it: the whole number, with no grouping, so that "892 / 1000" reads the same on
/// the results as it did in the run.
std::string CutNumber(float value) {
    // The cast cuts the fraction off rather than rounding, so 892.9 is written as 892.
    return std::to_string(static_cast<int64_t>(value));
}

}  // namespace

DESCRIBE(PopupInfoRewardsBoss, m_ticks, m_rewardsContainers, m_rewardsSettings, OnCloseButton)
DESCRIBE(PopupResultsBoss, m_bossAvatar, m_bossAvatarSmall, m_bossName, m_bossLevelLabel, m_phaseName, m_bossHP,
         m_damage, m_coins, m_portalTimeLeft, m_progressBar, m_stars3, m_starsEmpty, OnBackToMenuButton)
DESCRIBE(PopupBossDefeated, m_bossAvatar, m_bossName, m_spotLights, m_rewardsTooltips, m_rewardsContainers,
         m_textBackToMenu, m_buttonLabel, m_buttonGlow, m_rewardsSettings, OnMainButton)

void FillRewardRows(Transform* container, std::string_view bossSku, int level, const RewardsSettings* settings) {
    if (!container) return;
    // Walks over a copy of the list, because destroying a child changes the list being read.
    // Clearing first also means that a second call replaces the rows instead of adding to them.
    for (SceneObject* child : std::vector(container->object().children())) child->DestroyNow();
    const Ptr<SceneObject> row = Resources::LoadTemplate(REWARD_ROW);
    if (!row) return;
    // One row per reward, in the order in which the campaign generates them; null rewards are left
    // out.
    for (const RewardPtr& reward : BossCampaign::GenerateRewards(bossSku, level)) {
        if (!reward) continue;
        const Ptr<SceneObject> line = row->Instantiate(&container->object());
        // Captures the reward itself and not a reference to the loop variable, because the label
        // can call this again long after the loop has ended.
        const auto caption = [reward] {
            const int64_t amount = reward->amount();
            // An egg goes by this edition's own name for it.
            const std::string eggName =
                Strings::Contains(reward->type(), "egg") ? KPXModify::eggName(reward->sku()) : std::string();
            const std::string name = eggName.empty() ? Localize(reward->GetTID(amount > 1)) : eggName;
            // A single item shows its name alone; several show the formatted number in front of
            // the name.
            return amount > 1 ? StringUtils::FormatNumber(amount) + " " + name : name;
        };
        if (const Ptr<SceneObject> label = line->Find("label"))
            if (const Ptr<Text> text = label->GetComponentInChildren<Text>()) ComposedText::Show(*text, caption);
        const Ptr<SceneObject> slot = line->Find("thumb");
        const Ptr<SceneObject> thumbnail = settings && slot ? settings->GetTemplate(reward->type()) : nullptr;
        // Without settings, a slot or a template for this type, the row keeps its label and goes
        // without a picture.
        if (!thumbnail) continue;
        const Ptr<SceneObject> made = thumbnail->Instantiate(slot.get());
        if (const Ptr<IRewardThumbnail> view = made->GetComponent<IRewardThumbnail>()) view->Initialize(*reward);
        // The line's label tells the amount; at this size the thumbnail's own would only say it again, unreadably.
        if (const Ptr<SceneObject> amount = made->Find("amount")) amount->SetActive(false);
    }
}

// The rewards of each level

void PopupInfoRewardsBoss::OnCreate() {
    m_popup = GetComponent<PopupController>();
    // Empties the containers at creation, before Initialize puts the real rows in them.
    for (const Ref<Transform>& container : m_rewardsContainers) {
        if (const Ptr<Transform> live = container)
            for (SceneObject* child : std::vector(live->object().children())) child->DestroyNow();
    }
}

void PopupInfoRewardsBoss::OnStart() {
    const Ptr<SceneObject> content = object().FindDescendant("Content");
    if (!content) return;
    if (const Ptr<SceneObject> ornament = content->FindDescendant("Ornament")) ornament->SetActive(false);
    if (const Ptr<SceneObject> tips = Resources::LoadTemplate(SKIN_TIPS_PATH)) tips->Instantiate(content.get());
}

void PopupInfoRewardsBoss::Initialize(std::string_view bossSku) {
    // Containers count from 0 and levels from 1, so container 0 shows level 1.
    for (int k = 0; k < 3; ++k)
        FillRewardRows(m_rewardsContainers[static_cast<size_t>(k)].get(), bossSku, k + 1, m_rewardsSettings.get());
    const BossCampaign& campaign = Campaign();
    const Shared<BossSettings> entry = campaign.GetBossSettings(bossSku);
    // A portal open for this very boss means that it is being fought again, so an earlier full
    // victory no longer ticks every level.
    const bool ownPortalOpen =
        campaign.GetPortalState() == BossPortalState::OPEN && campaign.currentBossSku() == bossSku;
    const bool allBeaten = entry && entry->bossDefeatedAtMaxLevel && !ownPortalOpen;
    const int level = campaign.GetBossLevel(bossSku);
    // A level is ticked once the boss has moved past it: at level 2 the first tick shows and the
    // other two don't. The third has no higher level to prove it, so it rests on allBeaten alone.
    SetActive(m_ticks[0], allBeaten || level > 1);
    SetActive(m_ticks[1], allBeaten || level > 2);
    SetActive(m_ticks[2], allBeaten);
}

void PopupInfoRewardsBoss::OnCloseButton() {
    if (m_popup) m_popup->Dismiss();
}

// The results of a run without victory

int PopupResultsBoss::StarsFor(float percent) {
    // Tested from the top down, so the first match is the highest: 12 percent fails 16, passes 11
    // and gives two stars. The limits themselves count as reached.
    if (percent >= 16.f) return 3;
    if (percent >= 11.f) return 2;
    return percent >= 5.f ? 1 : 0;
}

void PopupResultsBoss::OnStart() {
    m_popup = GetComponent<PopupController>();
    const BossCampaign& campaign = Campaign();
    // Falls back to the last boss when the campaign has no current one, so that the results still
    // have something to show.
    m_bossSku = campaign.currentBossSku().empty() ? campaign.lastBossSku : campaign.currentBossSku();
    m_level = campaign.GetBossLevel(m_bossSku);
    // Without a definition for this level nothing is drawn, and the timer isn't started either.
    if (!BossCampaign::GetLevelDef(m_bossSku, m_level)) return;
    Refresh();
    StartRoutine(RefreshPortalTime());
}

void PopupResultsBoss::Refresh() {
    const Definition boss = BossDef(m_bossSku);
    const Definition levelDef = BossCampaign::GetLevelDef(m_bossSku, m_level);
    if (!levelDef) return;
    const float hp = levelDef->GetAsFloat("HP", 1.f);
    const float left = Campaign().GetBossHP(m_bossSku);
    if (boss) SetLocalized(m_bossName, boss->Get("tidName"));
    ShowAvatar(m_bossAvatar, boss, false);
    ShowAvatar(m_bossAvatarSmall, boss, true);

    // Measures the damage of this run, whereas the bar and the health text below show what the
    // boss has left over all. With 1000 health, 120 dealt in this run and 600 left, the popup
    // shows 12%, two stars, a bar at 0.4 and "600 / 1000".
    const float percent = hp > 0.f ? RewardManager::bossDamageAmount() / hp * 100.f : 0.f;
    m_stars = StarsFor(percent);
    // Two stars fill from 11 %, as the second alone; the first and the third count at 5 % and 16 %.
    const std::array<bool, 3> earned{percent >= 5.f, percent >= 11.f, percent >= 16.f};
    for (size_t k = 0; k < 3; ++k) {
        // The empty stars stay on in all cases; an earned one is shown in addition to its empty
        // one.
        SetActive(m_starsEmpty[k], true);
        SetActive(m_stars3[k], earned[k]);
    }
    // Cut to a whole number, so 15.9 reads as 15% and agrees with the two stars given for it.
    SetText(m_damage, StringUtils::FormatNumber(static_cast<int64_t>(percent)) + "%");
    SetText(m_coins, StringUtils::FormatNumber(RewardManager::coins()));
    SetLocalized(m_bossLevelLabel, "TID_BOSS_RESULTS_LEVEL", {std::to_string(m_level)});
    if (const Ptr<Slider> bar = m_progressBar) bar->setValue(hp > 0.f ? 1.f - left / hp : 0.f);
    SetText(m_bossHP, CutNumber(left) + " / " + CutNumber(hp));
    ShowPortalTime();
    if (const Ptr<BossController> controller = Scenes::FindComponent<BossController>()) {
        // The phase's enum number is held within 1 to 3, the range of the text: a 0 is shown as
        // phase 1 and a 4 as phase 3.
        const int phase = std::clamp(static_cast<int>(controller->GetCurrentPhase()), 1, 3);
        SetLocalized(m_phaseName, "TID_BOSS_PHASE", {std::to_string(phase)});
    } else if (const Ptr<Text> phase = m_phaseName) {
        // With no boss in the scene there is no phase to name, so the label is hidden.
        phase->object().SetActive(false);
    }
}

void PopupResultsBoss::ShowPortalTime() {
    const double seconds = Campaign().GetPortalRemainingSecs();
    // Formats the size of the time and puts the sign in front by hand, so an overdue portal shows
    // a minus and a readable time.
    const std::string time = TimeUtils::FormatTime(std::abs(seconds), TimeUtils::EFormat::ABBREVIATIONS, 4);
    SetText(m_portalTimeLeft, seconds < 0 ? "-" + time : time);
}

Routine PopupResultsBoss::RefreshPortalTime() {
    while (true) {
        // Waits before it draws, because Refresh has already shown the time once.
        co_await RealSeconds(REFRESH_FREQUENCY);
        ShowPortalTime();
    }
}

void PopupResultsBoss::OnBackToMenuButton() {
    if (const Ptr<GameSceneController> run = InstanceManager::gameSceneController()) run->GoToMenu();
    if (m_popup) m_popup->Dismiss();
}

// The boss beaten

void PopupBossDefeated::OnStart() {
    m_popup = GetComponent<PopupController>();
    for (const Ref<Transform>& container : m_rewardsContainers) {
        if (const Ptr<Transform> live = container)
            for (SceneObject* child : std::vector(live->object().children())) child->DestroyNow();
    }
    // Has to be set before Refresh, which chooses what to draw by it.
    m_state = State::REWARDS_NOT_CLAIMED;
    // Both values come from the campaign's record of the last boss fought, not from its current
    // one.
    m_bossSku = Campaign().lastBossSku;
    m_level = Campaign().lastBossLevel;
    Refresh();
}

void PopupBossDefeated::Refresh() {
    const Definition boss = BossDef(m_bossSku);
    if (boss) SetLocalized(m_bossName, boss->Get("tidName"));
    ShowAvatar(m_bossAvatar, boss, false);
    // Before the claim all three spotlights and tooltips are hidden, whatever the level, and the
    // early return keeps the rewards from being built yet.
    if (m_state == State::REWARDS_NOT_CLAIMED) {
        for (size_t k = 0; k < 3; ++k) {
            if (const Ptr<ShowHideAnimator> light = m_spotLights[k]) light->Hide(false);
            if (const Ptr<ShowHideAnimator> tooltip = m_rewardsTooltips[k]) tooltip->Hide(false);
        }
        if (const Ptr<ShowHideAnimator> back = m_textBackToMenu) back->Hide(false);
        SetActive(m_buttonGlow, true);
        SetLocalized(m_buttonLabel, "TID_BOSS_REWARD_CLAIM");
        return;
    }
    // The level picks the container, so level 2 uses index 1. A level outside 1 to 3 would reach
    // past the arrays: no rewards are shown then, but the button still changes and the player can
    // leave.
    if (m_level >= 1 && m_level <= 3) {
        const auto k = static_cast<size_t>(m_level - 1);
        if (const Ptr<ShowHideAnimator> light = m_spotLights[k]) light->Show();
        FillRewardRows(m_rewardsContainers[k].get(), m_bossSku, m_level, m_rewardsSettings.get());
        if (const Ptr<ShowHideAnimator> tooltip = m_rewardsTooltips[k]) tooltip->Show();
    }
    if (const Ptr<ShowHideAnimator> back = m_textBackToMenu) back->Show();
    SetActive(m_buttonGlow, false);
    SetLocalized(m_buttonLabel, "TID_GEN_BACK");
}

void PopupBossDefeated::OnMainButton() {
    if (m_state == State::REWARDS_NOT_CLAIMED) {
        // Changed before Refresh, which now takes its second path and reveals the rewards. The
        // return keeps this same press from closing the popup as well.
        m_state = State::REWARDS_CLAIMED;
        Refresh();
        return;
    }
    object().SetActive(false);
    if (const Ptr<GameSceneController> run = InstanceManager::gameSceneController()) run->GoToMenu();
}

}  // namespace game
