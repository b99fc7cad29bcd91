/*
 * Runs two lessons of the boss fight, each behind its own flag read from the user's profile when
 * the component is created. While a lesson's flag is set, the component listens for one boss event
 * and answers it with a tutorial broadcast: a repeating reminder for the tentacles, a message
 * after a fireball rain for the lava rock. Completing a lesson stores the step, removes the
 * listener and clears the flag, which turns further calls into no-ops.
 */
#include "game/bosses/boss/BossViziruTutorial.h"

#include "engine/reflect/Describe.h"
#include "game/bosses/BossViziruConfig.h"
#include "game/bosses/boss/BossViziru.h"
#include "game/core/events/BossEvents.h"
#include "game/core/events/Messenger.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

namespace {

// The key under which the repeating call is scheduled; CallAfter and CancelCall must use the same
// one.
constexpr std::string_view REMINDER_CALL = "ShowMessageDamageTentacles";

Ptr<UserProfile> User() {
    return UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
}

}  // namespace

DESCRIBE(BossViziruTutorial)

void BossViziruTutorial::OnCreate() {
    m_boss = GetComponent<BossViziru>();
    const Ptr<UserProfile> user = User();
    // With no current user the flag stays false, so no listener is added and the lesson is not
    // taught.
    m_needTutorialFireRush = user && !user->IsTutorialStepCompleted(TutorialStep::BOSS_VIZIRU_GET_DAMAGE);
    if (m_needTutorialFireRush)
        Messenger::AddListener<MessengerEvents::BOSS_PHASE_EXIT>({this, &BossViziruTutorial::OnBossPhaseExit});
    m_needTutorialLavaRock = user && !user->IsTutorialStepCompleted(TutorialStep::BOSS_VIZIRU_HIT_LAVA_ROCK);
    if (m_needTutorialLavaRock)
        Messenger::AddListener<MessengerEvents::BOSS_EXIT_FIREBALL_RAIN>(
            {this, &BossViziruTutorial::OnBossExitFireballRain});
}

void BossViziruTutorial::OnDestroy() {
    // A lesson completed earlier has cleared its flag and removed its listener already, so only
    // what is still registered is undone here.
    if (m_needTutorialFireRush) {
        CancelCall(REMINDER_CALL);
        Messenger::RemoveListener<MessengerEvents::BOSS_PHASE_EXIT>({this, &BossViziruTutorial::OnBossPhaseExit});
    }
    if (m_needTutorialLavaRock)
        Messenger::RemoveListener<MessengerEvents::BOSS_EXIT_FIREBALL_RAIN>(
            {this, &BossViziruTutorial::OnBossExitFireballRain});
}

void BossViziruTutorial::OnBossPhaseExit(BossPhaseId phaseId) {
    if (phaseId != BossPhaseId::PHASE_INIT || !m_needTutorialFireRush) return;
    const std::shared_ptr<BossViziruConfig> config = m_boss ? m_boss->config() : nullptr;
    const float start = config ? config->m_fireRushTentaclesMsgStartTime : 30.f;
    const float repeat = config ? config->m_fireRushTentaclesMsgRepeatRate : 45.f;
    // With the fallback values the first reminder comes at 30, the next at 75 and then 120.
    CallAfter(REMINDER_CALL, start, {this, &BossViziruTutorial::ShowMessageDamageTentacles}, repeat);
}

void BossViziruTutorial::ShowMessageDamageTentacles() {
    Messenger::Broadcast<MessengerEvents::BOSS_TUTORIAL_FIRERUSH_DAMAGE>();
}

void BossViziruTutorial::SetTutorialDamageTentaclesCompleted() {
    if (!m_needTutorialFireRush) return;
    CancelCall(REMINDER_CALL);
    if (const Ptr<UserProfile> user = User())
        user->SetTutorialStepCompleted(TutorialStep::BOSS_VIZIRU_GET_DAMAGE, true);
    Messenger::RemoveListener<MessengerEvents::BOSS_PHASE_EXIT>({this, &BossViziruTutorial::OnBossPhaseExit});
    m_needTutorialFireRush = false;
}

void BossViziruTutorial::OnBossExitFireballRain() {
    if (m_needTutorialLavaRock) Messenger::Broadcast<MessengerEvents::BOSS_TUTORIAL_BOOST_LAVA_ROCK>();
}

void BossViziruTutorial::SetTutorialLavaRockCompleted() {
    if (!m_needTutorialLavaRock) return;
    if (const Ptr<UserProfile> user = User())
        user->SetTutorialStepCompleted(TutorialStep::BOSS_VIZIRU_HIT_LAVA_ROCK, true);
    Messenger::RemoveListener<MessengerEvents::BOSS_EXIT_FIREBALL_RAIN>(
        {this, &BossViziruTutorial::OnBossExitFireballRain});
    m_needTutorialLavaRock = false;
}

}  // namespace game
