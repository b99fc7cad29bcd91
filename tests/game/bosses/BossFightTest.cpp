/*
 * Plays the boss fight and the portal screens in the engine, built from small templates or the
 * game's own, and checks how the parts drive one another. A fight starts with Spawn, goes on with
 * the wake-up callback and then DelayShowTentacles, called by hand in that order; before the last
 * of these a rock cannot hurt the boss. A blow, direct or through a burnt tentacle, lowers the
 * boss's health, which the campaign records and which may bring on the next phase, an attack or
 * the victory. The screens read that same campaign, so their tests set it up first and then show
 * or refresh them. Attack and tentacle configs are edited in place after the boss exists, to
 * shorten waits and to give round numbers.
 */
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "game/bosses/BossCampaign.h"
#include "game/bosses/BossViziruConfig.h"
#include "game/bosses/boss/BossAttackConfigs.h"
#include "game/bosses/boss/BossLavaRock.h"
#include "game/bosses/boss/BossLifeBar.h"
#include "game/bosses/boss/BossPopups.h"
#include "game/bosses/boss/BossPortal.h"
#include "game/bosses/boss/BossStateFireballRain.h"
#include "game/bosses/boss/BossStateLaserBall.h"
#include "game/bosses/boss/BossViziru.h"
#include "game/bosses/boss/BossViziruAnimator.h"
#include "game/bosses/boss/BossViziruTentacle.h"
#include "game/bosses/boss/MachineBossViziruTentacle.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/BossEvents.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/dragon/DragonFixture.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/fx/UIColorFX.h"
#include "game/ui/fx/UIGradient.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/world/weapons/MeleeWeapon.h"

namespace game {
namespace {

constexpr std::string_view BOSS = "boss_viziru";

/// The boss of the boss level, with its phases and attacks, and its tentacles, without their models: the moments that
/// its clips would report are called by hand. The campaign has its portal open at level 1, where the boss has 1000 HP
/// and its phases begin at 66 % and 30 %.
class BossFightTest : public DragonFixture {
protected:
    BossFightTest() {
        // Opening the portal gives the campaign a current boss with an entry, which some tests
        // write to directly through currentBoss() or GetBossSettings().
        campaign().OpenPortal(BOSS);
        Spawn();
    }

    static BossCampaign& campaign() { return *user().bossCampaign(); }

    // The five phases, both attack states and the boss sit on one object. The boss comes back not
    // yet spawned, at whatever health the campaign holds once Spawn is called. Tests that need a
    // second one remove the first beforehand.
    BossViziru& MakeBoss() {
        SceneObject& boss = *MakeTemplate(
                                 "{'components': {'BossViziruAnimator': {}, 'BossViziruTutorial': {}, "
                                 "'BossViziruPhase0': {'phaseId': 'PHASE_INIT'}, 'BossViziruPhase1': {'phaseId': "
                                 "'PHASE_1'}, 'BossViziruPhase2': {'phaseId': 'PHASE_2'}, 'BossViziruPhase3': "
                                 "{'phaseId': 'PHASE_3'}, 'BossViziruPhase4': {'phaseId': 'PHASE_BOSS_DEAD'}, "
                                 "'BossStateFireballRain': {}, 'BossStateLaserBall': {}, 'BossViziru': {}}}")
                                 .Instantiate({0.f, 20.f, 0.f}, Quat::identity);
        RunFrames();
        return *boss.GetComponent<BossViziru>();
    }

    /// A tentacle far from the dragon, with one weapon.
    BossViziruTentacle& MakeTentacle() {
        // Placed at the boss's height but 30 to the side. The weapon's damage of 1 is a stand-by:
        // the values of the boss's tentacle config replace it when a strike begins.
        SceneObject& tentacle = *MakeTemplate(
                                     "{'components': {'BossViziruTentacle': {}, 'BossStateAttack': {}, "
                                     "'MachineBossViziruTentacle': {}, 'ViewControlBossViziruTentacle': {}}, "
                                     "'children': {'weapon': {'components': {'SphereCollider': {'radius': 0.5, "
                                     "'trigger': true}, 'MeleeWeapon': {'damage': 1}}}}}")
                                     .Instantiate({-30.f, 20.f, 0.f}, Quat::identity);
        RunFrames();
        // Spawned here, but not yet tied to a boss. That happens when its body is updated while a
        // boss exists, which is why tests call CustomUpdate after MakeBoss and before Wake.
        tentacle.GetComponent<MachineBossViziruTentacle>()->Spawn(nullptr);
        return *tentacle.GetComponent<BossViziruTentacle>();
    }

    /// Spawned, and woken as its clip would report; its tentacles risen.
    static void Wake(BossViziru& boss, std::span<BossViziruTentacle* const> tentacles = {}) {
        // The order counts: waking chooses the phase and starts the battle, and showing the
        // tentacles makes the boss open to damage by rocks. A tentacle not passed in here stays
        // unrisen, and fire on it does nothing.
        boss.Spawn(nullptr);
        boss.OnBossWakeupFinished();
        boss.DelayShowTentacles();
        for (BossViziruTentacle* tentacle : tentacles) tentacle->OnTentacleVisible();
    }
    /// The portal's screen with its health bar, and the crocodile owned and chosen: the smallest dragon may not fight
    /// the boss.
    SceneObject& PortalWithTheCrocodile() {
        // Only the pills' container and the life bar are wired; the screen has to do without its
        // other parts.
        SceneObject& screen =
            *MakeTemplate(
                 "{'rect': {}, 'components': {'BossPortalScreenController': {'pillsContainer': 'pills', "
                 "'dragonLifeBar': 'bar'}}, 'children': {'pills': {'rect': {}}, 'bar': {'rect': {}, "
                 "'components': {'Slider': {}}}}}")
                 .Instantiate();
        RunFrames();
        // The dragon must be owned and equipped before the caller runs OnBeforeShow, which takes
        // the equipped dragon as the selected one.
        DragonManager::GetDragonData("dragon_crocodile")->Acquire(false);
        campaign().equippedDragonSku = "dragon_crocodile";
        return screen;
    }
};

TEST_F(BossFightTest, ItWakesIntoThePhaseThatItsHealthCallsFor) {
    // With 1000 HP, 66 % is 660 and 30 % is 300. The last two cases sit exactly on those limits,
    // so a limit belongs to the phase that begins there.
    const std::vector<std::pair<float, BossPhaseId>> cases = {
        {700.f, BossPhaseId::PHASE_1}, {660.f, BossPhaseId::PHASE_2}, {300.f, BossPhaseId::PHASE_3}};
    for (const auto& [health, phase] : cases) {
        // Must come before Spawn, since the boss takes up the health that the campaign holds.
        campaign().SetBossHealth(BOSS, health);
        BossViziru& boss = MakeBoss();
        boss.Spawn(nullptr);
        // Until its wake-up is reported the boss is in the opening phase, whatever its health.
        EXPECT_EQ(boss.GetCurrentPhase(), BossPhaseId::PHASE_INIT);
        EXPECT_FALSE(boss.IsDamageableByRock()) << "asleep";
        boss.OnBossWakeupFinished();
        EXPECT_EQ(boss.GetCurrentPhase(), phase) << health;
        EXPECT_TRUE(boss.IsBattleStarted());
        EXPECT_FALSE(boss.IsDamageableByRock()) << "until its tentacles have risen";
        boss.DelayShowTentacles();
        EXPECT_TRUE(boss.IsDamageableByRock());
        // Where each later phase begins, in hundredths of its health.
        EXPECT_EQ(
            std::tuple(boss.GetPercentagePhase(BossPhaseId::PHASE_1), boss.GetPercentagePhase(BossPhaseId::PHASE_2),
                       boss.GetPercentagePhase(BossPhaseId::PHASE_3)),
            std::tuple(0.f, 66.f, 30.f));
        // Removed at once, so that the next case has a single boss in the scene.
        boss.object().DestroyNow();
    }
}

TEST_F(BossFightTest, ABossThatTheRulesLackFightsWithItsOwnHealthAndAtLeastOne) {
    // Pairs of configured health and expected maximum. The maximum is raised to 1, which keeps
    // shares of health from dividing by 0, while the current health keeps the configured 0 or 0.5.
    for (const auto& [health, most] : {std::pair{0.f, 1.f}, {0.5f, 1.f}, {300.f, 300.f}}) {
        // The sku is unknown to the rules, so the template's own config decides. Doubled braces
        // are fmt's escapes for single ones; the lone pair takes the health.
        SceneObject& made =
            *MakeTemplate(
                 fmt::format("{{'components': {{'BossViziruPhase0': {{'phaseId': 'PHASE_INIT'}}, 'BossViziruPhase1': "
                             "{{'phaseId': 'PHASE_1'}}, 'BossViziru': {{'config': {{'sku': 'boss_nobody', "
                             "'health': {}}}}}}}}}",
                             health))
                 .Instantiate({0.f, 20.f, 0.f}, Quat::identity);
        RunFrames();
        BossViziru& boss = *made.GetComponent<BossViziru>();
        boss.Spawn(nullptr);
        EXPECT_EQ(boss.GetMaxHealth(), most) << health;
        EXPECT_EQ(boss.GetHealth(), health);
        // Awake, with no attack of a past run close to coming: the campaign keeps nothing of it.
        if (health > 1.f) {
            // Only the case with 300 HP gets here.
            boss.OnBossWakeupFinished();
            EXPECT_EQ(std::pair(boss.fireballRainCounter(), boss.projectilesCounter()), std::pair(0, 0));
        }
        made.DestroyNow();
    }
}

TEST_F(BossFightTest, InItsLastPhaseItsIdleIsAlwaysTheHurtOne) {
    // Health, the idle asked for and the value expected in the animator. At 700 the request passes
    // through as 0 or 1; at 300 the boss is in its last living phase and both requests give 2.
    const std::vector<std::tuple<float, BossViziruAnimator::IdleState, float>> cases = {
        {700.f, BossViziruAnimator::IdleState::Idle, 0.f},
        {700.f, BossViziruAnimator::IdleState::Angry, 1.f},
        {300.f, BossViziruAnimator::IdleState::Idle, 2.f},
        {300.f, BossViziruAnimator::IdleState::Angry, 2.f}};
    for (const auto& [health, asked, shown] : cases) {
        campaign().SetBossHealth(BOSS, health);
        // Unlike MakeBoss, this one has a child with an Animator, whose float parameter "idle"
        // lets the choice be read back.
        SceneObject& boss =
            *MakeTemplate(
                 "{'components': {'BossViziruAnimator': {}, 'BossViziruPhase0': {'phaseId': 'PHASE_INIT'}, "
                 "'BossViziruPhase1': {'phaseId': 'PHASE_1'}, 'BossViziruPhase2': {'phaseId': 'PHASE_2'}, "
                 "'BossViziruPhase3': {'phaseId': 'PHASE_3'}, 'BossViziruPhase4': {'phaseId': "
                 "'PHASE_BOSS_DEAD'}, 'BossViziru': {}}, 'children': {'view': {'components': {'Animator': "
                 "{'controller': {'parameters': {'idle': 'float'}, 'states': {'Idle': null}}}}}}}")
                 .Instantiate({0.f, 20.f, 0.f}, Quat::identity);
        RunFrames();
        Wake(*boss.GetComponent<BossViziru>());
        boss.GetComponent<BossViziruAnimator>()->SetIdle(asked);
        EXPECT_EQ(boss.Find("view")->GetComponent<Animator>()->GetFloat(Animator::Hash("idle")), shown) << health;
        boss.DestroyNow();
    }
}

TEST_F(BossFightTest, ItsEyesBlinkOnTheirOwnExceptWhileAnotherLayerPlaysAnExceptedState) {
    // The base layer moves to Cast while its flag is set. The eye layer rests in Open, whose
    // behaviour fires the blink trigger, and Blink has no way out, so a blink that happened can
    // still be seen later. Both ends of the delay are 0.1, which leaves nothing to chance.
    const std::string controller =
        "{'parameters': {'blink': 'trigger', 'cast': 'bool'}, 'states': {'Idle': {'to': {'Cast': 'cast'}}, 'Cast': "
        "null}, 'layers': {'Eye Layer': {'states': {'Open': {'behaviours': {'BossBlinking': {'delay': [0.1, 0.1], "
        "'trigger': 'blink', 'blinkingExceptions': [{'layer': 0, 'animationClipPlaying': 'Cast'}]}}, 'to': {'Blink': "
        "'blink'}}, 'Blink': null}}}}";
    for (const bool casting : {false, true}) {
        Animator& animator = *MakeTemplate("{'components': {'Animator': {'controller': " + controller + "}}}")
                                  .Instantiate()
                                  ->GetComponent<Animator>();
        animator.SetBool("cast", casting);
        // Five times the blink delay: enough for a blink where one is allowed, and for the base
        // layer to reach Cast where it is asked.
        RunFor(0.5);
        ASSERT_EQ(animator.CurrentState().Is("Cast"), casting);
        EXPECT_EQ(animator.CurrentState(animator.FindLayer("Eye Layer")).Is("Eye Layer.Blink"), !casting)
            << (casting ? "casting" : "idle");
        animator.object().DestroyNow();
    }
}

TEST_F(BossFightTest, ItsDeathClipEndsTheFightOnceAndTwoSecondsLater) {
    int ends = 0;
    Messenger::AddListener<MessengerEvents::BOSS_DEATH_ANIMATION_END>([&] { ++ends; });
    BossViziruAnimationEvents& events = *MakeTemplate("{'components': {'BossViziruAnimationEvents': {}}}")
                                             .Instantiate()
                                             ->GetComponent<BossViziruAnimationEvents>();
    RunFrames();
    events.OnBossDeathAnimationEnd();
    // The clip reports its end at 0 s and again at 1.5 s, and the check after that falls at 2.5 s.
    // The message is due at 2 s; had the second report restarted the wait, it would come at 3.5 s
    // and the count would still be 0. The last 3 s would reveal a second message.
    RunFor(1.5);
    EXPECT_EQ(ends, 0);
    events.OnBossDeathAnimationEnd();
    RunFor(1.);
    EXPECT_EQ(ends, 1);
    RunFor(3.);
    EXPECT_EQ(ends, 1) << "a clip that reports its end twice ends the fight once";
}

TEST_F(BossFightTest, ThePhasesFollowOneAnotherWhateverTheBlowAndTheKillingBlowWinsForGood) {
    // Thresholds at 660 and 300 of 1000: one step at a time, the third only after the second.
    BossViziru& stepping = MakeBoss();
    Wake(stepping);
    // From 1000 HP the blows leave 700, 660, 360 and 300. The second and the fourth land exactly
    // on a threshold and bring the next phase; the third stays between the two.
    for (const auto& [blow, phase] : {std::pair{300.f, BossPhaseId::PHASE_1},
                                      {40.f, BossPhaseId::PHASE_2},
                                      {300.f, BossPhaseId::PHASE_2},
                                      {60.f, BossPhaseId::PHASE_3}}) {
        stepping.ReceiveDamage(blow);
        EXPECT_EQ(stepping.GetCurrentPhase(), phase) << "at " << stepping.GetHealth();
        stepping.DelayShowTentacles();
    }
    stepping.object().DestroyNow();

    // The campaign still holds the 300 HP left by the first boss, which would start the second one
    // in phase 3.
    campaign().SetBossHealth(BOSS, 1000.f);
    BossViziru& boss = MakeBoss();
    Wake(boss);
    // Taken as a base line, since the first boss's blows may already be counted. The later checks
    // use the difference only.
    const float runDamage = RewardManager::bossDamageAmount();
    // Leaves 250 HP, below 660 and 300 alike. A threshold counts only for the phase directly after
    // the current one, and this blow has carried the boss past the range in which phase 2 would
    // start.
    boss.ReceiveDamage(750.f);
    EXPECT_EQ(boss.GetCurrentPhase(), BossPhaseId::PHASE_1) << "past both thresholds in one blow, the first stays";
    EXPECT_EQ(campaign().GetBossHP(BOSS), 250.f);
    EXPECT_EQ(RewardManager::bossDamageAmount(), runDamage + 750.f);
    boss.ReceiveDamage(50.f);
    EXPECT_EQ(boss.GetCurrentPhase(), BossPhaseId::PHASE_1) << "the second lies behind it, the third is not its next";

    // More than the 200 HP left. Death is taken from any phase, without passing through the ones
    // between.
    boss.ReceiveDamage(400.f);
    EXPECT_EQ(boss.GetCurrentPhase(), BossPhaseId::PHASE_BOSS_DEAD);
    // 750 and 50 make 800; the 400 of the last blow are left out.
    EXPECT_EQ(RewardManager::bossDamageAmount(), runDamage + 800.f) << "the killing blow is no run damage";
    // The victory raises the level from 1 to 2, closes the portal, leaves a popup waiting and
    // stacks the rewards, all within the killing call.
    EXPECT_EQ(campaign().GetBossLevel(BOSS), 2);
    EXPECT_EQ(campaign().GetPortalState(), BossPortalState::CLOSED);
    EXPECT_TRUE(campaign().pendingVictoryPopup);
    // Counted now to catch two faults later: a blow on the dead boss paying out again, and prizes
    // missing from the save.
    const size_t prizes = user().rewardStack().size();
    EXPECT_GT(prizes, 0u);
    boss.ReceiveDamage(10.f);
    EXPECT_EQ(user().rewardStack().size(), prizes) << "a dead boss takes no more";

    ReloadSave();
    // The campaign is fetched anew through the user, because the profile has just been read back
    // from the save.
    EXPECT_EQ(user().bossCampaign()->GetBossLevel(BOSS), 2) << "the victory was saved at once";
    EXPECT_EQ(user().rewardStack().size(), prizes);
}

TEST_F(BossFightTest, ANewcomerIsToldToBurnTheTentaclesUntilABlowLandsAndToRamTheRocksAfterEveryRain) {
    int burn = 0;
    int ram = 0;
    Messenger::AddListener<MessengerEvents::BOSS_TUTORIAL_FIRERUSH_DAMAGE>([&] { ++burn; });
    Messenger::AddListener<MessengerEvents::BOSS_TUTORIAL_BOOST_LAVA_ROCK>([&] { ++ram; });
    BossViziru& boss = MakeBoss();
    Wake(boss);
    // The first hint is due at 30 s and the second 45 s later, at 75 s. The checks fall at 29, 31
    // and 76 s, close on either side of the first and just past the second.
    RunFor(29.);
    EXPECT_EQ(burn, 0) << "not in the first 30 s after it wakes";
    RunFor(2.);
    EXPECT_EQ(burn, 1);
    RunFor(45.);
    EXPECT_EQ(burn, 2) << "and again every 45 s";

    Messenger::Broadcast<MessengerEvents::BOSS_EXIT_FIREBALL_RAIN>();
    Messenger::Broadcast<MessengerEvents::BOSS_EXIT_FIREBALL_RAIN>();
    EXPECT_EQ(ram, 2) << "after every rain, until a rock is rammed";
    // Completing the lesson through the boss also marks the step in the user's profile, from which
    // the next boss learns that nothing needs teaching.
    boss.SetTutorialCompleted(BossController::TutorialType::BOOST_LAVA_ROCK);
    Messenger::Broadcast<MessengerEvents::BOSS_EXIT_FIREBALL_RAIN>();
    EXPECT_EQ(ram, 2);
    EXPECT_TRUE(user().IsTutorialStepCompleted(TutorialStep::BOSS_VIZIRU_HIT_LAVA_ROCK));

    boss.ReceiveDamage(10.f);
    EXPECT_TRUE(user().IsTutorialStepCompleted(TutorialStep::BOSS_VIZIRU_GET_DAMAGE));
    // At 76 s the next hint would be due at 120 s, and this runs on to 126 s, so a timer still
    // alive would show.
    RunFor(50.);
    EXPECT_EQ(burn, 2) << "a blow that landed ends the lesson";

    // Both lessons learnt, the next fight teaches nothing.
    boss.object().DestroyNow();
    BossViziru& next = MakeBoss();
    Wake(next);
    // Just past the 30 s after which a newcomer would get the first hint.
    RunFor(31.);
    Messenger::Broadcast<MessengerEvents::BOSS_EXIT_FIREBALL_RAIN>();
    EXPECT_EQ(burn, 2);
    EXPECT_EQ(ram, 2);
}

TEST_F(BossFightTest, OnlyThePlayersFireOnARisenTentacleHurtsAndEnoughOfItIsAnswered) {
    BossViziruTentacle& tentacle = MakeTentacle();
    BossViziru& boss = MakeBoss();
    BossViziruTentacle* tentacles[] = {&tentacle};
    // Registers the tentacle with the boss. The boss was made after the tentacle, so this could
    // not have happened earlier.
    tentacle.body()->CustomUpdate();  // as the entities are ticked
    ASSERT_EQ(boss.tentacles().size(), 1u) << "the tentacle found its boss";
    Wake(boss, tentacles);
    // With a threshold of 4 and 1 damage for each burn, four burns make one crossing. Each
    // crossing adds 1 to both attack counters; the rain is due at 2 and the projectiles at 5, so
    // the first crossing starts neither and the second starts the rain.
    boss.tentacleConfig()->counterAttackDamageThreshold = 4.f;
    // No pause after a wound, so that burns within one frame all count.
    boss.tentacleConfig()->recoverFromDamageTime = 0.f;
    boss.config()->triggerFireballRainCounter = 2;
    boss.config()->triggerHomingProjectilesCounter = 5;
    boss.dragonSettings()->damage = 1.f;
    MachineBossViziruTentacle& body = *tentacle.body();

    // Whatever fire touches it, it never burns away.
    EXPECT_FALSE(body.Burn(nullptr, EntityType::PET));
    EXPECT_EQ(boss.GetHealth(), 1000.f) << "a pet's fire";
    // An empty object: its name is all that marks it as a missile. It is passed as the player's
    // source, which shows that the source's object counts as well as its type.
    SceneObject& missile = *SceneObject::Create("PF_DragonHeliMissile");
    EXPECT_FALSE(body.Burn(&missile.transform(), EntityType::PLAYER));
    EXPECT_EQ(boss.GetHealth(), 1000.f) << "a missile of the player";
    for (int burn = 0; burn < 4; ++burn) EXPECT_FALSE(body.Burn(nullptr, EntityType::PLAYER));
    // Four burns of 1 from 1000.
    EXPECT_EQ(boss.GetHealth(), 996.f);
    EXPECT_EQ(boss.fireballRainCounter(), 1);
    EXPECT_EQ(boss.projectilesCounter(), 1);
    EXPECT_TRUE(tentacle.IsCounterAttack()) << "neither attack is due: the tentacle answers";
    EXPECT_FALSE(tentacle.IsTentacleVisible());
    body.Burn(nullptr, EntityType::PLAYER);
    EXPECT_EQ(boss.GetHealth(), 996.f) << "a hidden, counter-attacking tentacle";

    // Ends the counter-attack and lets the tentacle rise again, as fire on a hidden one is
    // ignored.
    tentacle.Reset();
    tentacle.OnTentacleVisible();
    for (int burn = 0; burn < 4; ++burn) body.Burn(nullptr, EntityType::PLAYER);
    // The counters go from 1 to 2, which meets the rain's trigger but not the projectiles' 5.
    // Health falls from 996 to 992.
    EXPECT_TRUE(boss.IsDoingSpecialAttack()) << "the second crossing brings the fireball rain";
    EXPECT_EQ(boss.currentState(), boss.GetState(BossStateId::SPECIAL_ATTACK1));
    EXPECT_FALSE(tentacle.IsTentacleVisible());
    body.Burn(nullptr, EntityType::PLAYER);
    EXPECT_EQ(boss.GetHealth(), 992.f) << "no wound during the attack";
    EXPECT_EQ(campaign().GetBossHP(BOSS), 992.f);
}

TEST_F(BossFightTest, TheBlowOnATentacleThatKillsTheBossIsAnsweredByNoAttack) {
    // One burn of 5 both kills the boss at 3 HP and exceeds the threshold of 4. With both triggers
    // at 1, a single counted crossing would start an attack.
    campaign().SetBossHealth(BOSS, 3.f);
    BossViziruTentacle& tentacle = MakeTentacle();
    BossViziru& boss = MakeBoss();
    BossViziruTentacle* tentacles[] = {&tentacle};
    tentacle.body()->CustomUpdate();
    Wake(boss, tentacles);
    // The boss's death resets its tentacles, so only a blow as great as the threshold could still cross it.
    boss.tentacleConfig()->counterAttackDamageThreshold = 4.f;
    boss.tentacleConfig()->recoverFromDamageTime = 0.f;
    boss.config()->triggerFireballRainCounter = 1;
    boss.config()->triggerHomingProjectilesCounter = 1;
    boss.dragonSettings()->damage = 5.f;
    tentacle.body()->Burn(nullptr, EntityType::PLAYER);
    // An ASSERT, because the checks below say nothing about a boss that still lives.
    ASSERT_TRUE(boss.IsDead());
    // The crossing is not even counted once the blow has killed.
    EXPECT_EQ(boss.fireballRainCounter(), 0);
    EXPECT_EQ(boss.projectilesCounter(), 0);
    EXPECT_FALSE(boss.IsDoingSpecialAttack());
    EXPECT_FALSE(tentacle.IsCounterAttack());
}

TEST_F(BossFightTest, EveryStrikeTakesThePhasesValuesAndACounterAttackItsOwn) {
    BossViziruTentacle& tentacle = MakeTentacle();
    BossViziru& boss = MakeBoss();
    BossViziruTentacle* tentacles[] = {&tentacle};
    tentacle.body()->CustomUpdate();  // as the entities are ticked
    Wake(boss, tentacles);
    // The weapon from the template, which does 1 damage until a strike writes the config's values
    // into it. 77 and 150 are easily told from that and from each other.
    MeleeWeapon& weapon = *tentacle.strikeState()->meleeWeapons().front();
    boss.tentacleConfig()->damage = 77.f;
    boss.tentacleConfig()->attackKnockback = 12.f;
    boss.tentacleConfig()->counterAttackDamage = 150.f;
    // Entering the strike state copies damage and knockback to the weapon, so values changed in
    // the config count from the next strike on.
    tentacle.ChangeTentacleState(tentacle.Attack());
    EXPECT_EQ(weapon.damage(), 77.f) << "the first strike too";
    EXPECT_EQ(weapon.knockback(), 12.f);

    // A null state ends the strike.
    tentacle.ChangeTentacleState(nullptr);
    SceneObject& far = *SceneObject::Create("far");
    far.transform().setPosition(tentacle.transform().position() + Vec3(1000.f, 0.f, 0.f));
    tentacle.SetTarget(&far.transform());
    EXPECT_FALSE(tentacle.CanAttack()) << "out of reach";
    // Sets the counter-attack flag, which lifts the test of distance; the target is still 1000
    // away.
    tentacle.PrepareCounterAttack();
    EXPECT_TRUE(tentacle.CanAttack()) << "a counter-attack strikes from any distance";
    tentacle.ChangeTentacleState(tentacle.Attack());
    EXPECT_EQ(weapon.damage(), 150.f);
    // Leaving the state does the tidying: the weapon gets its normal damage back and the flag is
    // cleared. Without it the following ordinary strikes would do 150.
    tentacle.ChangeTentacleState(nullptr);
    EXPECT_EQ(weapon.damage(), 77.f) << "restored after the counter-attack";
    EXPECT_FALSE(tentacle.IsCounterAttack());
}

TEST_F(BossFightTest, ATentacleStrikesATargetInReachOnceItsRateIsWaitedOutAndHidesForItsTimeBeforeACounterAttack) {
    BossViziruTentacle& tentacle = MakeTentacle();
    SceneObject& mark = *SceneObject::Create("mark");
    // Puts the target at a signed distance along x. Negative values test that reach is measured
    // alike on both sides.
    const auto at = [&](float distance) {
        mark.transform().setPosition(tentacle.transform().position() + Vec3(distance, 0.f, 0.f));
        tentacle.SetTarget(&mark.transform());
    };
    // Before the boss is there the tentacle has no settings: it never strikes, and its counter-attack hides two
    // seconds.
    ASSERT_FALSE(tentacle.config());
    // Close by, and then given 5 s, so that neither reach nor rate can be what holds the strike
    // back.
    at(1.f);
    RunFor(5);
    EXPECT_FALSE(tentacle.CanAttack()) << "without settings";
    tentacle.StartCounterAttack();
    RunFor(1.8);
    // 0 means that it has not struck since the counter-attack began. The checks at 1.8 and 2.2 s
    // enclose the default of two seconds.
    EXPECT_EQ(tentacle.lastAttackTime(), 0.);
    RunFor(0.4);
    EXPECT_GT(tentacle.lastAttackTime(), 0.) << "back after two seconds";
    // Ends the counter-attack before the tentacle is given a boss and settings.
    tentacle.Reset();

    BossViziru& boss = MakeBoss();
    BossViziruTentacle* tentacles[] = {&tentacle};
    tentacle.body()->CustomUpdate();  // as the entities are ticked
    Wake(boss, tentacles);
    boss.tentacleConfig()->attackRate = 2.f;
    boss.tentacleConfig()->attackRange = 10.f;
    // Chosen well away from the default of 2 s, so the two cannot be confused below.
    boss.tentacleConfig()->counterAttackHiddenTime = 3.5f;
    // Rising starts the count of the attack rate, so the waits in the table run from here.
    tentacle.OnTentacleVisible();
    // The waits add up to 0.1, 1.8 and 2.2 s against a rate of 2. The rows after that wait no
    // longer and vary the distance alone, on both sides of the range of 10.
    const struct {
        double wait;  // seconds more since it rose
        float distance;
        bool strikes;
    } cases[] = {
        {0.1, 1.f, false},  // just risen
        {1.7, 1.f, false},  // just under its rate
        {0.4, 1.f, true},  {0.0, 9.5f, true}, {0.0, 10.5f, false}, {0.0, -9.5f, true}, {0.0, 1000.f, false},
    };
    for (const auto& c : cases) {
        RunFor(c.wait);
        at(c.distance);
        // CanAttack only asks and does not strike, so the rate stays waited out from row to row.
        EXPECT_EQ(tentacle.CanAttack(), c.strikes)
            << c.distance << " away, " << Time::Now() - tentacle.lastAttackTime() << " s after";
    }
    tentacle.SetTarget(nullptr);
    EXPECT_FALSE(tentacle.CanAttack()) << "without a target";

    // The counter-attack waits the phase's hidden time, not the default two seconds.
    at(1000.f);
    // The target is out of ordinary reach, so a strike from here on can only be the
    // counter-attack's.
    tentacle.StartCounterAttack();
    EXPECT_TRUE(tentacle.IsCounterAttack());
    RunFor(3.3);
    // At 3.3 s, past the default two seconds but short of the configured 3.5; the next check comes
    // at 3.7 s.
    EXPECT_EQ(tentacle.lastAttackTime(), 0.) << "still hidden";
    EXPECT_FALSE(tentacle.GetState());
    RunFor(0.4);
    EXPECT_GT(tentacle.lastAttackTime(), 0.);
}

TEST_F(BossFightTest, TheBossSendsEachRisenTentacleAtTheDragonAndOneTakenOutOfTheLevelLeavesTheRestToIt) {
    BossViziru& boss = MakeBoss();
    BossViziruTentacle& gone = MakeTentacle();
    BossViziruTentacle& left = MakeTentacle();
    BossViziruTentacle* tentacles[] = {&gone, &left};
    for (BossViziruTentacle* tentacle : tentacles) tentacle->body()->CustomUpdate();  // as the entities are ticked
    Wake(boss, tentacles);
    // A range of 1000 takes in the dragon from where the tentacles stand, so the rate of 1 s alone
    // decides when they strike.
    boss.tentacleConfig()->attackRate = 1.f;
    boss.tentacleConfig()->attackRange = 1000.f;
    // Destroyed while the boss still has it in its list. The boss must pass over it and go on to
    // the tentacle after it.
    gone.object().DestroyNow();
    // The checks fall at 0.5 s and 1.5 s, either side of the rate.
    RunFor(0.5);
    EXPECT_FALSE(left.GetState()) << "before its rate is waited out";
    RunFor(1.0);
    EXPECT_TRUE(left.GetState()) << "it strikes at the dragon";
}

TEST_F(BossFightTest, ATentaclesWeaponHurtsOnlyOnceItsStrikeHasArmedIt) {
    BossViziruTentacle& tentacle = MakeTentacle();
    BossViziru& boss = MakeBoss();
    BossViziruTentacle* tentacles[] = {&tentacle};
    tentacle.body()->CustomUpdate();  // as the entities are ticked
    Wake(boss, tentacles);
    DragonPlayer& dragon = *InstanceManager::player();
    // Half of this blow is the dividing line in both checks, so that small losses of health from
    // other causes do not decide the outcome.
    const float blow = tentacle.strikeState()->meleeWeapons().front()->damage();
    const float full = dragon.health();
    // Lays the weapon's trigger over the dragon without any strike having begun.
    tentacle.transform().setPosition(Position());
    RunFor(0.5);
    EXPECT_GT(dragon.health(), full - blow / 2.f) << "risen over the dragon, it has not struck";

    // Arms the weapon directly, with no strike state entered: contact alone does not hurt, contact
    // with an armed weapon does.
    tentacle.EnableMeleeWeapons(true, true);  // as its strike's clip does
    RunFor(0.5);
    EXPECT_LT(dragon.health(), full - blow / 2.f);
}

TEST_F(BossFightTest, TheRainFallsByItsPatternAndLeavesTheRocksGlowing) {
    // The boss finds the rows by these names, and they exist before it is made. Twelve columns
    // stand 4 apart, from x = -22 to 22, with origins at height 60 and destinations at 0.
    for (const std::string_view row : {"Origin Fireball Points", "Destination Fireball Points"}) {
        SceneObject& parent = *SceneObject::Create(std::string(row));
        for (int x = 0; x < 12; ++x) {
            SceneObject::Create(fmt::format("p{}", x), &parent)
                ->transform()
                .setPosition({x * 4.f - 22.f, row.starts_with("Origin") ? 60.f : 0.f, 0.f});
        }
    }
    SceneObject& rock =
        *MakeTemplate("{'components': {'BossLavaRock': {}}}").Instantiate({10.f, 0.f, 0.f}, Quat::identity);
    BossViziru& boss = MakeBoss();
    Wake(boss);
    BossFireballRainConfig& rain = *boss.fireballRainConfig();
    // One pattern, without holes, so that the columns come in a fixed order.
    rain.fireballRainPatterns = {BossFireballRainConfig::FireballPattern{.patternHoles = 0}};
    // Patterns are numbered from 1, so 7 names none here and must be passed over without adding a
    // wave or a pause.
    rain.SetUsablePatterns({1, 7, 1});
    rain.fireballPoolName = "PF_CannonBall";
    rain.fireballShootStartDelay = 0.1f;
    rain.fireballRainDelay = 0.1f;
    rain.fireballProjectilesDownDelay = 0.05f;
    // Far longer than the other delays, so that the time between two drops tells whether this
    // pause lay between them.
    rain.fireballRainDelayBetweenWaves = 5.f;
    rain.fireballRainDelayToExitState = 0.1f;
    const BossLavaRock& lava = *rock.GetComponent<BossLavaRock>();
    // Before the first rain the rocks cannot be broken.
    EXPECT_FALSE(lava.canBeBroken());

    boss.ExecuteFireballRain();
    EXPECT_TRUE(boss.IsDoingSpecialAttack());
    EXPECT_FALSE(boss.IsDamageableByRock());
    const auto& state = dynamic_cast<const BossStateFireballRain&>(*boss.GetState(BossStateId::SPECIAL_ATTACK1));
    // Runs on until at least this many fireballs have fallen, counting from the start of the
    // attack.
    const auto fallen = [&](size_t count) { return RunUntil([&] { return state.fallenColumns().size() >= count; }); };
    // Two waves, the unknown pattern between them skipped: the pause comes between them and not after the last.
    ASSERT_TRUE(fallen(15));
    // A wave has 15 fireballs: the 15th closes the first wave and the 16th opens the second, so
    // the pause must lie between the two.
    const double firstWave = Time::Now();
    ASSERT_TRUE(fallen(16));
    EXPECT_GE(Time::Now() - firstWave, rain.fireballRainDelayBetweenWaves);
    ASSERT_TRUE(fallen(30));
    const double lastWave = Time::Now();
    ASSERT_TRUE(RunUntil([&] { return !boss.IsDoingSpecialAttack(); }, 400));
    // After the 30th only the exit delay remains, and the attack ends sooner than another pause
    // would last.
    EXPECT_LT(Time::Now() - lastWave, rain.fireballRainDelayBetweenWaves);
    // Five groups of three: 0 1 2, 2 3 4, 4 5 6, 6 7 8 and 8 9 10. Each begins on the column where
    // the last one ended, hence the doubled 2, 4, 6 and 8.
    const std::vector wave{0, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 10};
    std::vector twice = wave;
    twice.insert(twice.end(), wave.begin(), wave.end());
    EXPECT_EQ(state.fallenColumns(), twice)
        << "groups of three, each opened by the column that closed the last, up to 15";
    EXPECT_TRUE(lava.canBeBroken()) << "the rocks glow once the rain is over";
    EXPECT_EQ(lava.remainingHits(), lava.hitCount());
    // Running the attack clears its counter, so the next rain has to be earned again.
    EXPECT_EQ(boss.fireballRainCounter(), 0);
}

TEST_F(BossFightTest, TheLaserBallsRiseOnTheRingTurnOnceAndAreShotInTurnAndTheAttackEndsAfterTheLastHasGone) {
    // The ring's three points lie 3 from its centre, at the top, the right and the bottom, which
    // makes the balls' places easy to work out.
    SceneObject& boss =
        *MakeTemplate(
             "{'components': {'BossViziruAnimator': {}, 'BossViziruPhase0': {'phaseId': 'PHASE_INIT'}, "
             "'BossViziruPhase1': {'phaseId': 'PHASE_1'}, 'BossViziruPhase2': {'phaseId': 'PHASE_2'}, "
             "'BossViziruPhase3': {'phaseId': 'PHASE_3'}, 'BossViziruPhase4': {'phaseId': 'PHASE_BOSS_DEAD'}, "
             "'BossStateLaserBall': {'config': 'Game/Boss/BossLaserBallConfig', 'points': ['Ring/p0', 'Ring/p1', "
             "'Ring/p2'], 'pointsParent': 'Ring'}, 'BossViziru': {'homingProjectilesConfig': "
             "'Game/Boss/BossLaserBallConfig'}}, 'children': {'view': {'components': {'Animator': {'controller': "
             "'BossViziru'}}}, 'Ring': {'children': {'p0': {'position': [0, 3, 0]}, "
             "'p1': {'position': [3, 0, 0]}, 'p2': {'position': [0, -3, 0]}}}}}")
             .Instantiate({0.f, 20.f, 0.f}, Quat::identity);
    RunFrames();
    BossViziru& viziru = *boss.GetComponent<BossViziru>();
    // Loaded from a resource path and edited in place, so other tests could see the changes; the
    // old values are kept and put back.
    BossLaserBallConfig& config = *viziru.laserBallConfig();
    // Quick delays, and balls that fly off to expire out of reach.
    const std::array kept{config.delayCloseEyes,
                          config.delayEnterSpecialAttack,
                          config.delayBetweenSpawningProjectile,
                          config.delayAllProjectilesSpawned,
                          config.projectilesRotationDuration,
                          config.delayAttackRotationCompleted,
                          config.delayAttackForEachProjectile,
                          config.delayExitSpecialAttack};
    const auto set = [&](const std::array<float, 8>& values) {
        // The order of the fields must match that of the saved array, since the values are
        // assigned by position.
        std::tie(config.delayCloseEyes, config.delayEnterSpecialAttack, config.delayBetweenSpawningProjectile,
                 config.delayAllProjectilesSpawned, config.projectilesRotationDuration,
                 config.delayAttackRotationCompleted, config.delayAttackForEachProjectile,
                 config.delayExitSpecialAttack) = std::tuple_cat(values);
    };
    set({0.1f, 0.1f, 0.1f, 0.1f, 0.5f, 0.1f, 0.1f, 0.5f});
    // The destructor puts the values back even when a failed ASSERT leaves the test early.
    struct Restore {
        std::function<void()> back;
        ~Restore() { back(); }
    } restore{[&] { set(kept); }};

    std::vector<std::string> heard;
    Messenger::AddListener<MessengerEvents::BOSS_ENTER_PROJECTILES>({&boss, [&] { heard.push_back("enter"); }});
    Messenger::AddListener<MessengerEvents::BOSS_EXIT_PROJECTILES>({&boss, [&] { heard.push_back("exit"); }});
    BossViziruTentacle* tentacle = &MakeTentacle();  // the boss drives its attacks only with tentacles about it
    Wake(viziru, std::span(&tentacle, 1));
    // Starts from eyes switched off, so that the weight of 1 found below must come from the attack
    // itself.
    viziru.EnableEyes(false);  // as a clip's event may have left them
    viziru.ExecuteProjectiles();
    EXPECT_EQ(heard, std::vector<std::string>{"enter"});
    EXPECT_TRUE(viziru.IsDoingSpecialAttack());
    const Transform& ring = *boss.transform().Find("Ring");
    // The eyes' own layer plays as the attack begins, whatever played before, is let go while the balls rise and
    // turn, and plays again as they are shot.
    Animator& animator = *boss.transform().Find("view")->GetComponent<Animator>();
    const int eyes = animator.FindLayer(AnimatorName("Eye Layer"));
    // FindLayer gives a negative index when there is no such layer, which must not be used to read
    // a weight.
    ASSERT_GE(eyes, 0);
    EXPECT_EQ(animator.LayerWeight(eyes), 1.f);
    const auto& state = dynamic_cast<const BossStateLaserBall&>(*viziru.GetState(BossStateId::SPECIAL_ATTACK2));
    // A ball rides on its point of the ring until it is shot.
    const auto ballOn = [&](int point) -> Ref<SceneObject> {
        // A ball is made a child of its point while it waits, so an empty point means that it has
        // not risen yet or has been shot.
        const std::vector<SceneObject*> riding = ring.Find(fmt::format("p{}", point))->object().children();
        return riding.empty() ? nullptr : riding.front();
    };

    // Ready 0.2 s on, then half a second before the balls rise, one a tenth of a second.
    RunFor(0.6);
    // The waits of 0.1, 0.1 and 0.5 s put the first ball at about 0.7 s, so at 0.6 s the ring is
    // still empty.
    EXPECT_FALSE(ballOn(0));
    // The points fill in order, so a ball on the last one means that all three are up.
    ASSERT_TRUE(RunUntil([&] { return ballOn(2); }, 30));
    std::vector<Ref<SceneObject>> balls;
    // Held by Ref, because after the shot the balls can no longer be found through the ring.
    for (int point = 0; point < 3; ++point) balls.push_back(ballOn(point));
    ASSERT_TRUE(balls[0] && balls[1]);
    EXPECT_EQ(animator.LayerWeight(eyes), 0.f);
    // Point p1 is 3 to the right of the centre, and the boss stands at height 20.
    EXPECT_NEAR((balls[1]->transform().position() - Vec3(3.f, 20.f, 0.f)).length(), 0.f, 0.01f);
    // The ring turns, its balls with it.
    RunFor(0.1 + 0.25);
    // Turning the top point (0, 3) by an angle a gives (-3 sin a, 3 cos a), and the boss's height
    // adds 20 to y. The angle is read from the ring, so the check does not hang on the exact
    // frame.
    const float turned = ring.localEuler().z * Math::DegToRad;
    EXPECT_GT(std::abs(Quat::Angle(ring.localRotation(), Quat::identity)), 20.f);
    EXPECT_NEAR(
        (balls[0]->transform().position() - Vec3(-3.f * std::sin(turned), 20.f + 3.f * std::cos(turned), 0.f)).length(),
        0.f, 0.01f);
    EXPECT_FALSE(state.isShootingProjectiles());
    ASSERT_TRUE(RunUntil([&] { return state.isShootingProjectiles(); }, 30));
    // The ring had clearly turned away before, so being back at its starting rotation means a full
    // circle and not a ring that stood still.
    EXPECT_NEAR(Quat::Angle(ring.localRotation(), Quat::identity), 0.f, 0.5f) << "one whole turn";
    EXPECT_EQ(animator.LayerWeight(eyes), 1.f);

    // Shot one after another; the attack ends half a second after the last has gone.
    ASSERT_TRUE(RunUntil([&] { return !state.isShootingProjectiles(); }, 30 * 20));
    // Spent balls are switched off but still exist, so they can be asked through the kept
    // references.
    for (const Ref<SceneObject>& ball : balls) EXPECT_FALSE(ball->activeSelf());
    EXPECT_TRUE(viziru.IsDoingSpecialAttack());
    // Checked 0.4 s and 0.6 s after the last ball has gone, around the exit delay of 0.5 s.
    RunFor(0.4);
    EXPECT_TRUE(viziru.IsDoingSpecialAttack());
    RunFor(0.2);
    EXPECT_FALSE(viziru.IsDoingSpecialAttack());
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(viziru.projectilesCounter(), 0);

    // Ended by a new phase during the turn: at once, with the balls taken back.
    viziru.ExecuteProjectiles();
    // The attack can be started again by a direct call, although its counter has just been
    // cleared.
    ASSERT_TRUE(RunUntil([&] { return ballOn(2); }, 60));
    balls = {ballOn(0), ballOn(1), ballOn(2)};
    // Leaving the state early must do what the normal end does: send the exit message and take
    // back balls not yet shot. Anything listening for the exit would otherwise wait for good.
    viziru.ChangeState(nullptr);
    EXPECT_FALSE(viziru.IsDoingSpecialAttack());
    for (const Ref<SceneObject>& ball : balls) EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(heard.back(), "exit");
}

TEST_F(BossFightTest, PointRowsOfAnArenaThatLoadsAfterTheBossAreFoundOnceTheLevelHasLoaded) {
    // The boss is awake before either row exists, so whatever it looked up at its start found
    // nothing.
    BossViziru& boss = MakeBoss();
    Wake(boss);
    for (const std::string_view row : {"Origin Fireball Points", "Destination Fireball Points"}) {
        SceneObject& parent = *SceneObject::Create(std::string(row));
        for (int x = 0; x < 6; ++x) {
            SceneObject::Create(fmt::format("p{}", x), &parent)
                ->transform()
                .setPosition({x * 4.f - 10.f, row.starts_with("Origin") ? 60.f : 0.f, 0.f});
        }
    }
    // Makes the boss look for the rows again; without this message the rain would have no columns
    // to fall on.
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    BossFireballRainConfig& rain = *boss.fireballRainConfig();
    // Six projectiles to a line cover the whole row of six at once.
    rain.fireballRainPatterns = {BossFireballRainConfig::FireballPattern{
        .patternTotalLines = 0, .patternMaxProjectilesPerLine = 6, .patternHoles = 0}};
    rain.SetUsablePatterns({1});
    rain.fireballPoolName = "PF_CannonBall";
    rain.fireballShootStartDelay = 0.1f;
    rain.fireballRainDelay = 0.1f;
    rain.fireballRainDelayToExitState = 0.1f;

    boss.ExecuteFireballRain();
    const auto& state = dynamic_cast<const BossStateFireballRain&>(*boss.GetState(BossStateId::SPECIAL_ATTACK1));
    ASSERT_TRUE(RunUntil([&] { return !boss.IsDoingSpecialAttack(); }, 400));
    // Each column falls once and in order, with no shared columns as there would be between
    // several groups.
    EXPECT_EQ(state.fallenColumns(), (std::vector{0, 1, 2, 3, 4, 5}));
}

TEST_F(BossFightTest, ALavaRocksCracksGoOutInHalfASecondAndGlowUpAsFastOnceItMayBeBroken) {
    // The game's own rock, since the glow is a property of its material.
    SceneObject& rock =
        *Resources::LoadTemplate("Levels/Boss/PF_BossLavaRock")->Instantiate({10.f, 0.f, 0.f}, Quat::identity);
    BossLavaRock& lava = *rock.GetComponent<BossLavaRock>();
    // What the rock shows.
    const auto material = rock.GetComponentInChildren<Renderer>()->material();
    const PropertyId glow("_InnerLightAdd");
    // Read before a frame has run, while the material still shows its full glow. This is the level
    // to which the rock must return.
    const float lit = material->GetFloat(glow);
    ASSERT_GT(lit, 0.f);
    // A little longer than the half second that the fade takes.
    RunFor(0.6);
    EXPECT_FLOAT_EQ(material->GetFloat(glow), 0.f) << "dark until it may be broken";
    lava.EnableBlinking(true);
    // Half way up the half-second rise, so the glow lies strictly between dark and full. The next
    // 0.5 s go past its end.
    RunFor(0.25);
    EXPECT_GT(material->GetFloat(glow), 0.f);
    EXPECT_LT(material->GetFloat(glow), lit) << "still rising";
    RunFor(0.5);
    EXPECT_FLOAT_EQ(material->GetFloat(glow), lit);
}

TEST_F(BossFightTest, ABoostingDragonCracksAGlowingLavaRockAtMostOnceInHalfASecond) {
    SceneObject& rock =
        *Resources::LoadTemplate("Levels/Boss/PF_BossLavaRock")->Instantiate({10.f, 0.f, 0.f}, Quat::identity);
    BossLavaRock& lava = *rock.GetComponent<BossLavaRock>();
    RunFrames();
    // A rock that does not glow cannot be broken, so this has to come before the first blow.
    lava.EnableBlinking(true);
    // Holding the key makes the dragon boost, and the assertion on its breaking movement makes
    // sure of that: the rock counts only the blows of such a dragon.
    Hold(Key::X);
    RunFrames(3);
    const Ptr<DragonPlayer> dragon = InstanceManager::player();
    ASSERT_TRUE(dragon->IsBreakingMovement());
    // Reports a collision by hand with the dragon's real collider, which fixes the moment of each
    // blow without steering the dragon into the rock.
    const auto ram = [&] {
        const ContactPoint contact{.point = rock.transform().position(), .normal = Vec3::left};
        static_cast<Component&>(lava).OnCollisionEnter(
            Collision{.collider = dragon->GetComponentInChildren<Collider>(), .contacts = std::span(&contact, 1)});
    };
    const int whole = lava.remainingHits();
    // Two blows will count and the rock must outlast them, or the remaining hits could not be
    // compared.
    ASSERT_GE(whole, 3);
    ram();
    RunFor(0.2);
    ram();
    EXPECT_EQ(lava.remainingHits(), whole - 1) << "the second blow came too soon";
    // The third blow comes 0.55 s after the first. The refused one at 0.2 s does not restart the
    // wait; otherwise only 0.35 s would have passed.
    RunFor(0.35);
    ram();
    EXPECT_EQ(lava.remainingHits(), whole - 2);
}

TEST_F(BossFightTest, RowsOfFireballPointsThatDifferInLengthRainOnTheColumnsTheyShareAndTooFewColumnsLeaveNoGap) {
    // The columns that the rain fell on, and the warnings, for rows of these lengths and a pattern with a gap so wide.
    const auto rain = [&](int origins, int destinations, int holes) {
        std::vector<std::string> warnings;
        // The listener writes into a local vector, so it has to be taken off before this function
        // returns.
        const int listener = Log::AddListener([&](Log::Level level, std::string_view line) {
            if (level == Log::Level::Warning) warnings.emplace_back(line);
        });
        // The rows are remembered in order to be destroyed at the end; the next call would
        // otherwise find rows of the same names with the wrong lengths.
        std::vector<Ref<SceneObject>> rows;
        for (const auto& [row, count] :
             {std::pair{"Origin Fireball Points", origins}, {"Destination Fireball Points", destinations}}) {
            SceneObject& parent = *SceneObject::Create(row);
            rows.emplace_back(&parent);
            for (int x = 0; x < count; ++x)
                SceneObject::Create(fmt::format("p{}", x), &parent)
                    ->transform()
                    .setPosition({x * 4.f - 22.f, std::string_view(row).starts_with("Origin") ? 60.f : 0.f, 0.f});
        }
        BossViziru& boss = MakeBoss();
        Wake(boss);
        BossFireballRainConfig& config = *boss.fireballRainConfig();
        config.fireballRainPatterns = {BossFireballRainConfig::FireballPattern{.patternHoles = holes}};
        config.SetUsablePatterns({1});
        config.fireballPoolName = "PF_CannonBall";
        config.fireballShootStartDelay = 0.1f;
        config.fireballRainDelay = 0.1f;
        config.fireballProjectilesDownDelay = 0.05f;
        config.fireballRainDelayToExitState = 0.1f;

        boss.ExecuteFireballRain();
        const auto& state = dynamic_cast<const BossStateFireballRain&>(*boss.GetState(BossStateId::SPECIAL_ATTACK1));
        // A rain without enough columns must still finish, or the boss would stay in its special
        // attack.
        EXPECT_TRUE(RunUntil([&] { return !boss.IsDoingSpecialAttack(); }, 400)) << "the rain comes to its end";
        Log::RemoveListener(listener);
        // Copied, since the state belongs to the boss that is destroyed two lines further on.
        std::vector<int> fallen = state.fallenColumns();
        for (const Ref<SceneObject>& row : rows) row->Destroy();
        boss.object().Destroy();
        // Destroy, unlike DestroyNow, takes effect later, so frames run before the next boss and
        // rows are made.
        RunFrames();
        return std::pair{fallen, warnings};
    };

    const auto [shared, unequal] = rain(12, 8, 0);
    ASSERT_FALSE(shared.empty());
    // Of 12 origins and 8 destinations, columns 0 to 7 have both, and the warning quotes both
    // lengths.
    EXPECT_LT(std::ranges::max(shared), 8) << "only the columns that have both ends";
    EXPECT_TRUE(std::ranges::any_of(unequal, [](const std::string& line) {
        return line.find("boss_viziru") != std::string::npos && line.find("12 and 8") != std::string::npos;
    })) << "the boss is named in the warning";

    // Three columns cannot spare two for a gap. The gap is dropped with a warning, and the rain
    // falls on all three.
    const auto [all, narrow] = rain(3, 3, 2);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{0, 1, 2})) << "no gap in three columns";
    EXPECT_TRUE(std::ranges::any_of(
        narrow, [](const std::string& line) { return line.find("too few for a gap") != std::string::npos; }));
}

TEST_F(BossFightTest, TheHUDShowsThePhaseAndTheHealthOnABarOfThreeSegments) {
    // Setting the language does not redraw anything by itself; texts follow the message sent after
    // it.
    const auto choose = [](std::string_view sku) {
        LocalizationManager::SharedInstance()->SetLanguage(sku);
        Broadcaster::Broadcast<BroadcastEventType::LANGUAGE_CHANGED>();
    };
    // The localization manager is shared with other tests, so the language found here is put back
    // at the end.
    const std::string language = LocalizationManager::SharedInstance()->GetCurrentLanguageSKU();
    choose("lang_english");
    // Three sliders, each with an avatar, joined into one template text. The comma goes before
    // every segment but the first.
    std::string segments;
    for (int k = 0; k < 3; ++k)
        segments += fmt::format(
            "{}'s{}': {{'rect': {{}}, 'components': {{'Slider': {{}}}}, 'children': {{'avatar': "
            "{{'rect': {{}}, 'components': {{'Image': {{}}}}}}}}}}",
            k ? ", " : "", k);
    SceneObject& hud = *MakeTemplate(
                            "{'rect': {}, 'components': {'GameHUDBoss': {'bossPhase': 'phase', 'bossHP': 'hp', "
                            "'bossLifeBar': 'bar'}}, 'children': {'phase': {'rect': {}, 'components': {'Text': {}}}, "
                            "'hp': {'rect': {}, 'components': {'Text': {}}}, 'bar': {'rect': {}, 'components': "
                            "{'BossLifeBar': {'lifeBarSegments': [{'slider': 's0', 'avatar': 's0/avatar'}, "
                            "{'slider': 's1', 'avatar': 's1/avatar'}, {'slider': 's2', 'avatar': 's2/avatar'}]}}, "
                            "'children': {" +
                            segments + "}}}}")
                            .Instantiate();
    RunFrames();
    const auto text = [&](std::string_view name) {
        return std::string(hud.FindDescendant(name)->GetComponent<Text>()->text());
    };
    // The HUD's default before a boss has appeared.
    EXPECT_EQ(text("phase"), "Phase 1");
    campaign().SetBossHealth(BOSS, 700.f);
    BossViziru& boss = MakeBoss();
    boss.Spawn(nullptr);
    EXPECT_EQ(text("phase"), "Sleeping");
    // On the spawn itself the HUD still shows the full health; the health carried over from the
    // campaign appears after the next frames.
    EXPECT_EQ(text("hp"), "1000 / 1000");
    RunFrames();
    EXPECT_EQ(text("hp"), "700 / 1000") << "the wounds of earlier runs";
    const BossLifeBar& bar = *hud.FindDescendant("bar")->GetComponent<BossLifeBar>();
    // Full health, then 66 % and 30 % of it: the points at which the three segments begin.
    EXPECT_EQ(bar.milestones(), (std::vector{1000.f, 660.f, 300.f}));
    const auto value = [&](int k) { return hud.Find(fmt::format("bar/s{}", k))->GetComponent<Slider>()->value(); };
    const auto shown = [&](int k) { return hud.Find(fmt::format("bar/s{}/avatar", k))->activeSelf(); };
    // 0.7 is 700 of 1000, not the 40 of 340 that remain above the next milestone. Once 660 is
    // reached the segment drops to 0.
    EXPECT_FLOAT_EQ(value(0), 0.7f);
    EXPECT_TRUE(shown(0));
    // A segment whose turn has not come is full and hides its avatar.
    EXPECT_EQ(value(1), 1.f);
    EXPECT_FALSE(shown(1));

    boss.OnBossWakeupFinished();
    EXPECT_EQ(text("phase"), "Phase 1");
    boss.DelayShowTentacles();
    // Brings the health from 700 to exactly 660.
    boss.ReceiveDamage(40.f);
    RunFrames();
    EXPECT_EQ(text("phase"), "Phase 2") << "660 is where phase 2 begins, and belongs to it";
    EXPECT_EQ(value(0), 0.f);
    EXPECT_EQ(value(1), 1.f);
    EXPECT_TRUE(shown(1));
    choose("lang_chinese");
    // The boss does nothing between the two checks: the change of language alone has the HUD write
    // the phase again.
    EXPECT_EQ(text("phase"), "第 2 阶段") << "in the player's language, as soon as it is chosen";
    // More than the 660 HP left, so the phase goes straight from 2 to dead.
    boss.ReceiveDamage(700.f);
    EXPECT_EQ(text("phase"), "已倒下");
    choose("lang_english");
    EXPECT_EQ(text("phase"), "Dead");
    choose(language);
}

TEST_F(BossFightTest, TheLessonOfTheLavaRocksIsOwedToANewcomerUntilItIsLearntAndNeverWithoutATutorial) {
    using Lesson = BossViziru::TutorialType;
    BossViziru& boss = MakeBoss();
    EXPECT_FALSE(boss.IsTutorialCompleted(Lesson::BOOST_LAVA_ROCK));
    boss.SetTutorialCompleted(Lesson::BOOST_LAVA_ROCK);
    EXPECT_TRUE(boss.IsTutorialCompleted(Lesson::BOOST_LAVA_ROCK));
    EXPECT_TRUE(user().IsTutorialStepCompleted(TutorialStep::BOSS_VIZIRU_HIT_LAVA_ROCK));

    // The same boss without its tutorial component.
    SceneObject& untaught =
        *MakeTemplate(
             "{'components': {'BossViziruAnimator': {}, 'BossViziruPhase0': {'phaseId': 'PHASE_INIT'}, "
             "'BossViziru': {}}}")
             .Instantiate({0.f, 20.f, 0.f}, Quat::identity);
    RunFrames();
    // Undoes the step in the profile, so that the answer "completed" can only come from the
    // missing tutorial. A lesson that nobody can teach is never owed.
    user().SetTutorialStepCompleted(TutorialStep::BOSS_VIZIRU_HIT_LAVA_ROCK, false);
    EXPECT_TRUE(untaught.GetComponent<BossViziru>()->IsTutorialCompleted(Lesson::BOOST_LAVA_ROCK));
}

TEST_F(BossFightTest, PhasesWithoutTheirBossOnlyAnnounceThemselves) {
    SceneObject& phases = *MakeTemplate(
                               "{'components': {'BossViziruPhase0': {'phaseId': 'PHASE_INIT'}, 'BossViziruPhase1': "
                               "{'phaseId': 'PHASE_1'}, 'BossViziruPhase2': {'phaseId': 'PHASE_2'}, "
                               "'BossViziruPhase3': {'phaseId': 'PHASE_3'}, 'BossViziruPhase4': {'phaseId': "
                               "'PHASE_BOSS_DEAD'}}}")
                               .Instantiate();
    RunFrames();
    std::vector<BossPhaseId> entered;
    Messenger::AddListener<MessengerEvents::BOSS_PHASE_ENTER>(
        {&phases, [&](BossPhaseId phase) { entered.push_back(phase); }});
    // Compared at the end: phases that run without a boss must not touch the campaign.
    const Json before = campaign().Save();
    // The phases are entered in the order of their components, which is the order in which the
    // messages are expected.
    for (BossPhase* phase : phases.GetComponents<BossPhase>()) phase->OnEnterPhase();
    // Leaves time for anything a phase does with a delay, the victory of the last one among them.
    RunFor(4.0);
    EXPECT_EQ(entered, (std::vector<BossPhaseId>{BossPhaseId::PHASE_INIT, BossPhaseId::PHASE_1, BossPhaseId::PHASE_2,
                                                 BossPhaseId::PHASE_3, BossPhaseId::PHASE_BOSS_DEAD}));
    EXPECT_FALSE(phases.GetComponent<BossViziruPhase0>()->IsPhaseActive());
    EXPECT_FALSE(campaign().pendingVictoryPopup) << "no boss, no victory";
    EXPECT_EQ(campaign().Save().ToString(), before.ToString());
}

TEST_F(BossFightTest, HealingAndRevivingArePricedByTheDamageUpToItsCapAndHealingInFives) {
    // Healing: ceil(min(d, 600) x 0.004 + 0.5) five times over; a revive: ceil(min(d, 600) x 0.02 + 3).
    struct Price {
        float damage;
        int heal, revive;
    };
    // For 250 damage, healing is 250 x 0.004 + 0.5 = 1.5, rounded up to 2 and times five, which is
    // 10; a revive is 250 x 0.02 + 3 = 8. From 600 on healing stays at 2.9, rounded to 3, so 15,
    // and a revive at 15. Even no damage costs 5, as 0.5 rounds up to 1.
    for (const auto& [damage, heal, revive] : {Price{0.f, 5, 3},
                                               {100.f, 5, 5},
                                               {250.f, 10, 8},
                                               {599.f, 15, 15},
                                               {600.f, 15, 15},
                                               {601.f, 15, 15},
                                               {5000.f, 15, 15}}) {
        EXPECT_EQ(BossCampaign::GetHealingCostInHC(damage), heal) << damage;
        EXPECT_EQ(BossCampaign::GetHealingCostInHC(damage) % 5, 0) << damage;
        EXPECT_EQ(BossCampaign::GetReviveCostInHC(damage), revive) << damage;
    }
}

TEST_F(BossFightTest, ThePortalDarkensAHealingDragonsPictureAndFillsItsBarInTheRedsOfAWound) {
    // Two dragons are needed: a wounded one, and a healthy one to compare it with.
    for (const char* sku : {"dragon_crocodile", "dragon_reptile"}) DragonManager::GetDragonData(sku)->Acquire(false);
    campaign().equippedDragonSku = "dragon_crocodile";
    // Set before the screen is shown, so that it opens on a dragon that is already healing.
    campaign().SetDragonHealth("dragon_crocodile", 1.f);
    SceneObject& screen = *Resources::LoadTemplate("UI/Menu/Screens/PF_BossPortalScreen")->Instantiate();
    RunFrames();
    BossPortalScreenController& portal = *screen.GetComponent<BossPortalScreenController>();
    portal.OnBeforeShow();
    RunFrames();
    const auto pill = [&](std::string_view sku) -> SceneObject& {
        return *screen.Find(fmt::format("Dragons/content/{}", sku));
    };
    // Brightness, saturation and contrast in that order; three zeros mean a picture left in its
    // own colours.
    const auto shadow = [&](std::string_view sku) {
        const UIColorFX& fx = *pill(sku).Find("icon")->GetComponent<UIColorFX>();
        return std::array{fx.brightness(), fx.saturation(), fx.contrast()};
    };
    // The bar's colour is judged only by whether red or green is the stronger, which leaves the
    // exact shades free.
    const auto fill = [&] { return screen.Find("Dragon/health/track/fill")->GetComponent<UIGradient>()->gradient(); };
    EXPECT_EQ(shadow("dragon_crocodile"), (std::array{-0.8f, -0.7f, -0.6f})) << "a healing dragon, darkened";
    EXPECT_EQ(shadow("dragon_reptile"), (std::array{0.f, 0.f, 0.f}));
    EXPECT_TRUE(pill("dragon_crocodile").Find("healing")->activeSelf()) << "with the sign that it heals";
    EXPECT_FALSE(pill("dragon_reptile").Find("healing")->activeSelf());
    EXPECT_GT(fill().topLeft.r, fill().topLeft.g) << "the chosen dragon heals: its bar is red";
    EXPECT_GT(fill().bottomLeft.r, fill().bottomLeft.g);

    // The chosen pill's light comes on and swells from its start each time it is chosen.
    SceneObject& croc = pill("dragon_crocodile");
    SceneObject& reptile = pill("dragon_reptile");
    EXPECT_TRUE(croc.Find("pulse")->activeSelf());
    EXPECT_FALSE(reptile.Find("pulse")->activeSelf());
    // Choosing another pill moves the light to it and turns the bar to that dragon's health.
    reptile.GetComponent<DragonPill>()->OnClick();
    RunFor(0.5);
    EXPECT_FALSE(croc.Find("pulse")->activeSelf());
    EXPECT_TRUE(reptile.Find("pulse")->activeSelf());
    // The size after half a second, kept so that a restart shows as a smaller one.
    const float swelled = reptile.Find("pulse")->transform().localScale().x;
    EXPECT_GT(swelled, 1.02f);
    // The pill is already the chosen one; its light must begin again all the same, and not carry
    // on from where it was.
    reptile.GetComponent<DragonPill>()->OnClick();
    RunFrames();
    EXPECT_LT(reptile.Find("pulse")->transform().localScale().x, swelled) << "chosen again, it starts over";
    EXPECT_GT(fill().topLeft.g, fill().topLeft.r) << "a healthy dragon's bar is green";

    // The bar belongs to the chosen dragon, so the crocodile is chosen again before its healing is
    // looked at.
    croc.GetComponent<DragonPill>()->OnClick();
    campaign().HealDragon("dragon_crocodile");
    // Healing goes straight to the campaign here, so the screen is told to draw itself again.
    portal.Refresh();
    RunFrames();
    EXPECT_EQ(shadow("dragon_crocodile"), (std::array{0.f, 0.f, 0.f})) << "healed, in its own colours again";
    EXPECT_FALSE(pill("dragon_crocodile").Find("healing")->activeSelf());
    EXPECT_GT(fill().topLeft.g, fill().topLeft.r);
}

TEST_F(BossFightTest, AShownPortalScreenWritesItsDragonsNameAfreshWhenTheLanguageChanges) {
    DragonManager::GetDragonData("dragon_crocodile")->Acquire(false);
    campaign().equippedDragonSku = "dragon_crocodile";
    SceneObject& screen = *Resources::LoadTemplate("UI/Menu/Screens/PF_BossPortalScreen")->Instantiate();
    RunFrames();
    screen.GetComponent<BossPortalScreenController>()->OnBeforeShow();
    RunFrames();
    const Text& name = *screen.Find("Dragon/name")->GetComponent<Text>();
    // The text's key from the dragon's definition, so that the expected name comes from the
    // localization and is not written out here.
    const std::string tid = DragonManager::GetDragonData("dragon_crocodile")->def()->Get("tidName");
    // Whichever language was in use before, at least one of these two is a real change while the
    // screen is shown.
    for (const char* language : {"lang_english", "lang_chinese"}) {
        SCOPED_TRACE(language);
        LocalizationManager::SharedInstance()->SetLanguage(language);
        Broadcaster::Broadcast<BroadcastEventType::LANGUAGE_CHANGED>();
        EXPECT_EQ(name.text(), LocalizationManager::SharedInstance()->Localize(tid));
    }
}

TEST_F(BossFightTest, ThePortalScreenOffersWhatThePortalTheBossAndTheChosenDragonAllow) {
    DragonManager::GetDragonData("dragon_crocodile")->Acquire(false);
    campaign().equippedDragonSku = "dragon_crocodile";
    SceneObject& screen = *Resources::LoadTemplate("UI/Menu/Screens/PF_BossPortalScreen")->Instantiate();
    RunFrames();
    BossPortalScreenController& portal = *screen.GetComponent<BossPortalScreenController>();
    // Being shown and being pressable are separate answers: a button may stay in sight and refuse
    // the press.
    const auto button = [&](std::string_view path) {
        const Button& found = *screen.Find(path)->GetComponent<Button>();
        return std::pair(found.object().activeSelf(), found.interactable());
    };
    const auto shown = [&](std::string_view path) { return screen.Find(path)->activeSelf(); };
    // These parts come and go through an animator, so its target is asked rather than whether the
    // object is active.
    const auto animated = [&](std::string_view path) {
        return screen.Find(path)->GetComponent<ShowHideAnimator>()->visible();
    };
    // The step that sets up the campaign, followed by what the screen must then offer.
    struct Case {
        const char* what;
        std::function<void()> set;
        std::pair<bool, bool> open, play;  // shown, and may be pressed
        bool countdown, heal;
    };
    // The open button shows while the portal is closed or the boss rests, and can be pressed only
    // in the first case. The play button shows while the portal is open and the boss does not
    // rest, and is blocked while the chosen dragon heals.
    const std::vector<Case> cases = {
        {"closed", [&] { campaign().ClosePortal(false); }, {true, true}, {false, true}, false, false},
        {"open", [&] { campaign().OpenPortal(BOSS); }, {false, false}, {true, true}, true, false},
        {"open, the dragon healing",
         [&] {
             campaign().OpenPortal(BOSS);
             campaign().SetDragonHealth("dragon_crocodile", 1.f);
         },
         {false, false},
         {true, false},
         true,
         true},
        {"the boss resting",
         [&] {
             campaign().ClosePortal(true);
             ASSERT_FALSE(campaign().IsBossAvailable(BOSS));
         },
         {true, false},
         {false, true},
         true,
         false},
        // A rest wins over an open portal.
        {"open, the boss resting",
         [&] {
             campaign().OpenPortal(BOSS);
             // Written to the entry after opening, because OpenPortal clears the unlock time. That
             // makes the otherwise unusual mix of an open portal and a resting boss.
             campaign().GetBossSettings(BOSS)->unlockTime = ServerClock::Now().AddHours(1);
         },
         {true, false},
         {false, true},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        portal.OnBeforeShow();
        portal.Refresh();
        // Gives the show and hide animations time to finish.
        RunFor(0.5);
        EXPECT_EQ(button("Portal/open"), c.open);
        EXPECT_EQ(button("Dragon/play"), c.play);
        // The label and the countdown always go together here, be it for the portal's time or the
        // boss's rest.
        EXPECT_EQ(std::pair(shown("Portal/countdown"), shown("Portal/label")), std::pair(c.countdown, c.countdown));
        EXPECT_EQ(std::tuple(animated("Dragon/heal"), animated("Dragon/warning"), shown("Dragon/heal/time")),
                  std::tuple(c.heal, c.heal, c.heal));
        // The cases share one campaign. A wound or a rest left over would change the next case, so
        // both are lifted.
        campaign().HealAllDragons();
        if (const auto boss = campaign().GetBossSettings(BOSS)) boss->unlockTime = DateTime::min;
    }
    // The boss's level and its health left of the level's.
    campaign().OpenPortal(BOSS);
    campaign().SetBossHealth(BOSS, 640.f);
    portal.Refresh();
    const auto text = [&](std::string_view path) { return screen.Find(path)->GetComponent<Text>()->text(); };
    EXPECT_EQ(text("Boss/hp/label"), "640 / 1,000");
    EXPECT_THAT(text("Boss/level"), testing::HasSubstr("1"));
    // Level 2 at 0 HP, and closing the portal then heals the boss, so the label shows the full
    // 2,200 of the new level.
    campaign().SetBossSettings(BOSS, 2, 0.f, 0, 0, false);
    campaign().ClosePortal(false);
    portal.Refresh();
    EXPECT_EQ(text("Boss/hp/label"), "2,200 / 2,200");
    EXPECT_THAT(text("Boss/level"), testing::HasSubstr("2"));
    EXPECT_THAT(text("Portal/open/label"), testing::HasSubstr("6,000")) << "the next level's price";
}

TEST_F(BossFightTest, ADragonWhoseRecoveryEndsWhereItBeganShowsAFullBarOnThePortal) {
    SceneObject& screen = PortalWithTheCrocodile();
    const Shared<IDragonData> dragon = DragonManager::GetDragonData("dragon_crocodile");
    // A record at full health: it heals in no time, so the two ends of the bar's way meet.
    campaign().SetDragonHealth("dragon_crocodile", dragon->maxHealth());
    // Start and end of the recovery are the same instant, so the share of it that has passed would
    // be 0 divided by 0.
    ASSERT_EQ(campaign().GetRecoveryTime("dragon_crocodile"),
              campaign().dragonHitPoints().at("dragon_crocodile").timestamp);
    EXPECT_FALSE(campaign().IsDragonDamaged("dragon_crocodile")) << "whole again at the instant its recovery ends";
    BossPortalScreenController& portal = *screen.GetComponent<BossPortalScreenController>();
    portal.OnBeforeShow();
    ASSERT_EQ(portal.selectedDragonSku(), "dragon_crocodile");
    portal.RefreshCounters();
    // The bar must come out as full, not as empty or as no number at all.
    EXPECT_EQ(screen.Find("bar")->GetComponent<Slider>()->value(), 1.f);
}

TEST_F(BossFightTest, APortalsHealthBarFillsEvenlyFromWhatTheDragonCameBackWithToFull) {
    SceneObject& screen = PortalWithTheCrocodile();
    const Shared<IDragonData> dragon = DragonManager::GetDragonData("dragon_crocodile");
    const float max = dragon->maxHealth();
    const float hp = max / 4.f;
    const double hours = BossCampaign::GetRecoveryDurationHours(max - hp);
    // With a recovery of no length the shares below would all fall at the same moment.
    ASSERT_GT(hours, 0.);
    BossPortalScreenController& portal = *screen.GetComponent<BossPortalScreenController>();
    const Ptr<Slider> bar = screen.Find("bar")->GetComponent<Slider>();
    for (const double healed : {0., 0.5, 0.9}) {
        // A record from so far into its recovery.
        const DateTime when = ServerClock::Now().AddHours(-hours * healed);
        // Loading a save is the way to get a record that began in the past, as SetDragonHealth
        // stamps the present. It also replaces everything else in the campaign.
        campaign().Load(Json::Object(
            {{"dragonHP", Json::Array({Json::Object({{"sku", "dragon_crocodile"},
                                                     {"hp", PersistenceUtils::SafeToString(hp)},
                                                     {"time", PersistenceUtils::SafeToString(when)}})})}}));
        portal.OnBeforeShow();
        portal.RefreshCounters();
        // From a quarter of full health: nothing healed gives 0.25, half gives 0.25 + 0.75 x 0.5 =
        // 0.625, and nine tenths give 0.925.
        EXPECT_NEAR(bar->value(), (hp + (max - hp) * static_cast<float>(healed)) / max, 0.01f) << healed;
    }
}

TEST_F(BossFightTest, ThePortalScreenNoticesItsBossesCooldownEndWhileItIsShown) {
    SceneObject& screen = *MakeTemplate(
                               "{'rect': {}, 'components': {'BossPortalScreenController': {'pillsContainer': 'pills', "
                               "'buttonOpenPortal': 'open'}}, 'children': {'pills': {'rect': {}}, 'open': {'rect': "
                               "{}, 'components': {'Button': {}}}}}")
                               .Instantiate();
    RunFrames();
    // The portal was opened by the fixture, so when the rest of two seconds is over the boss is
    // available and its portal still open.
    campaign().currentBoss()->unlockTime = ServerClock::Now().AddSeconds(2);
    ASSERT_FALSE(campaign().IsBossAvailable(BOSS));
    BossPortalScreenController& portal = *screen.GetComponent<BossPortalScreenController>();
    portal.OnBeforeShow();
    const Button& open = *screen.Find("open")->GetComponent<Button>();
    EXPECT_TRUE(open.object().activeSelf() && !open.interactable()) << "its price shown, not to be paid yet";
    // Runs past the end of the rest without a call to Refresh; the screen has to notice the change
    // by itself.
    RunFor(3.5);
    ASSERT_TRUE(campaign().IsBossAvailable(BOSS));
    EXPECT_FALSE(open.object().activeSelf()) << "the portal is open, and the button goes";
}

TEST_F(BossFightTest, EachDragonChosenOnThePortalPlaysTheChangesEffectAfresh) {
    SceneObject& holder =
        *MakeTemplate("{'components': {'BossDragonChangeFX': {'template': 'fx'}}, 'children': {'fx': {}}}")
             .Instantiate();
    RunFrames();
    // The children other than the template "fx", which stays where it is and serves as the model.
    const auto effects = [&] {
        std::vector<SceneObject*> made;
        for (SceneObject* child : holder.children())
            if (child->name() != "fx") made.push_back(child);
        return made;
    };
    EXPECT_TRUE(effects().empty());
    for (int chosen = 0; chosen < 2; ++chosen) {
        Messenger::Broadcast<MessengerEvents::MENU_BOSS_PORTAL_DRAGON_SELECTED>(std::string("dragon_crocodile"));
        // Still one after the second choice: the effect is used again, and they do not pile up.
        ASSERT_EQ(effects().size(), 1u) << "one effect, played again";
        EXPECT_TRUE(effects().front()->activeSelf());
        EXPECT_EQ(effects().front()->transform().localScale(), Vec3::one);
        // Spoils the scale on purpose, so that the second round shows that replaying sets it back
        // to one.
        effects().front()->transform().setLocalScale(Vec3{2.f, 2.f, 2.f});
    }
}

TEST_F(BossFightTest, HealingAWholeDragonOnThePortalAsksAndChangesNothing) {
    SceneObject& screen =
        *MakeTemplate(
             "{'rect': {}, 'components': {'BossPortalScreenController': {'pillsContainer': 'pills'}}, "
             "'children': {'pills': {'rect': {}}}}")
             .Instantiate();
    RunFrames();
    DragonManager::GetDragonData("dragon_crocodile")->Acquire(false);
    campaign().equippedDragonSku = "dragon_crocodile";
    BossPortalScreenController& portal = *screen.GetComponent<BossPortalScreenController>();
    portal.OnBeforeShow();
    ASSERT_EQ(portal.selectedDragonSku(), "dragon_crocodile");
    // No record means a whole dragon. The price formula still gives 5 for no damage, so the button
    // itself has to check for this.
    ASSERT_FALSE(campaign().dragonHitPoints().contains("dragon_crocodile"));
    const int64_t gems = user().pc();
    portal.OnHealButton();  // a second tap, after a heal, before the button has gone
    // A purchase or a popup that started with a delay would come up within these frames.
    RunFrames(5);
    EXPECT_EQ(user().pc(), gems);
    EXPECT_FALSE(campaign().dragonHitPoints().contains("dragon_crocodile"));
}

TEST(BossResultsTest, StarsGoByTheShareOfTheLevelsHealthTakenInTheRun) {
    // The stars begin at 5, 11 and 16 percent, each limit included: 10.9 still gives one star and
    // 11 gives two.
    for (const auto& [percent, stars] : std::vector<std::pair<float, int>>{
             {4.9f, 0}, {5.f, 1}, {10.9f, 1}, {11.f, 2}, {15.9f, 2}, {16.f, 3}, {100.f, 3}})
        EXPECT_EQ(PopupResultsBoss::StarsFor(percent), stars) << percent;
}

/// The portal's button on the menu, on a screen that outlives the players' profiles as the game shuts down.
using PortalButtonTest = EngineTest;

TEST_F(PortalButtonTest, WithNoProfilesLeftThePortalsButtonAndItsBadgeWaitRatherThanReadingOne) {
    // Asks whether the manager exists without creating it, as SharedInstance might. The test means
    // nothing if a profile is left from before.
    ASSERT_FALSE(UsersManager::isInstanceCreated());
    SceneObject& button =
        *MakeTemplate(
             "{'rect': {}, 'components': {'MenuBossPortalButton': {}, 'MenuDragonBossUINotification': "
             "{'notification': 'badge'}}, 'children': {'badge': {'rect': {}, 'components': "
             "{'UINotification': {}}}}}")
             .Instantiate();
    // Long enough for the button and its badge to run their regular updates, during which a
    // careless read would need a profile.
    RunFor(2.0);
    EXPECT_TRUE(button.activeInHierarchy());
    EXPECT_FALSE(UsersManager::isInstanceCreated()) << "the button or its badge brought the profiles back";
}

}  // namespace
}  // namespace game
