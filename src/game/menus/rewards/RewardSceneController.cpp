/*
 * Stages rewards in a menu's 3D scene, one for each call of OpenReward. That method takes the top
 * of the player's reward stack, grants it unless it is an egg, and hands it to the egg, pet,
 * dragon or currency show. Eggs go on by events: a tap hides the text, the opened egg plays its
 * effects, and OpenReward runs again for the next reward. The other shows build one tween sequence
 * that scales the view in, calls the info panel, swaps a duplicate for its replacement and raises
 * OnAnimFinished. Clear stops all of this and runs before each egg and whenever the scene is
 * disabled or left.
 */
#include "game/menus/rewards/RewardSceneController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/events/CNEventManager.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/components/SelfDestroy.h"
#include "game/core/events/GoalEvents.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/fx/rendering/GodRays.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/eggs/EggView.h"
#include "game/menus/navigation/CameraSnapPoint.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/rewards/RewardInfoUI.h"
#include "game/menus/screens/MenuDragonScreenController.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/rewards/RewardCurrency.h"
#include "game/meta/rewards/RewardItems.h"
#include "game/meta/rewards/RewardMulti.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/widgets/DragControl.h"

namespace game {

DESCRIBE(RewardSceneSetup, view, godrays, sfx)
DESCRIBE(RewardSceneRaritySetup, tapFX, tapFXStatic, openFX, sfx)
DESCRIBE(RewardSceneController, m_eggAnchor, m_rewardAnchor, m_rarityFXSetup, m_petRewardSetup, m_skinRewardSetup,
         m_hcRewardSetup, m_scRewardSetup, m_dragonRewardSetup, m_removeAdsRewardSetup, m_goldenFragmentsRewardsSetup,
         m_goldenFragmentsSwapFX, m_tapFXPool, m_confettiAnchor, m_confettiTemplate, m_eggTapSFX,
         m_goldenEggCompletedSFX, m_halloweenPetSFX, m_photoCameraSnapPoint)

using namespace Metagame;

namespace {

// Passed to SelfDestroy for each confetti copy, which is how the copies get removed.
constexpr float CONFETTI_SECONDS = 9.f;
constexpr float SPIN_UP = 100.f;  // times the idle spin, while a duplicate turns into its replacement

// An empty name means no sound, so setups without one need no check by the caller.
void Play(const std::string& sound) {
    if (!sound.empty()) AudioController::Play(sound);
}

// Stops the emitters before the object goes inactive, so that they are not still set to emit when
// it is next switched on.
void StopFX(const Ref<SceneObject>& fx) {
    if (!fx) return;
    for (ParticleEmitter* emitter : fx->GetComponentsInChildren<ParticleEmitter>(true)) emitter->Stop();
    fx->SetActive(false);
}

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

// Gives `from` at t = 0 and `to` at t = 1, with no clamping. From 0.5 to 50, t = 0.5 gives 25.25.
Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * t;
}

/// The roster shows that dragon when it is next entered.
void SelectOnRoster(const std::string& sku) {
    // Leaves a request on the roster screen and does not switch screens. Without a menu, a roster
    // entry or its controller, it does nothing.
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    ScreenData* const roster = menu ? menu->GetScreenData(MenuScreen::DRAGON_SELECTION) : nullptr;
    if (roster && roster->ui) {
        if (const Ptr<MenuDragonScreenController> screen = roster->ui->GetComponent<MenuDragonScreenController>())
            screen->setPendingToSelectDragon(sku);
    }
}

// Speeds up the horizontal part alone: (0.5, 0.1) becomes (50, 0.1), so the view whirls round
// without tumbling.
Vec2 SpunUp(Vec2 velocity) {
    return {velocity.x * SPIN_UP, velocity.y};
}

}  // namespace

// Ends tweens on the view before hiding it, so a scale still running doesn't carry on into the
// next show. The god rays get their colour back because a pet's show tints them by rarity.
void RewardSceneSetup::Clear() const {
    if (view) {
        Tween::KillAll(&view->transform());
        view->SetActive(false);
    }
    if (godrays) {
        godrays->ResetColor();
        godrays->object().SetActive(false);
    }
}

// Switches the effects off but leaves their parent alone; moving the tap effect back to its pool
// is the controller's part, in Clear.
void RewardSceneRaritySetup::Clear() const {
    StopFX(tapFX);
    StopFX(tapFXStatic);
    if (openFX) openFX->SetActive(false);
}

// Lifecycle

void RewardSceneController::OnCreate() {
    Clear();
    // Kept from creation to destruction, unlike the egg tap listener, so screen changes are heard
    // even while the scene is disabled.
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &RewardSceneController::OnMenuScreenTransitionStart});
}

void RewardSceneController::OnEnable() {
    // Taps matter only while the scene is enabled; OnDisable takes this listener off again.
    Messenger::AddListener<MessengerEvents::EGG_TAP>({this, &RewardSceneController::OnEggTap});
}

// Clear also cancels the sequence and the delayed calls, so a show cut off here raises no
// OnAnimFinished.
void RewardSceneController::OnDisable() {
    Clear();
    Messenger::RemoveListener<MessengerEvents::EGG_TAP>({this, &RewardSceneController::OnEggTap});
}

void RewardSceneController::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &RewardSceneController::OnMenuScreenTransitionStart});
    Clear();
}

// Both may be null, and the code that uses them checks for it. Until this is called, rewards
// appear without text, drag or idle spin.
void RewardSceneController::InitReferences(DragControlRotation* dragController, RewardInfoUI* rewardInfoUI) {
    m_dragController = dragController;
    m_rewardInfoUI = rewardInfoUI;
    if (m_rewardInfoUI) m_rewardInfoUI->setGoldenEggCompletedSFX(m_goldenEggCompletedSFX);
}

// The egg on stage, or null when there is none; OnEggCollected compares with it to tell its own
// egg from others.
Shared<Egg> RewardSceneController::eggData() const {
    return m_eggView ? m_eggView->eggData() : nullptr;
}

// Presenting

void RewardSceneController::OpenReward() {
    // Presents one reward and returns; the rest wait on the stack for the next call. Without a
    // user or with an empty stack, it goes straight to the start and end events.
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // Goes round again only after a bundle. It relies on Collect taking the bundle off the stack:
    // if the same bundle stayed on top, the loop would not end.
    while (user && !user->rewardStack().empty()) {
        m_currentReward = user->rewardStack().back();
        const RewardPtr reward = m_currentReward;
        if (m_rewardInfoUI) m_rewardInfoUI->SetRewardType({});

        if (dynamic_cast<RewardEgg*>(reward.get())) {
            OpenEggReward();  // granted when it is tapped open
        } else if (dynamic_cast<RewardMulti*>(reward.get())) {
            reward->Collect();  // what it holds goes on the stack, or is granted without a show
            continue;
        } else {
            // Granted before the show is built, so leaving the screen halfway doesn't cost the
            // player the reward.
            reward->Collect();
            if (dynamic_cast<RewardPet*>(reward.get())) {
                OpenPetReward();
            } else if (dynamic_cast<RewardSkin*>(reward.get())) {
                const std::string dragon = reward->def() ? reward->def()->Get("dragonSku") : "";
                // A skin is shown worn by the dragon it belongs to. The last argument lets its
                // text appear even for a duplicate, unlike the dragon and fire calls below.
                OpenDragonLikeReward(m_skinRewardSetup, dragon, reward->sku(), {}, 0.6f, true);
            } else if (dynamic_cast<RewardDragon*>(reward.get())) {
                if (DragonManager::GetDragonData(reward->sku())) SelectOnRoster(reward->sku());
                const Definition skin = IDragonData::GetDefaultDisguise(reward->sku());
                OpenDragonLikeReward(m_dragonRewardSetup, reward->sku(), skin ? skin->sku() : "", {}, 0.6f, false);
            } else if (dynamic_cast<RewardRemoveAds*>(reward.get())) {
                // Needed here because OpenCurrencyReward leaves out its own hiding for this setup.
                HideAllRewards();
                OpenCurrencyReward(m_removeAdsRewardSetup);
            } else if (dynamic_cast<RewardFire*>(reward.get())) {
                // A dragon of the last tier shows it on the biggest classic dragon owned.
                std::shared_ptr<IDragonData> dragon = DragonManager::CurrentDragon();
                if (dragon && dragon->tier() == DragonTier::TIER_6) {
                    const auto& classics = DragonManager::GetDragonsByOrder(DragonType::CLASSIC);
                    // Walks from the end of the order and stops at the first owned dragon. If none
                    // is owned, the current dragon is kept.
                    for (auto it = classics.rbegin(); it != classics.rend(); ++it) {
                        if ((*it)->isOwned()) {
                            dragon = *it;
                            break;
                        }
                    }
                }
                const std::string dragonSku = dragon ? dragon->sku() : "";
                // A fire has no view of its own: it uses the skin's, with the dragon in the
                // disguise the player has equipped.
                OpenDragonLikeReward(m_skinRewardSetup, dragonSku, user->GetEquipedDisguise(dragonSku), reward->sku(),
                                     0.6f, false);
            } else if (const RewardSetup* setup = CurrencySetup(*reward)) {
                // Has to be the last case, since CurrencySetup answers with the soft currency's
                // setup for any currency it doesn't single out.
                OpenCurrencyReward(*setup);
            }
        }
        // Raised once the show has been set up; OnAnimFinished follows from the end of the
        // sequence. An egg raises no end here, as its show goes on when it is tapped.
        OnAnimStarted.Invoke();
        return;
    }
    // Nothing to show: the screen still hears of a start and an end.
    OnAnimStarted.Invoke();
    // The delay keeps the end out of this call, so a listener can finish handling the start first.
    CallAfter("finished", 0.1f, {this, [this] { OnAnimFinished.Invoke(); }});
}

// Kills the sequence before it, so two shows never drive the same view or spin at once. The steps
// a show adds to the returned handle land in the stored sequence, which Clear can kill.
Tween RewardSceneController::NewSequence() {
    m_sequence.Kill();
    m_sequence = Tween::Sequence(this);
    return m_sequence;
}

void RewardSceneController::ShowInfo(const RewardPtr& reward, const std::string& extra) {
    if (m_rewardInfoUI) m_rewardInfoUI->InitAndAnimate(reward, extra);
}

// With no drag control this is zero, and the spin-up of zero is still zero, so the spin steps need
// no check of their own.
Vec2 RewardSceneController::BaseIdleVelocity() const {
    return m_dragController ? m_dragController->idleVelocity() : Vec2();
}

void RewardSceneController::SetIdleVelocity(Vec2 velocity) {
    if (m_dragController) m_dragController->setIdleVelocity(velocity);
}

void RewardSceneController::OpenEggReward() {
    // The cast holds because OpenReward comes here only for an egg. The local pointer keeps the
    // egg alive through the Clear in InitEggView and inside the delayed call.
    const auto eggReward = std::dynamic_pointer_cast<RewardEgg>(m_currentReward);
    const Shared<Egg>& egg = eggReward->egg();
    egg->ChangeState(EggState::OPENING);
    InitEggView(egg);
    if (m_eggView) m_eggView->object().SetActive(true);
    // Scheduled after InitEggView on purpose: that method starts with Clear, which would cancel
    // the call.
    CallAfter("eggInfo", 0.25f, {this, [this, eggReward] { ShowInfo(eggReward); }});
}

// Reacts to the first tap on the egg on stage; later taps and other eggs are ignored. The egg's
// text goes away and the tap sound plays.
void RewardSceneController::OnEggTap(EggView* view, int tapCount) {
    if (!view || view != m_eggView.get() || tapCount != 1) return;
    if (m_rewardInfoUI) m_rewardInfoUI->SetRewardType({});
    Play(m_eggTapSFX);
}

// Effects and explosion are for the egg on stage, while the counters at the end take any egg that
// is reported. The listener is on from InitEggView until the next Clear.
void RewardSceneController::OnEggCollected(const Shared<Egg>& egg) {
    if (egg && egg == eggData() && m_currentReward) {
        // The rarity serves as an index into the effects list, hence the bound check: a rarity
        // past the end gets no tap effect, but the explosion still follows.
        const auto rarity = static_cast<size_t>(m_currentReward->rarity());
        if (rarity < m_rarityFXSetup.size()) {
            const RaritySetup& setup = m_rarityFXSetup[rarity];
            if (setup.tapFX && m_eggView->anchorFX()) {
                // The effect moves onto the egg and is reset to sit exactly at its anchor. It is
                // now part of the egg's hierarchy, so Clear must return it to the pool before the
                // egg is destroyed.
                setup.tapFX->transform().SetParent(m_eggView->anchorFX().get(), Keep::Local);
                setup.tapFX->transform().setLocalPosition(Vec3());
                setup.tapFX->transform().setLocalRotation(Quat::identity);
                setup.tapFX->transform().setLocalScale(Vec3::one);
            }
            TriggerFX(setup.tapFX);
            TriggerFX(setup.tapFXStatic);
        }
        // Gives the tap effect time to play before the egg disappears.
        CallAfter("eggExplosion", UIConstants::openEggExplosionDuration(),
                  {this, &RewardSceneController::LaunchEggExplosionAnim});
    }
    if (!egg) return;
    // The China edition counts every egg opened here.
    const bool standard = egg->def()->sku() == Egg::SKU_STANDARD_EGG;
    if (const Ptr<CNEventManager> events = CNEventManager::SharedInstance()) {
        events->UpdateCNEvent(
            standard ? CNSubEventType::EVENT_TYPE_OPEN_STANDARD_EGG : CNSubEventType::EVENT_TYPE_OPEN_PREMIUM_EGG, 1);
    }
    // A standard egg counts as incubated here and any other as opened, so one egg advances one of
    // the two missions.
    KPXDragonHallManager::instance()->UpdateDragonHallMission(
        standard ? HallMissionType::INCUBATE_EGG : HallMissionType::OPEN_EGG, 1);
    // Unlike the two counters above, this one uses the same mission for both kinds and tells them
    // apart by the egg's sku.
    KPXDragonRevivalManager::instance()->UpdateChapterMission(MainMissionType::OPEN_EGG, egg->def()->sku(), "", 1);
}

void RewardSceneController::LaunchEggExplosionAnim() {
    // The egg may have been removed since this call was scheduled.
    if (!m_eggView) return;
    // Hidden rather than destroyed; Clear destroys it later, after taking back the tap effect
    // parented to it.
    m_eggView->object().SetActive(false);
    // Without a current reward the lowest effects are used, those of COMMON.
    const auto rarity = static_cast<size_t>(m_currentReward ? m_currentReward->rarity() : Rarity::COMMON);
    const RaritySetup* setup = rarity < m_rarityFXSetup.size() ? &m_rarityFXSetup[rarity] : nullptr;
    if (setup) TriggerFX(setup->openFX);
    const auto eggReward = std::dynamic_pointer_cast<RewardEgg>(m_currentReward);
    // The content is looked at just to choose the sound; showing it is left to OpenReward.
    const RewardPtr content = eggReward ? eggReward->reward() : nullptr;
    const bool halloween = content && content->def() && content->def()->Get("associatedSeason") == "halloween";
    // The season's sound goes before the rarity's. With no setup for the rarity the name is empty,
    // and Play does nothing.
    Play(halloween ? m_halloweenPetSFX : setup ? setup->sfx : "");
    // Opens whatever is on top of the stack by then, which is how the egg's content gets a show of
    // its own. The short wait lets the burst cover the change.
    CallAfter("eggContent", 0.35f, {this, &RewardSceneController::OpenReward});
}

// Order matters in the opening steps: hiding comes first, because it would also hide and unload
// the view being set up.
void RewardSceneController::OpenPetReward() {
    const RewardPtr reward = m_currentReward;
    HideAllRewards();
    ShowSetup(m_petRewardSetup);
    if (!m_petRewardSetup.view) return;
    Transform& view = m_petRewardSetup.view->transform();
    if (const Ptr<MenuPetLoader> loader = m_petRewardSetup.view->GetComponentInChildren<MenuPetLoader>(true)) {
        loader->Setup(MenuPetLoader::Mode::MANUAL, MenuPetPreview::Anim::IN, true);
        loader->Load(reward->sku());
    }
    const Tween sequence = NewSequence();
    sequence.AppendInterval(0.05f);
    // Grows the view from nothing to the scale it has now, going slightly past it before settling.
    sequence.Append(Tweens::Scale(&view, view.localScale(), 0.5f).From(Vec3()).Ease(Ease::OutBack));
    // Timed back from the end so far: 0.05 s of waiting and 0.5 s of growing make 0.55 s, so the
    // text comes in at 0.40 s, while the pet is still settling.
    sequence.InsertCall(sequence.duration() - 0.15f, {this, [this, reward] { ShowInfo(reward); }});
    // The pet can be turned by hand once it has reached full size.
    sequence.AppendCall({this, [this, &view] { SetDragTarget(&view); }});
    ShowGodrays(sequence, m_petRewardSetup, UIConstants::GetRarityColor(reward->rarity()));

    if (const RewardPtr& replacement = reward->replacement()) {
        const RewardSetup* setup = nullptr;
        std::string tid;
        // Only these three currencies are turned into a swap. For anything else the text id stays
        // empty, and the duplicate is shown without one.
        switch (replacement->currency()) {
            case Currency::GOLDEN_FRAGMENTS: {
                const auto rarity = static_cast<size_t>(reward->rarity());
                // Uses the rarity of the pet, not of the fragments, as the index. Past the end of
                // the list, the swap still runs with its text but has no setup for sound, rays or
                // dragging.
                if (rarity < m_goldenFragmentsRewardsSetup.size()) setup = &m_goldenFragmentsRewardsSetup[rarity];
                tid = "TID_EGG_REWARD_DUPLICATED_1";
                break;
            }
            case Currency::HARD:
                setup = &m_hcRewardSetup;
                tid = "TID_EGG_REWARD_DUPLICATED_3";
                break;
            case Currency::SOFT:
                setup = &m_scRewardSetup;
                tid = "TID_EGG_REWARD_DUPLICATED_2";
                break;
            default: break;
        }
        if (!tid.empty()) {
            const std::string name = reward->def() ? Localized(reward->def()->Get("tidName")) : "";
            AppendReplacementAnim(sequence, setup,
                                  Localized(tid, {name, StringUtils::FormatNumber(replacement->amount())}));
        }
    }
    // Added last, so with a duplicate it comes after the swap and not after the pet's entry.
    sequence.AppendCall({this, [this] { OnAnimFinished.Invoke(); }});
    const PetSoulData* souls = PetSoulManager::instance()->GetPetSoulDataWithSku(reward->sku());
    // Runs now, before the delayed ShowInfo. The hint becomes visible when InitAndAnimate finds
    // the same soul data and keeps the extra line active.
    if (souls && (souls->currentSoul != 0 || souls->currentRank != 0) && m_rewardInfoUI)
        m_rewardInfoUI->ShowSoulTextCN();
}

// Shared by skins, dragons and fires. The caller picks the setup and what the loader dresses the
// dragon in; an empty fire sku means none was asked for. The reward itself comes from
// m_currentReward, which has to be set before the call.
void RewardSceneController::OpenDragonLikeReward(const RewardSetup& setup, std::string_view dragonSku,
                                                 std::string_view skinSku, std::string_view fireSku,
                                                 float scaleDuration, bool infoForDuplicate) {
    const RewardPtr reward = m_currentReward;
    HideAllRewards();
    ShowSetup(setup);
    if (!setup.view) return;
    Transform& view = setup.view->transform();
    if (const Ptr<MenuDragonLoader> loader = setup.view->GetComponentInChildren<MenuDragonLoader>(true)) {
        loader->Setup(MenuDragonLoader::Mode::MANUAL, MenuDragonPreview::Anim::IDLE, true);
        loader->LoadDragon(std::string(dragonSku), std::string(skinSku), false, std::string(fireSku));
    }
    LaunchConfettiFX(true);
    const Tween sequence = NewSequence();
    sequence.AppendInterval(0.05f);
    sequence.Append(Tweens::Scale(&view, view.localScale(), scaleDuration).From(Vec3()).Ease(Ease::OutBack));
    // For a scale of 0.6 s the sequence is 0.65 s long here, so the text appears at 0.50 s. If a
    // duplicate's text is not wanted, the panel stays quiet until the replacement appears.
    if (infoForDuplicate || !reward->WillBeReplaced())
        sequence.InsertCall(sequence.duration() - 0.15f, {this, [this, reward] { ShowInfo(reward); }});
    sequence.AppendCall({this, [this, &view] { SetDragTarget(&view); }});
    // No tint: the rays keep the colour they were given, as rarity colours are used for pets
    // alone.
    ShowGodrays(sequence, setup, std::nullopt);
    // ReplacementText reads the replacement without a check, so this test has to stay in front of
    // it.
    if (reward->replacement())
        AppendReplacementAnim(sequence, ReplacementSetup(*reward->replacement()), ReplacementText(*reward));
    sequence.AppendCall({this, [this] { OnAnimFinished.Invoke(); }});
}

void RewardSceneController::OpenCurrencyReward(const RewardSetup& setup) {
    const RewardPtr reward = m_currentReward;
    // Compares addresses, not contents, so callers must pass the member itself; a copy of the
    // setup would take the ordinary path.
    if (&setup != &m_removeAdsRewardSetup) {
        HideAllRewards();
        ShowSetup(setup);
    } else {
        m_currentRewardSetup = &setup;
    }
    const Vec2 base = BaseIdleVelocity();
    const Tween sequence = NewSequence();
    // Holding the setup by reference is fine because the setups are members of this controller,
    // and Clear kills the sequence before they go.
    sequence.InsertCall(0.f, {this, [this, reward, &setup] {
                                  ShowInfo(reward);
                                  Play(setup.sfx);
                                  if (setup.godrays) setup.godrays->object().SetActive(true);
                              }});
    if (setup.view) {
        Transform& view = setup.view->transform();
        SetDragTarget(&view);
        sequence.Append(Tweens::Scale(&view, view.localScale(), 1.f).From(Vec3()).Ease(Ease::OutBack));
    }
    // Starts at a hundred times the idle spin and slows down over 2 s, fast at first and then
    // gently. With a base of 0.5 it falls from 50 back to 0.5.
    sequence.Join(Tween::Over(this, 2.f, [this, base](float t) {
                      SetIdleVelocity(Lerp(SpunUp(base), base, t));
                  }).Ease(Ease::OutCubic));
    sequence.AppendCall({this, [this] { OnAnimFinished.Invoke(); }});
}

// A reward about to be replaced gets no rays; they are kept for what the player ends up with. The
// rays are switched on at once, but grow from nothing 0.15 s into the sequence.
void RewardSceneController::ShowGodrays(const Tween& sequence, const RewardSetup& setup, std::optional<Color> tint) {
    if (!setup.godrays || m_currentReward->WillBeReplaced()) return;
    if (tint) setup.godrays->Tint(*tint);
    setup.godrays->object().SetActive(true);
    Transform& rays = setup.godrays->transform();
    sequence.Insert(0.15f, Tweens::Scale(&rays, rays.localScale(), 0.05f).From(Vec3()).Ease(Ease::OutBack));
}

// Duplicates

const RewardSceneSetup* RewardSceneController::CurrencySetup(const Metagame::Reward& reward) const {
    // Fragments have a setup for each rarity, and null if the rarity is past the end of the list.
    // Hard currency has one, and everything else falls to the soft currency's.
    switch (reward.currency()) {
        case Currency::GOLDEN_FRAGMENTS: {
            const auto rarity = static_cast<size_t>(reward.rarity());
            return rarity < m_goldenFragmentsRewardsSetup.size() ? &m_goldenFragmentsRewardsSetup[rarity] : nullptr;
        }
        case Currency::HARD: return &m_hcRewardSetup;
        default: return &m_scRewardSetup;
    }
}

// Chooses the setup whose sound, rays and view the swap works with. An unknown type gives null,
// which the swap accepts and goes without those.
const RewardSceneSetup* RewardSceneController::ReplacementSetup(const Metagame::Reward& replacement) const {
    const std::string& type = replacement.type();
    if (type == "skin") return &m_skinRewardSetup;
    if (type == "sc") return &m_scRewardSetup;
    if (type == "gf") return m_goldenFragmentsRewardsSetup.empty() ? nullptr : &m_goldenFragmentsRewardsSetup.front();
    if (type == "pc" || type == "fire") return &m_hcRewardSetup;
    if (type == "pet") return &m_petRewardSetup;
    if (type == "removeAds") return &m_removeAdsRewardSetup;
    if (type == "dragon") return &m_dragonRewardSetup;
    return nullptr;
}

// The caller must make sure there is a replacement.
std::string RewardSceneController::ReplacementText(const Metagame::Reward& shown) const {
    const Metagame::Reward& replacement = *shown.replacement();
    // These types are called by name; the others are told as a number and a unit.
    static constexpr std::array<std::string_view, 5> NAMED{"fire", "dragon", "skin", "pet", "removeAds"};
    const int64_t amount = replacement.amount();
    // An amount of 50 gives "50" with the plural unit, while 1 takes the singular one.
    const std::string name = std::ranges::find(NAMED, replacement.type()) != NAMED.end()
                                 ? Localized(replacement.GetTID(false))
                                 : Localized("TID_REWARD_AMOUNT", {StringUtils::FormatNumber(amount),
                                                                   Localized(replacement.GetTID(amount > 1))});
    return Localized("TID_REWARD_DUPLICATED", {Localized(shown.GetTID(shown.amount() > 1)), name});
}

// Adds the change from duplicate to replacement to the end of a running show: spin up, hide the
// text, flash, exchange the views, show the new text, spin down. A null setup drops the sound,
// rays and drag target but keeps the rest.
void RewardSceneController::AppendReplacementAnim(const Tween& sequence, const RewardSetup* setup,
                                                  const std::string& text) {
    const RewardPtr replacement = m_currentReward->replacement();
    if (!replacement) return;
    const Vec2 base = BaseIdleVelocity();
    // Speeds up slowly at first and hardest at the end, so the spin is at its fastest when the
    // views are exchanged.
    sequence.Append(Tween::Over(this, 1.5f, [this, base](float t) {
                        SetIdleVelocity(Lerp(base, SpunUp(base), t));
                    }).Ease(Ease::InCubic));
    // Taken after the spin-up is added, as the moment of the swap. For a pet that is 0.55 + 1.5 =
    // 2.05 s, which hides the text at 1.80 s and starts the flash at 1.90 s.
    const float end = sequence.duration();
    sequence.InsertCall(end - 0.25f, {this, [this] {
                                          if (m_rewardInfoUI && m_rewardInfoUI->showHideAnimator())
                                              m_rewardInfoUI->showHideAnimator()->Hide();
                                      }});
    sequence.InsertCall(end - 0.15f, {this, [this, setup] {
                                          TriggerFX(m_goldenFragmentsSwapFX);
                                          if (setup) Play(setup->sfx);
                                      }});
    sequence.AppendCall({this, [this, replacement, setup] {
                             // Must come before InitRewardView, which makes the replacement's
                             // setup the current one; afterwards the old rays could no longer be
                             // reached this way.
                             if (m_currentRewardSetup && m_currentRewardSetup->godrays)
                                 m_currentRewardSetup->godrays->object().SetActive(false);
                             InitRewardView(replacement);
                             // Points the drag control at the new view. With no view it is given
                             // null, which also switches the control off.
                             SetDragTarget(setup && setup->view ? &setup->view->transform() : nullptr);
                         }});
    sequence.AppendCall({this, [this, replacement, setup, text] {
                             ShowInfo(replacement, text);
                             if (setup && setup->godrays) setup->godrays->object().SetActive(true);
                         }});
    // Brings the spin back to the idle speed it had when the sequence was built, so the speed-up
    // leaves no trace.
    sequence.Join(Tween::Over(this, 2.f, [this, base](float t) {
                      SetIdleVelocity(Lerp(SpunUp(base), base, t));
                  }).Ease(Ease::OutCubic));
    // Done while the sequence is being built, not at the swap, so the roster gets the dragon even
    // if the show is cut short.
    if (replacement->type() == "dragon" && DragonManager::GetDragonData(replacement->sku()))
        SelectOnRoster(replacement->sku());
}

// Views

void RewardSceneController::InitEggView(const Shared<Egg>& egg) {
    // Wipes the stage first, including delayed calls and the old egg's listener, so callers have
    // to schedule their own calls afterwards. It leaves m_currentReward alone, which OpenReward
    // has just set to this egg.
    Clear();
    // Clear has just removed any earlier registration, so there is one at a time, and the flag
    // tells the next Clear to take it off.
    Messenger::AddListener<MessengerEvents::EGG_OPENED>({this, &RewardSceneController::OnEggCollected});
    m_listensToEggOpened = true;
    m_eggView = EggView::CreateFromData(egg).get();
    if (!m_eggView) return;
    if (m_eggAnchor) {
        m_eggAnchor->SetActive(true);
        m_eggView->transform().SetParent(&m_eggAnchor->transform(), Keep::Local);
        // Set in world space after parenting, so the egg stands exactly on the anchor whatever
        // offset it was created with.
        m_eggView->transform().setPosition(m_eggAnchor->transform().position());
    }
    // Left inactive for the caller; OpenEggReward switches it on.
    m_eggView->object().SetActive(false);
}

// Puts a reward on stage without a sequence, for use inside the swap. The type code decides the
// setup, and an unknown code leaves the stage as it was.
void RewardSceneController::InitRewardView(const RewardPtr& reward) {
    const std::string& type = reward->type();
    if (type == "egg") {
        if (const auto egg = std::dynamic_pointer_cast<RewardEgg>(reward)) InitEggView(egg->egg());
        return;
    }
    const RewardSetup* setup = nullptr;
    if (type == "skin" || type == "fire") setup = &m_skinRewardSetup;
    if (type == "sc" || type == "gf" || type == "pc") setup = CurrencySetup(*reward);
    if (type == "pet") setup = &m_petRewardSetup;
    if (type == "dragon") setup = &m_dragonRewardSetup;
    if (!setup) return;
    // Hiding has to come first: the replacement may use the very view that is on screen, and
    // hiding later would switch it off again.
    HideAllRewards();
    ShowSetup(*setup);
    if (!setup->view) return;
    if (type == "pet") {
        if (const Ptr<MenuPetLoader> loader = setup->view->GetComponentInChildren<MenuPetLoader>(true)) {
            // Uses the idle pose where OpenPetReward plays an entry, as the swap itself brings the
            // pet in.
            loader->Setup(MenuPetLoader::Mode::MANUAL, MenuPetPreview::Anim::IDLE, true);
            loader->Load(reward->sku());
        }
    } else if (type == "dragon") {
        if (const Ptr<MenuDragonLoader> loader = setup->view->GetComponentInChildren<MenuDragonLoader>(true)) {
            // A dragon comes in its default disguise; without one, the loader gets an empty skin
            // sku.
            const Definition skin = IDragonData::GetDefaultDisguise(reward->sku());
            loader->Setup(MenuDragonLoader::Mode::MANUAL, MenuDragonPreview::Anim::IDLE, true);
            loader->LoadDragon(reward->sku(), skin ? skin->sku() : "", false, "");
        }
    }
}

// Keeps a pointer to the setup, not a copy, so the list of fragment setups must not be resized
// while a reward is on stage.
void RewardSceneController::ShowSetup(const RewardSetup& setup) {
    m_currentRewardSetup = &setup;
    if (setup.view) setup.view->SetActive(true);
}

// Clears the views and also unloads the dragon and pet models in them, so callers load anew after
// showing a setup. m_currentRewardSetup is not touched; ShowSetup or Clear changes it.
void RewardSceneController::HideAllRewards() {
    const auto unloadDragon = [](const RewardSetup& setup) {
        if (!setup.view) return;
        if (const Ptr<MenuDragonLoader> loader = setup.view->GetComponentInChildren<MenuDragonLoader>(true))
            loader->UnloadDragon();
    };
    m_skinRewardSetup.Clear();
    unloadDragon(m_skinRewardSetup);
    m_petRewardSetup.Clear();
    if (m_petRewardSetup.view) {
        if (const Ptr<MenuPetLoader> loader = m_petRewardSetup.view->GetComponentInChildren<MenuPetLoader>(true))
            loader->Unload();
    }
    m_hcRewardSetup.Clear();
    m_scRewardSetup.Clear();
    for (const RewardSetup& setup : m_goldenFragmentsRewardsSetup) setup.Clear();
    m_dragonRewardSetup.Clear();
    unloadDragon(m_dragonRewardSetup);
}

// Can be called at any time and repeatedly, even with nothing on stage. m_currentReward survives
// it, because OpenEggReward clears the stage while that reward is being opened.
void RewardSceneController::Clear() {
    m_sequence.Kill();
    CancelAllCalls();
    for (const RaritySetup& setup : m_rarityFXSetup) {
        // Has to happen before the egg is destroyed below: an effect still parented to the egg
        // would be destroyed with it and missing for the next one.
        if (setup.tapFX && m_tapFXPool) setup.tapFX->transform().SetParent(m_tapFXPool.get(), Keep::Local);
        setup.Clear();
    }
    // Lets go of the view before the views are hidden and the egg is destroyed.
    SetDragTarget(nullptr);
    if (m_eggView) m_eggView->object().DestroyNow();
    m_eggView = nullptr;
    // The flag is there because Clear often runs with no egg listener on, at creation for one.
    if (m_listensToEggOpened)
        Messenger::RemoveListener<MessengerEvents::EGG_OPENED>({this, &RewardSceneController::OnEggCollected});
    m_listensToEggOpened = false;
    HideAllRewards();
    m_currentRewardSetup = nullptr;
    StopFX(m_goldenFragmentsSwapFX);
}

// Restores the control while it still holds the old target, and only then switches to the new one.
// Null releases the target and turns the control off.
void RewardSceneController::SetDragTarget(Transform* target) {
    if (!m_dragController) return;
    m_dragController->RestoreOriginalValue(false);
    m_dragController->setTarget(target);
    m_dragController->object().SetActive(target != nullptr);
}

void RewardSceneController::TriggerFX(const Ref<SceneObject>& fx) const {
    if (!fx) return;
    fx->SetActive(true);
    for (ParticleEmitter* emitter : fx->GetComponentsInChildren<ParticleEmitter>(true)) {
        // Stopping and clearing first makes the effect start afresh, with no particles left over
        // from an earlier run.
        emitter->Stop();
        emitter->Clear();
        emitter->Play();
    }
    if (const Ptr<Animator> animator = fx->GetComponent<Animator>()) {
        // The rarity is set before the trigger so that the animation it starts can depend on it.
        // Without a current reward it is 0.
        animator->SetInt("rarity", m_currentReward ? static_cast<int>(m_currentReward->rarity()) : 0);
        animator->SetTrigger("start");
    }
}

// Without an anchor or a template name there is neither confetti nor sound. If the template fails
// to load, the sound still plays.
void RewardSceneController::LaunchConfettiFX(bool sound) {
    if (!m_confettiAnchor || m_confettiTemplate.empty()) return;
    if (const Ptr<SceneObject> prefab = Resources::LoadTemplate(m_confettiTemplate)) {
        // Each launch makes a new copy that removes itself, so Clear has no confetti to deal with.
        const Ptr<SceneObject> confetti = prefab->Instantiate(&m_confettiAnchor->object(), Keep::Local);
        SelfDestroy::AddToObject(*confetti, CONFETTI_SECONDS);
    }
    if (sound) Play("gv_unlock_dragon");
}

void RewardSceneController::OnMenuScreenTransitionStart(MenuScreen from, MenuScreen to) {
    // Going to the photo screen keeps the reward on stage, so it is still there to be
    // photographed. Changes from or to no screen are ignored too.
    if (from == MenuScreen::NONE || to == MenuScreen::NONE || to == MenuScreen::PHOTO) return;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    ScreenData* const data = menu ? menu->GetScreenData(from) : nullptr;
    // The listener hears all screen changes, so this lets through only those that leave a screen
    // using this scene.
    if (!data || data->scene3d.get() != this) return;
    // The reward screens keep out of the history (their screens refuse to be gone back to), so going back from the
    // next screen does not return here.
    Clear();
    // Dropped separately, since Clear keeps it. From here on, effects that ask for a rarity fall
    // back to the lowest.
    m_currentReward = nullptr;
}

}  // namespace game
