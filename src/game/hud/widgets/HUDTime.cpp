/*
 * Drives two independent displays: the run's clock, and the words of the start countdown, which
 * are kept clear of the HUD's panels. The clock takes its direction from the scene mode at
 * creation, or in a bonus level from the configuration once definitions are loaded, and then
 * derives its text from the run's elapsed seconds. A bonus level holds those seconds at zero until
 * it starts, and a countdown that runs out there broadcasts the level's end. The start countdown
 * is paced by its animation: a new number is taken once OnAnimationFinished has closed the one
 * before, while the fitting to the panels goes on every frame.
 */
#include "game/hud/widgets/HUDTime.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Log.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/ActiveTournament.h"
#include "game/app/run/GameSceneController.h"
#include "game/bosses/bonus/BonusController.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/hud/root/WorldFeedback.h"

namespace game {

DESCRIBE(HUDTime, m_valueTxt, StopTimer)
DESCRIBE(HUDCountdown, m_keepClear, m_margin, m_smallest, OnAnimationFinished)

// The clock.

std::string HUDTime::FormatSeconds(int64_t seconds) {
    // The sign is set aside before formatting, so -5 reads as 5 with a minus in front. A
    // tournament clock gets there because UpdateTime does not stop it at zero.
    const std::string time = TimeUtils::FormatTime(static_cast<double>(std::abs(seconds)), TimeUtils::EFormat::DIGITS,
                                                   2, TimeUtils::EPrecision::MINUTES);
    return seconds < 0 ? "-" + time : time;
}

void HUDTime::OnCreate() {
    if (!m_valueTxt) m_valueTxt = object().GetComponentInChildren<Text>(true);
    if (m_valueTxt) m_valueTxt->setText("0");
    m_lastSecondsPrinted = -1;
    m_anim = GetComponent<Animator>();
    switch (SceneController::mode()) {
        case SceneMode::TOURNAMENT:
            if (const Ptr<const GVTournamentDefinition> tournament = ActiveTournament()) {
                using Mode = GVTournamentDefinition::TournamentGoal::TournamentMode;
                if (tournament->m_goal.m_mode == Mode::TIME_LIMIT) {
                    m_countdown = true;
                    m_timelimit = tournament->m_goal.m_seconds;
                }
            }
            break;
        case SceneMode::BONUS:
            // These are subscribed in bonus levels alone, so in other modes a knock-out does not
            // stop this clock.
            Messenger::AddListener<MessengerEvents::BONUS_LEVEL_START>({this, &HUDTime::OnBonusLevelStart});
            Messenger::AddListener<MessengerEvents::DEFINITIONS_LOADED>({this, &HUDTime::OnDefinitionsLoaded});
            Messenger::AddListener<MessengerEvents::BONUS_ADD_TIME>({this, &HUDTime::OnBonusAddTime});
            Messenger::AddListener<MessengerEvents::BONUS_LEVEL_END>({this, &HUDTime::OnBonusLevelEnd});
            Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, &HUDTime::OnKnockOut});
            break;
        default: break;
    }
}

void HUDTime::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BONUS_LEVEL_START>({this, &HUDTime::OnBonusLevelStart});
    Messenger::RemoveListener<MessengerEvents::DEFINITIONS_LOADED>({this, &HUDTime::OnDefinitionsLoaded});
    Messenger::RemoveListener<MessengerEvents::BONUS_ADD_TIME>({this, &HUDTime::OnBonusAddTime});
    Messenger::RemoveListener<MessengerEvents::BONUS_LEVEL_END>({this, &HUDTime::OnBonusLevelEnd});
    Messenger::RemoveListener<MessengerEvents::PLAYER_KO>({this, &HUDTime::OnKnockOut});
}

bool HUDTime::IsBonusRace() const {
    return m_config && m_config->GetChallengeType() == BonusConfig::ChallengeType::Race;
}

void HUDTime::OnDefinitionsLoaded() {
    const Ptr<BonusController> controller = BonusController::Find();
    // A borrowed pointer into the controller's configuration, which must stay alive as long as
    // this clock reads it.
    m_config = controller ? &controller->GetConfig() : nullptr;
    if (!m_config) return;
    m_countdown = !IsBonusRace();
    m_timelimit = m_countdown ? m_config->m_countdown : 0;
    UpdateTime();
}

void HUDTime::OnBonusAddTime(int seconds) {
    // The limit moves, not the elapsed time: with a limit of 60 and 52 s gone, 10 more seconds
    // turn 8 left into 18.
    m_timelimit += seconds;
    if (m_anim) {
        m_anim->SetBool("countdown", false);
        m_anim->SetTrigger("beep");
    }
    AudioController::Play("Countdown");
    // Forgetting the printed second makes UpdateTime run its cues again, so the countdown
    // animation just switched off comes back on if 9 s or fewer are still left.
    m_lastSecondsPrinted = -1;
    UpdateTime();
}

void HUDTime::StopTimer() {
    setEnabled(false);
    if (!m_anim) return;
    m_anim->SetBool("countdown", false);
    // A beep that was set but not yet played is dropped, so it cannot start after the clock has
    // stopped.
    m_anim->ResetTrigger("beep");
}

void HUDTime::UpdateTime() {
    const Ptr<GameSceneControllerBase> run = InstanceManager::gameSceneControllerBase();
    const bool bonus = SceneController::mode() == SceneMode::BONUS;
    if (bonus && !m_bonusLevelStarted) {
        if (!m_config) return;
        if (m_valueTxt) m_valueTxt->setText(IsBonusRace() ? "0.000" : FormatSeconds(m_timelimit));
        // Marks the starting value as printed, so the first frame after the start neither rewrites
        // it nor sounds its cue: a bonus limit of 60 gives no beep at 60.
        m_lastSecondsPrinted = m_timelimit;
        // The clock of the run starts with the level's own start.
        if (run) run->setElapsedSeconds(0.f);
        return;
    }
    const float exact = run ? run->elapsedSeconds() : 0.f;
    // Cutting off the fraction rounds a countdown up: with a limit of 60 and 50.7 s gone it shows
    // 10, and it reaches 0 when the full 60 s have passed.
    const auto elapsed = static_cast<int64_t>(exact);
    int64_t seconds = m_countdown ? m_timelimit - elapsed : elapsed;
    if (bonus && IsBonusRace()) {
        // 12.0625 s gives 62 and reads "12.062". The race leaves before the whole-second check
        // below, since its text changes within a second, and so has no cues or timeout.
        const auto milliseconds = static_cast<int>((exact - static_cast<float>(elapsed)) * 1000.f);
        if (m_valueTxt) m_valueTxt->setText(fmt::format("{}.{:03}", seconds, std::clamp(milliseconds, 0, 999)));
        return;
    }
    // What follows runs once per change of the whole second; without this the sounds would start
    // again each frame.
    if (seconds == m_lastSecondsPrinted) return;
    if (m_countdown) {
        if (seconds == 60 || seconds == 30) {
            if (m_anim) m_anim->SetTrigger("beep");
            AudioController::Play("Countdown");
        } else if (seconds <= 9) {
            if (m_anim) m_anim->SetBool("countdown", seconds > 0);
            if (seconds > 0) {
                AudioController::Play("Countdown");
            } else if (bonus) {
                seconds = 0;
            } else {
                AudioController::Play("gv_dragon_revive");
            }
        }
    }
    if (m_valueTxt) m_valueTxt->setText(FormatSeconds(seconds));
    m_lastSecondsPrinted = seconds;
    if (bonus && m_config && seconds < 1) {
        // Switched off before the broadcast, so no later frame announces the timeout again. The
        // broadcast also comes back to OnBonusLevelEnd, whose StopTimer clears the animation.
        setEnabled(false);
        Messenger::Broadcast<MessengerEvents::BONUS_LEVEL_END>(false, "timeout");
    }
}

// The start countdown.

void HUDCountdown::OnStart() {
    m_text = GetComponent<Text>();
    // The size here and the sibling index below must be read before KeepClear first runs, as it
    // changes both.
    if (m_text) m_fontSize = m_text->fontSize();
    m_ownIndex = object().siblingIndex();
    m_anim = GetComponent<Animator>();
    m_scene = InstanceManager::gameSceneController();
    if (!m_text || !m_anim) Log::Error("Required component!");
    if (!m_scene) Log::Error("Game scene controller could not be found!");
    if (m_text) m_text->setEnabled(false);
    m_animFinished = true;
}

void HUDCountdown::KeepClear() {
    const Ptr<RectTransform> rect = RectTransform::Of(object());
    const Ptr<RectTransform> parent = rect ? RectTransform::Of(rect->parent().get()) : nullptr;
    if (!m_text || !rect || !parent || m_fontSize <= 0.f || m_text->fontSize() <= 0.f) return;
    // The words at their own size, as big as the animation makes them now; they swell in from much bigger.
    const float scale = rect->transform().localScale().x;
    // The width is measured at the present font size and brought back to the words' own, so an
    // earlier shrink does not feed into the next. A width of 300 at size 60, with an own size of
    // 120 and scale 1, gives a half width of 300.
    const float half = 0.5f * m_text->preferredWidth() * m_fontSize / m_text->fontSize() * scale;
    const float rows = 0.55f * m_fontSize * scale;
    const Vec2 middle = rect->RectIn(parent->transform()).center();
    // The room beside them in their rows, and over or under them where a panel, as a message, spans their middle.
    float room = half;
    float tall = rows;
    for (const Rect& panel : DrawnPanelParts(m_keepClear, *parent)) {
        if (panel.yMax() <= middle.y - rows || panel.y >= middle.y + rows) continue;
        // The sides are tested first, so a panel wholly beside the middle limits the width and not
        // the height.
        if (panel.xMax() <= middle.x) {
            room = std::min(room, middle.x - panel.xMax() - m_margin);
        } else if (panel.x >= middle.x) {
            room = std::min(room, panel.x - middle.x - m_margin);
        } else if (panel.y >= middle.y) {
            tall = std::min(tall, panel.y - middle.y - m_margin);
        } else if (panel.yMax() <= middle.y) {
            tall = std::min(tall, middle.y - panel.yMax() - m_margin);
        } else {
            room = 0.f;  // over their very middle: no size keeps clear of it
        }
    }
    // With a half width of 300 and a margin of 48, a panel starting 228 right of the middle leaves
    // 180, so the fit is 0.6 and size 120 becomes 72. One starting at 108 leaves 60, a fit of 0.2:
    // below a smallest share of 0.3, so the words stay at 36 and go under the panels. Room can be
    // negative, hence the clamp.
    const float fit = half > 0.f && rows > 0.f ? std::clamp(std::min(room / half, tall / rows), 0.f, 1.f) : 1.f;
    const float smallest = std::clamp(m_smallest, 0.f, 1.f);
    DrawUnder(fit < smallest);
    const float size = m_fontSize * std::max(fit, smallest);
    // Changes of half a unit or less are passed over, so slight movement does not set the font
    // anew each frame.
    if (std::abs(size - m_text->fontSize()) > 0.5f) m_text->setFontSize(size);
}

void HUDCountdown::DrawUnder(bool under) {
    if (under == m_drawnUnder || m_ownIndex < 0) return;
    m_drawnUnder = under;
    int first = m_ownIndex;
    if (under) {
        for (const Ref<SceneObject>& panel : m_keepClear) {
            // Sibling indexes compare only under one parent, so panels elsewhere are passed over.
            // From index 7, with panels at 3 and 5, the words move to 3 and come before both.
            const Ptr<SceneObject> shown = panel;
            if (shown && shown->parent() == object().parent()) first = std::min(first, shown->siblingIndex());
        }
    }
    object().setSiblingIndex(first);
}

float HUDCountdown::fontSize() const {
    return m_text ? m_text->fontSize() : 0.f;
}

void HUDCountdown::OnAfterFrame() {
    KeepClear();
    if (!m_animFinished || !m_scene || !m_text) return;
    // Rounded up, so 2.4 s left shows 3. As m_lastValue starts at 0, a countdown that has not
    // begun shows no "GO!".
    const auto n = static_cast<int>(std::ceil(m_scene->countdown()));
    if (n == m_lastValue) return;
    m_text->setText(n == 0 ? "GO!" : StringUtils::FormatNumber(n));
    if (m_anim) m_anim->SetTrigger("start");
    // Holds further numbers back until the animation ends. If the countdown moves on by more than
    // one meanwhile, the current number is taken and those between are skipped.
    m_animFinished = false;
    m_lastValue = n;
}

void HUDCountdown::OnAnimationFinished() {
    m_animFinished = true;
    if (m_lastValue == 0) object().SetActive(false);
}

}  // namespace game
