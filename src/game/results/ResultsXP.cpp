/*
 * Plays the experience gain after a run and presents the skins and the dragon it unlocked. The
 * bar's Init turns start and end of the run into fractions of the whole bar, LaunchAnimation
 * tweens between them, and OnAnimationFinished hands control to the experience step, which asks
 * the skin and dragon steps whether they have something to show. Those two decide that in their
 * own DoInit from the same start-of-run helpers, so the bar and the screens after it rest on the
 * same figures. While the results test is on, its values replace the real ones in all three
 * places.
 */
#include "game/results/ResultsXP.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/audio/AudioObject.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/GameSettings.h"
#include "game/app/SceneController.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/china/features/KPXModify.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/devtools/cheats/CPResultsScreenTest.h"
#include "game/fx/particles/ParticleScaler.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/menus/GameVars.h"
#include "game/menus/currency/CurrencyCounters.h"
#include "game/menus/info/LockViews.h"
#include "game/menus/info/MenuDragonInfo.h"
#include "game/menus/info/PowerIcon.h"
#include "game/menus/info/PowerTooltips.h"
#include "game/menus/popups/PopupDragonInfo.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/DragonProgression.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/platform/share/ShareScreenDragon.h"
#include "game/platform/share/ShareScreensManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/results/ResultsSceneController.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/DragControl.h"
#include "game/ui/widgets/UITooltip.h"

namespace game {

DESCRIBE(ResultsScreenDisguiseFlag, m_nameText, m_previewImage)
DESCRIBE(ResultsScreenXPBar, m_infoText, m_secondaryXPBar, m_receiveFX, m_receiveFXSound, m_levelUpFX, m_levelUpFXSound,
         m_nextDragonRoot, m_nextDragonIcon, m_dragonUnlockFX, m_lockIcon, m_disguisesContainer, m_disguisesFoldToggle,
         m_disguiseUnlockTemplate, OnAnimationFinished, LaunchAnimation, ToggleFlags)
DESCRIBE(ResultsScreenStepXp, m_xpBar)
DESCRIBE(ResultsScreenSkinPower, m_powerIcon, m_powerTooltip)
DESCRIBE(ResultsScreenStepSkinUnlocked, m_preview, m_dragControl, m_skinNameText, m_powerIcon, m_buttonsGroup,
         m_purchaseButton, m_shareButtonGroup, m_skinPowerWithTooltip, m_skinPowerWithoutTooltip, OnPurchaseSkinButton,
         OnShareButton, PreviewScaledFinished)
DESCRIBE(ResultsScreenStepDragonUnlocked, m_preview, m_dragControl, m_dragonNameText, m_dragonTierIconContainer,
         m_newPreysInfo, m_healthText, m_energyText, m_speedText, m_shareButtonAnim, m_purchaseButtonsAnim,
         m_scPriceSetup, m_hcPriceSetup, OnUnlockWithSC, OnUnlockWithPC, OnShareButton, OnDragonInfoButton)

namespace {

// Dereferences the current user directly, so one must be set before the steps touch the wardrobe.
UserProfile& User() {
    return *UsersManager::currentUser();
}

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

// Null when there is no current dragon and also when the current one is not a DragonDataClassic.
// Callers have to handle both, since only the classic kind gives them the progression they need.
std::shared_ptr<DragonDataClassic> CurrentClassic() {
    return std::dynamic_pointer_cast<DragonDataClassic>(std::shared_ptr<IDragonData>(DragonManager::CurrentDragon()));
}

bool IsOwnedSkin(std::string_view sku) {
    return User().wardrobe()->GetSkinState(sku) == SkinState::OWNED;
}

std::string WholeNumber(float value) {
    return StringUtils::FormatNumber(static_cast<double>(value), 0);
}

/// Where the dragon stood when the run began. A dragon lent for the run, as in the guided first runs, gains the
/// player's own nothing: that one is shown where it stands.
bool FlewTheRun(const IDragonData& dragon) {
    return dragon.sku() == RewardManager::runDragonSku();
}

// The second value is progress inside the level, not along the bar: level 3 and 0.5 means halfway
// from 3 to 4. For a dragon that did not fly the run, start and present state are the same, so the
// bar has nothing to fill and no skin counts as newly unlocked.
std::pair<int, float> StartOfRun(const DragonDataClassic& dragon) {
    if (FlewTheRun(dragon)) return {RewardManager::dragonInitialLevel(), RewardManager::dragonInitialLevelProgress()};
    return {dragon.progression()->level(), dragon.progression()->progressCurrentLevel()};
}

/// Whether the dragon after `dragon` was locked when the run began.
bool NextLockedAtStart(const IDragonData& dragon, const IDragonData& next) {
    return FlewTheRun(dragon) ? RewardManager::nextDragonLocked() : next.isLocked();
}

/// A level and a place on the bar from a test fraction, as the results test gives them.
std::pair<int, float> FromTestDelta(float delta, int maxLevel) {
    int level = static_cast<int>(std::floor(static_cast<float>(maxLevel) * delta));
    if (level >= maxLevel) return {maxLevel, 1.f};
    return {level, delta};
}

}  // namespace

// ResultsScreenDisguiseFlag

void ResultsScreenDisguiseFlag::OnCreate() {
    m_animator = GetComponent<Animator>().get();
}

// The definition is stored before the check, so an empty one replaces the old value while name and
// picture stay as they were. A sprite that fails to load likewise leaves the present picture in
// place.
void ResultsScreenDisguiseFlag::InitFromDef(Definition def) {
    m_def = std::move(def);
    if (!m_def) return;
    if (m_nameText) m_nameText->Localize(m_def->Get("tidName"));
    if (m_previewImage)
        if (auto sprite = GVAddressablesManager::Instance()->LoadAsset<Sprite>(m_def->Get("icon")))
            m_previewImage->setSprite(sprite);
}

void ResultsScreenDisguiseFlag::LaunchAnim() {
    if (m_animator) m_animator->SetTrigger("unlock");
}

void ResultsScreenDisguiseFlag::ToggleFold(bool folded) {
    if (m_animator) m_animator->SetTrigger(folded ? "fold" : "unfold");
}

// Dimming halves the colour channels but keeps alpha at one, so an older flag turns darker without
// becoming see-through. The tint goes to the graphics found below the flag, not to one image
// alone.
void ResultsScreenDisguiseFlag::ToggleHighlight(bool highlighted) {
    const Color tint = highlighted ? Color::white : Color{0.5f, 0.5f, 0.5f, 1.f};
    for (Graphic* graphic : GetComponentsInChildren<Graphic>(true)) graphic->CrossFadeTint(tint, 1.f);
}

// ResultsScreenSkinPower

void ResultsScreenSkinPower::InitFromDefinition(const Definition& powerDef, const Definition& sourceDef, bool locked) {
    if (m_powerIcon) m_powerIcon->InitFromDefinition(powerDef, sourceDef, locked, true);
    if (!m_powerTooltip) return;
    m_powerTooltip->InitTooltip(powerDef, sourceDef, PowerIcon::Mode::SKIN, PowerIcon::DisplayMode::PREVIEW);
    UITooltip::PlaceAndShowTooltip(m_powerTooltip.get(), GetComponent<RectTransform>().get(), {0.f, 0.f}, true, true);
}

// ResultsScreenXPBar

void ResultsScreenXPBar::Init() {
    const auto dragon = CurrentClassic();
    if (!dragon) return;
    Refresh(*dragon);
    const DragonProgression& progression = *dragon->progression();
    // At least one, so that the division below stays defined for a progression without levels.
    const int maxLevel = std::max(1, progression.maxLevel());
    m_deltaPerLevel = 1.f / static_cast<float>(maxLevel);
    for (const Ref<DragonXPBarSeparator>& separator : m_barSeparators)
        if (separator) separator->AttachToSlider(m_auxBar, separator->delta());
    m_nextDragonData = DragonManager::GetNextDragonData(dragon->sku());
    if (m_nextDragonData && m_nextDragonIcon) {
        const Definition skin = IDragonData::GetDefaultDisguise(m_nextDragonData->sku());
        if (skin)
            if (auto sprite = GVAddressablesManager::Instance()->LoadAsset<Sprite>(skin->Get("icon")))
                m_nextDragonIcon->setSprite(sprite);
    }
    if (m_nextDragonRoot) m_nextDragonRoot->SetActive(m_nextDragonData != nullptr);
    // The test gives fractions of the whole bar, which go into the deltas unchanged. The other
    // branch has a level and the progress inside it, and must convert them first.
    if (CPResultsScreenTest::testEnabled()) {
        std::tie(m_initialLevel, m_initialDelta) = FromTestDelta(CPResultsScreenTest::xpInitialDelta(), maxLevel);
        std::tie(m_targetLevel, m_targetDelta) = FromTestDelta(CPResultsScreenTest::xpFinalDelta(), maxLevel);
    } else {
        float initialProgress = 0.f;
        std::tie(m_initialLevel, initialProgress) = StartOfRun(*dragon);
        m_targetLevel = progression.level();
        // Each level takes an equal share of the bar. With 10 levels a share is 0.1, so a dragon
        // at level 3 and halfway to the next starts at 0.1 * (3 + 0.5) = 0.35.
        m_initialDelta = m_deltaPerLevel * (m_initialLevel + initialProgress);
        m_targetDelta = m_deltaPerLevel * (m_targetLevel + progression.progressCurrentLevel());
        // A dragon at its last level counts that level as complete, which would put the target a level past the
        // bar's end: the fill would then run on over a full bar before the padlock comes.
        m_initialDelta = std::min(m_initialDelta, 1.f);
        m_targetDelta = std::min(m_targetDelta, 1.f);
    }
    m_currentLevel = m_initialLevel;
    // The level shown is the one the fill has reached, from where the run began.
    RefreshLevelText(m_initialLevel, progression.maxLevel(), false);
    // All three bars start at the same fraction. From here on LaunchAnimation moves only the
    // auxiliary bar; the secondary one follows it at level-ups and at the end, and the main one
    // keeps marking where the run began.
    for (const Ref<Slider>& bar : {m_xpBar, m_auxBar, m_secondaryXPBar}) {
        if (!bar) continue;
        bar->setMinValue(0.f);
        bar->setMaxValue(1.f);
        bar->setValue(m_initialDelta);
    }
    if (m_receiveFX) m_receiveFX->Stop();
    if (m_levelUpFX) m_levelUpFX->Stop();
    // This is the lock state from before the run, not the present one. The dragon may already be
    // unlocked in the data by now, and the padlock scene at the end of the fill still has to play.
    m_nextDragonLocked =
        m_nextDragonData && (CPResultsScreenTest::testEnabled() ? CPResultsScreenTest::nextDragonLocked()
                                                                : NextLockedAtStart(*dragon, *m_nextDragonData));
    if (m_dragonUnlockFX) m_dragonUnlockFX->SetActive(false);
    if (m_lockIcon) m_lockIcon->SetActive(false);
    if (m_infoText) {
        if (!m_nextDragonData) {
            m_infoText->Localize("TID_GUI_ALL_DRAGONS_UNLOCKED");
        } else {
            m_infoText->Localize(
                m_nextDragonLocked ? "TID_RESULTS_TO_UNLOCK_NEXT_DRAGON" : "TID_RESULTS_DRAGON_ALREADY_UNLOCKED",
                {m_nextDragonData->def()->Get("tidName")});
        }
    }
    // Read after the sliders were set, so this is the start of the fill. Without an auxiliary bar
    // the initial delta stands in for it.
    const float reached = m_auxBar ? m_auxBar->normalizedValue() : m_initialDelta;
    m_flags.clear();
    for (DisguiseInfo& info : m_disguises) {
        if (!info.def) continue;
        if (info.barMarker) info.barMarker->AttachToSlider(m_auxBar, info.delta);
        // A skin counts as unlocked when the bar starts at or past its mark, or when the player
        // owns it already. Either way it gets no flag, and the level-up check passes over it.
        info.unlocked = info.delta <= reached || IsOwnedSkin(info.def->sku());
        // Only marks that the fill will cross get a flag. From 0.35 to 0.52, a skin at 0.5 gets
        // one, a skin at 0.3 is already behind the start, and one at 0.7 lies beyond the target.
        if (info.delta <= m_targetDelta && !info.unlocked && m_disguiseUnlockTemplate && m_disguisesContainer) {
            const Ptr<SceneObject> copy =
                m_disguiseUnlockTemplate->Instantiate(m_disguisesContainer.get(), Keep::Local);
            Ptr<ResultsScreenDisguiseFlag> flag = copy->GetComponent<ResultsScreenDisguiseFlag>();
            // The template may come without the flag component; the copy then receives one, so the
            // code below can rely on it.
            if (!flag) flag = copy->AddComponent<ResultsScreenDisguiseFlag>();
            flag->InitFromDef(info.def);
            info.flag = flag.get();
            // Flags are kept in the order of m_disguises. LaunchDisguiseUnlockAnimation depends on
            // that order to tell which flags came before the one being shown.
            m_flags.emplace_back(flag.get());
            // The copy stays hidden until the fill reaches the skin's level.
            copy->SetActive(false);
        }
    }
    // The China edition withholds some next dragons: their portrait and line stay hidden.
    if (m_nextDragonData &&
        (m_nextDragonData->sku() == "dragon_helicopter" || KPXModify::needDisableNextDragon(m_nextDragonData->sku()))) {
        if (m_nextDragonRoot) m_nextDragonRoot->SetActive(false);
        if (m_infoText) m_infoText->object().SetActive(false);
    }
    if (m_disguisesFoldToggle) {
        SceneObject& toggle = m_disguisesFoldToggle->object();
        // Done after the flags were created, so that the button becomes the last child of its
        // parent even if the flags share that parent.
        if (toggle.parent()) toggle.setSiblingIndex(static_cast<int>(toggle.parent()->children().size()) - 1);
        m_disguisesFoldToggle->setInteractable(false);
        m_disguisesFoldToggle->onClick().Add({this, &ResultsScreenXPBar::ToggleFlags});
        // With no flag to fold the button would do nothing.
        toggle.SetActive(!m_flags.empty());
    }
}

// The tween's callbacks point at this object, so it is killed before the object goes away.
void ResultsScreenXPBar::OnDestroy() {
    if (m_xpBarTween) m_xpBarTween.Kill();
    StopReceiveSound();
}

/// The fill's sound loops until the bar stops, or is gone.
void ResultsScreenXPBar::StopReceiveSound() {
    if (m_receiveFXSoundAO) m_receiveFXSoundAO->Stop();
    m_receiveFXSoundAO = nullptr;
}

// Starts the fill from the initial to the target delta, and does nothing while one is running.
// OnXPAnimEnd is reached even when there is nothing to fill, so whoever waits for
// OnAnimationFinished still gets its signal.
void ResultsScreenXPBar::LaunchAnimation() {
    if (m_xpBarTween) return;
    if (m_disguisesFoldToggle) m_disguisesFoldToggle->setInteractable(false);
    // The flags appear unfolded, so the first press of the button has to fold them.
    m_flagsFolded = false;
    const float d = m_targetDelta - m_initialDelta;
    // Nothing was gained, or there is no bar to move. Going straight to the end also keeps a zero
    // distance out of the speed calculation below.
    if (d <= 0.f || !m_auxBar) return OnXPAnimEnd();
    float speed = UIConstants::resultsXPBarSpeed();
    const Range bounds = UIConstants::resultsXPBarMinMaxDuration();
    // Distance over speed is the duration, and the speed is changed until that duration fits the
    // bounds. For example, a distance of 0.5 at speed 0.1 would take 5 seconds; with an upper
    // bound of 4 the speed becomes 0.5 / 4 = 0.125 and the fill takes exactly 4.
    if (d / speed < bounds.min) speed = d / bounds.min;
    if (d / speed > bounds.max) speed = d / bounds.max;
    // The tween's lambdas hold their own reference and test it on each use, so a slider that
    // disappears during the fill is simply no longer written to.
    const Ref<Slider> aux = m_auxBar;
    m_xpBarTween = Tween::To(
                       this, [aux] { return aux ? aux->value() : 0.f; },
                       [aux](float value) {
                           if (aux) aux->setValue(value);
                       },
                       m_targetDelta, d / speed)
                       .Ease(Ease::Linear)
                       .Delay(0.5f)
                       .OnUpdate({this, &ResultsScreenXPBar::OnXPAnimUpdate})
                       .OnComplete({this, &ResultsScreenXPBar::OnXPAnimEnd});
    if (m_receiveFX) m_receiveFX->Play();
    // An earlier sound has to stop first: the assignment below replaces the only handle to it, and
    // nothing could end its loop afterwards.
    StopReceiveSound();
    if (!m_receiveFXSound.empty()) m_receiveFXSoundAO = AudioController::Play(m_receiveFXSound).get();
}

// Runs with each step of the fill but acts only when the bar enters another level. The level comes
// back from the bar itself: with 10 levels, a value of 0.42 gives floor(4.2) = 4.
void ResultsScreenXPBar::OnXPAnimUpdate() {
    const auto dragon = CurrentClassic();
    const int maxLevel = dragon ? dragon->progression()->maxLevel() : 0;
    const int level = static_cast<int>(std::floor(static_cast<float>(maxLevel) * (m_auxBar ? m_auxBar->value() : 0.f)));
    if (level == m_currentLevel) return;
    RefreshLevelText(level, maxLevel, true);
    // The secondary bar moves in jumps. It catches up at each level change and otherwise stays
    // behind the auxiliary bar.
    if (m_secondaryXPBar && m_auxBar) m_secondaryXPBar->setValue(m_auxBar->value());
    if (m_levelUpFX) {
        // Stopped before playing, so that a level-up soon after another starts the effect afresh.
        m_levelUpFX->Stop();
        m_levelUpFX->Play();
    }
    if (!m_levelUpFXSound.empty()) AudioController::Play(m_levelUpFXSound);
    for (int i = 0; i < static_cast<int>(m_disguises.size()); ++i) {
        DisguiseInfo& info = m_disguises[i];
        // Matches by the level in the skin's definition, not by its mark on the bar. Setting the
        // unlocked flag afterwards keeps the same skin from being announced twice.
        if (!info.def || info.unlocked || info.def->GetAsInt("unlockLevel", 0) != level) continue;
        LaunchDisguiseUnlockAnimation(i);
        info.unlocked = true;
    }
    // Stored last, so the guard at the top lets one pass through for each new level and stops the
    // steps that follow within it.
    m_currentLevel = level;
}

// Shows one skin's flag and moves those before it back, so the newest stands bright in front of a
// dimmed row. A skin for which Init made no flag is passed over.
void ResultsScreenXPBar::LaunchDisguiseUnlockAnimation(int disguiseIdx) {
    auto* flag = dynamic_cast<ResultsScreenDisguiseFlag*>(m_disguises[disguiseIdx].flag.get());
    if (!flag) return;
    flag->object().SetActive(true);
    flag->LaunchAnim();
    flag->ToggleHighlight(true);
    const auto here = std::ranges::find(m_flags, Ref<ResultsScreenDisguiseFlag>(flag));
    int step = 1;
    // A reverse iterator made from the new flag's position begins at the flag just before it and
    // walks towards the first. Step therefore counts how far back each one belongs.
    for (auto earlier = std::make_reverse_iterator(here); earlier != m_flags.rend(); ++earlier, ++step) {
        ResultsScreenDisguiseFlag* other = earlier->get();
        if (!other) continue;
        other->ToggleHighlight(false);
        Transform& moved = other->transform();
        // An older flag may still be sliding from the previous unlock. That tween is removed
        // first, or two of them would pull the flag towards different places.
        Tween::KillAll(other);
        Tween::To(
            other, [&moved] { return moved.localPosition(); }, [&moved](Vec3 p) { moved.setLocalPosition(p); },
            Vec3{-50.f * step, 0.f, -10.f * step}, 1.f)
            .Ease(Ease::OutCubic);
    }
}

// Called when the tween completes, or directly by LaunchAnimation when there is nothing to fill.
// It leads to OnAnimationFinished by one of two ways: at once, or after the padlock scene.
void ResultsScreenXPBar::OnXPAnimEnd() {
    if (m_receiveFX) m_receiveFX->Stop();
    StopReceiveSound();
    if (m_disguisesFoldToggle) m_disguisesFoldToggle->setInteractable(true);
    // Closes the gap left since the last level-up, as the secondary bar was not moved in between.
    if (m_secondaryXPBar && m_auxBar) {
        const Ref<Slider> secondary = m_secondaryXPBar;
        Tween::To(
            this, [secondary] { return secondary ? secondary->value() : 0.f; },
            [secondary](float value) {
                if (secondary) secondary->setValue(value);
            },
            m_auxBar->value(), 0.15f);
    }
    // An empty handle is what allows LaunchAnimation to start again.
    m_xpBarTween = {};
    // The padlock breaks only if the bar ends full and the next dragon was locked when the run
    // began. The finished event is then left to the end of that sequence, so the results do not
    // move on while it plays.
    if (m_targetDelta >= 1.f && m_nextDragonLocked) return LaunchDragonUnlockAnimation();
    OnAnimationFinished.Invoke();
}

void ResultsScreenXPBar::LaunchDragonUnlockAnimation() {
    const Ref<SceneObject> padlock = m_lockIcon;
    const auto scaleTo = [padlock](float to, Ease ease) {
        return Tween::Over(padlock.get(), 0.25f,
                           [padlock, to](float t) {
                               // The eased time serves both directions. Growing uses t itself,
                               // shrinking uses 1 - t, so at t = 0.25 the padlock stands at a
                               // quarter or at three quarters of its size.
                               if (padlock) padlock->transform().setLocalScale(Vec3::one * (to > 0.f ? t : 1.f - t));
                           })
            .Ease(ease);
    };
    Tween sequence = Tween::Sequence(this).Id("ResultsXPBarUnlock");
    sequence.AppendCall({this, [padlock] {
                             if (!padlock) return;
                             padlock->SetActive(true);
                             // Set to zero in the same call that activates it, so the padlock is
                             // not seen at full size before it grows.
                             padlock->transform().setLocalScale(Vec3::zero);
                         }});
    if (padlock) sequence.Append(scaleTo(1.f, Ease::OutBack));
    sequence.AppendCall({this, [padlock] {
                             if (padlock)
                                 if (const Ptr<LockViewController> view =
                                         padlock->GetComponentInChildren<LockViewController>(true))
                                     view->LaunchUnlockAnim();
                             AudioController::Play("gv_results_padlock_open");
                         }});
    sequence.AppendInterval(1.5f);
    sequence.AppendCall({this, [this] {
                             const std::string text =
                                 m_nextDragonData ? Localized("TID_RESULTS_DRAGON_UNLOCKED",
                                                              {Localized(m_nextDragonData->def()->Get("tidName"))})
                                                  : std::string();
                             if (m_dragonUnlockFX) {
                                 m_dragonUnlockFX->SetActive(true);
                                 if (const Ptr<SceneObject> label = m_dragonUnlockFX->FindDescendant("UnlockText"))
                                     if (const Ptr<Text> unlockText = label->GetComponent<Text>())
                                         unlockText->setText(text);
                                 if (const Ptr<Animator> animator = m_dragonUnlockFX->GetComponent<Animator>())
                                     animator->SetTrigger("in");
                             }
                             if (m_infoText) m_infoText->Set(text);
                         }});
    if (padlock) sequence.Append(scaleTo(0.f, Ease::InBack));
    sequence.AppendCall({this, [this, padlock] {
                             if (padlock) padlock->SetActive(false);
                             // Last in the sequence, after the padlock is hidden, because
                             // listeners may leave this screen at once.
                             OnAnimationFinished.Invoke();
                         }});
}

// Flips one state shared by the whole row, so the flags fold and unfold together.
void ResultsScreenXPBar::ToggleFlags() {
    m_flagsFolded = !m_flagsFolded;
    for (const Ref<ResultsScreenDisguiseFlag>& flag : m_flags)
        if (flag) flag->ToggleFold(m_flagsFolded);
}

// Experience step

void ResultsScreenStepXp::DoInit() {
    if (!m_xpBar) return;
    m_xpBar->Init();
    m_xpBar->OnAnimationFinished.Add({this, &ResultsScreenStepXp::OnXpBarAnimFinished});
}

// If the run also unlocked a dragon or a skin, the sequence goes on by itself; otherwise the
// player is asked to tap. Both steps must have run their DoInit by now, as MustBeDisplayed only
// reads what that stored.
void ResultsScreenStepXp::OnXpBarAnimFinished() {
    for (const ResultsStep next : {ResultsStep::DRAGON_UNLOCKED, ResultsStep::SKIN_UNLOCKED}) {
        const Ptr<ResultsScreenStep> step = controller().GetStep(next);
        if (step && step->MustBeDisplayed()) return PlaySequence();
    }
    ShowTapToContinue(true);
}

// Skin unlocked

void ResultsScreenStepSkinUnlocked::DoInit() {
    const auto dragon = CurrentClassic();
    m_skinsToProcess.clear();
    m_processedSkins = 0;
    if (!dragon) return;
    int initial = StartOfRun(*dragon).first;
    int final = dragon->progression()->level();
    if (CPResultsScreenTest::testEnabled()) {
        const int maxLevel = dragon->progression()->maxLevel();
        initial = FromTestDelta(CPResultsScreenTest::xpInitialDelta(), maxLevel).first;
        final = FromTestDelta(CPResultsScreenTest::xpFinalDelta(), maxLevel).first;
    }
    // With no level gained the wardrobe is not asked, and the list stays empty.
    if (initial != final) m_skinsToProcess = User().wardrobe()->GetUnlockedSkins(dragon->sku(), initial, final);
}

// Fills the screen for the skin at m_processedSkins. It runs once per skin, because
// OnSequenceFinished launches the step again while some remain, so whatever differs between skins
// has to be set here.
void ResultsScreenStepSkinUnlocked::DoLaunch() {
    if (m_processedSkins >= static_cast<int>(m_skinsToProcess.size())) return;
    const Definition& skin = m_skinsToProcess[m_processedSkins];
    if (m_skinNameText) m_skinNameText->setText(Localized(skin->Get("tidName")));
    if (m_preview) {
        m_preview->LoadDragon(skin->Get("dragonSku"), skin->sku(), false, {});
        if (m_preview->dragonInstance()) m_preview->dragonInstance()->setAllowAltAnimations(false);
    }
    const Definition power =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS, skin->Get("powerup"));
    const bool asInfoBox = GameSettings::UNLOCKED_SKIN_POWER_AS_INFO_BOX();
    if (m_skinPowerWithTooltip) m_skinPowerWithTooltip->object().SetActive(!asInfoBox);
    if (m_skinPowerWithoutTooltip) m_skinPowerWithoutTooltip->object().SetActive(asInfoBox);
    // Just one of the two views is filled, the same one that was activated above.
    if (const Ptr<ResultsScreenSkinPower> shown = asInfoBox ? m_skinPowerWithoutTooltip : m_skinPowerWithTooltip)
        shown->InitFromDefinition(power, skin, false);
    const float sc = skin->GetAsFloat("priceSC", 1.f);
    const float hc = skin->GetAsFloat("priceHC", 1.f);
    // The larger price decides both amount and currency. A skin at 0 soft and 25 hard is offered
    // for 25 hard; equal prices go to soft currency.
    if (m_purchaseButton) m_purchaseButton->SetAmount(std::max(sc, hc), hc > sc ? Currency::HARD : Currency::SOFT, 0.f);
    if (m_buttonsGroup) {
        m_buttonsGroup->object().SetActive(false);
        m_buttonsGroup->ForceShow(true);
    }
    if (m_shareButtonGroup) {
        m_shareButtonGroup->ForceHide(false);
        // This edition offers no sharing of a skin.
        m_shareButtonGroup->object().SetActive(false);
    }
}

// Advances to the next skin, and reports the step as finished only after the last. With two skins,
// the first call raises the counter to 1 and launches again, while the second reaches 2 and falls
// through to save, unload and signal.
void ResultsScreenStepSkinUnlocked::OnSequenceFinished() {
    ++m_processedSkins;
    if (m_processedSkins < static_cast<int>(m_skinsToProcess.size())) return Launch();
    PersistenceFacade::instance()->Save_Request(true);
    // The skin's model stands on the stage only while its screen shows, beside the run's dragon.
    if (m_preview) m_preview->UnloadDragon();
    OnFinished.Invoke();
    if (m_tapToContinue) m_tapToContinue->ForceHide(true);
}

void ResultsScreenStepSkinUnlocked::OnPurchaseSkinButton() {
    // After the last skin the counter equals the list's size, so a late press must not index the
    // list.
    if (m_processedSkins >= static_cast<int>(m_skinsToProcess.size())) return;
    const Definition& skin = m_skinsToProcess[m_processedSkins];
    const int64_t sc = skin->GetAsInt("priceSC", 0);
    const int64_t hc = skin->GetAsInt("priceHC", 0);
    const auto flow = ResourcesFlow::Create("ACQUIRE_DISGUISE");
    // Subscribed before Begin, so that a purchase that completes within that call is still
    // noticed.
    flow->OnSuccess.Add({this, &ResultsScreenStepSkinUnlocked::OnPurchaseSuccess});
    flow->Begin(std::max(sc, hc), hc > sc ? Currency::HARD : Currency::SOFT, EEconomyGroup::ACQUIRE_DISGUISE, skin);
}

void ResultsScreenStepSkinUnlocked::OnShareButton() {
    if (m_processedSkins >= static_cast<int>(m_skinsToProcess.size())) return;
    const auto screen = Ptr<ShareScreenDragon>(
        dynamic_cast<ShareScreenDragon*>(ShareScreensManager::GetShareScreen("skin_acquired").get()));
    // Null if there is no such screen or if it is of another type, as the cast covers both.
    if (!screen) return;
    screen->Init("skin_acquired", SceneController::GetMainCameraForCurrentScene().get(),
                 IDragonData::CreateFromSkin(m_skinsToProcess[m_processedSkins]->sku()), true, nullptr);
    screen->TakePicture(IShareScreen::CaptureMode::RENDER_TEXTURE);
}

void ResultsScreenStepSkinUnlocked::PreviewScaledFinished() {
    if (!m_preview) return;
    for (ParticleScaler* scaler : m_preview->GetComponentsInChildren<ParticleScaler>(true)) scaler->DoScale();
}

void ResultsScreenStepSkinUnlocked::OnPurchaseSuccess(ResourcesFlow& flow) {
    if (!CPResultsScreenTest::testEnabled()) {
        // The skin is taken from the flow and not from the counter, so the right one is granted
        // whichever skin the screen shows by then. In the test, wardrobe and equipped skin are
        // left alone and only the celebration plays.
        const std::string sku = flow.itemDef()->sku();
        User().wardrobe()->SetSkinState(sku, SkinState::OWNED);
        if (const auto dragon = DragonManager::CurrentDragon()) User().EquipDisguise(dragon->sku(), sku, true);
    }
    if (controller().scene()) controller().scene()->LaunchConfettiFX(true);
    if (m_buttonsGroup) m_buttonsGroup->ForceHide(true);
    if (m_shareButtonGroup) m_shareButtonGroup->ForceShow(true);
}

// Dragon unlocked

void ResultsScreenStepDragonUnlocked::DoInit() {
    const auto current = DragonManager::CurrentDragon();
    m_dragonData = current ? std::shared_ptr<IDragonData>(DragonManager::GetNextDragonData(current->sku())) : nullptr;
    m_dragonUnlocked = false;
    if (!m_dragonData) return;
    const bool test = CPResultsScreenTest::testEnabled();
    const bool lockedNow = test ? CPResultsScreenTest::xpFinalDelta() < 1.f : m_dragonData->isLocked();
    const bool lockedBefore =
        test ? CPResultsScreenTest::nextDragonLocked() : NextLockedAtStart(*current, *m_dragonData);
    m_dragonUnlocked = !lockedNow && lockedBefore;
    if (m_dragonUnlocked) GameVars::setUnlockedDragonSku(m_dragonData->sku());
}

void ResultsScreenStepDragonUnlocked::DoLaunch() {
    // With no next dragon the step ends at once, so the results do not wait on an empty screen.
    if (!m_dragonData) return OnFinished.Invoke();
    const IDragonData& dragon = *m_dragonData;
    RefreshName();
    // The flag keeps a second launch from registering the listener again, and tells OnDestroy
    // whether there is one to remove.
    if (!m_listening) Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    m_listening = true;
    if (m_preview) {
        m_preview->LoadDragon(dragon.sku());
        if (m_preview->dragonInstance()) m_preview->dragonInstance()->setAllowAltAnimations(false);
    }
    if (m_dragonTierIconContainer) {
        // Walks over a copy of the list, since destroying a child can change the container's own
        // list during the loop.
        for (SceneObject* child : std::vector(m_dragonTierIconContainer->object().children())) child->DestroyNow();
        if (const Ptr<SceneObject> icon = UIConstants::GetTierIcon(dragon.tier()))
            icon->Instantiate(&m_dragonTierIconContainer->object(), Keep::Local);
    }
    if (m_newPreysInfo) {
        const std::string previous = dragon.def()->Get("previousDragonSku");
        const Definition before = previous.empty() ? Definition{}
                                                   : DefinitionsManager::SharedInstance()->GetDefinition(
                                                         DefinitionsCategory::DRAGONS, previous);
        // Shown when this dragon's tier differs from that of the dragon before it. The first
        // dragon has no predecessor, so the definition is empty and the notice stays hidden.
        m_newPreysInfo->SetActive(before && dragon.tierDef() && before->Get("tier") != dragon.tierDef()->sku());
    }
    if (m_healthText) m_healthText->setText(WholeNumber(dragon.maxHealth()));
    if (m_energyText) m_energyText->setText(WholeNumber(dragon.baseEnergy()));
    // Shown at ten times the internal value: a speed of 12.3 reads 123.
    if (m_speedText) m_speedText->setText(WholeNumber(dragon.maxSpeed() * 10.f));
    m_scPriceSetup.InitFromData(dragon, Currency::SOFT);
    m_hcPriceSetup.InitFromData(dragon, Currency::HARD);
    if (m_purchaseButtonsAnim) m_purchaseButtonsAnim->ForceShow(false);
    if (m_shareButtonAnim) m_shareButtonAnim->ForceHide(false);
}

// The model is unloaded before the base class ends the step.
void ResultsScreenStepDragonUnlocked::OnSequenceFinished() {
    if (m_preview) m_preview->UnloadDragon();
    ResultsScreenSequenceStep::OnSequenceFinished();
}

void ResultsScreenStepDragonUnlocked::OnDestroy() {
    if (m_listening) Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    m_listening = false;
}

// The dragon's name is the one text of this step put together here; a new language rewrites it.
void ResultsScreenStepDragonUnlocked::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED) RefreshName();
}

void ResultsScreenStepDragonUnlocked::RefreshName() {
    if (m_dragonNameText && m_dragonData) m_dragonNameText->setText(Localized(m_dragonData->def()->Get("tidName")));
}

void ResultsScreenStepDragonUnlocked::OnUnlockWithSC() {
    const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
    MenuDragonUnlock::UnlockWithSC(
        m_dragonData,
        [self = Ref<ResultsScreenStepDragonUnlocked>(this)](ResourcesFlow* flow) {
            if (self) self->OnUnlockSuccess(flow);
        },
        canvas ? canvas->GetComponent<RectTransform>().get() : nullptr);
}

void ResultsScreenStepDragonUnlocked::OnUnlockWithPC() {
    MenuDragonUnlock::UnlockWithPC(m_dragonData,
                                   [self = Ref<ResultsScreenStepDragonUnlocked>(this)](ResourcesFlow* flow) {
                                       if (self) self->OnUnlockSuccess(flow);
                                   });
}

void ResultsScreenStepDragonUnlocked::OnShareButton() {
    if (!m_dragonData) return;
    const auto screen = Ptr<ShareScreenDragon>(
        dynamic_cast<ShareScreenDragon*>(ShareScreensManager::GetShareScreen("dragon_acquired").get()));
    if (!screen) return;
    screen->Init("dragon_acquired", SceneController::GetMainCameraForCurrentScene().get(), m_dragonData, true, nullptr);
    screen->TakePicture(IShareScreen::CaptureMode::RENDER_TEXTURE);
}

void ResultsScreenStepDragonUnlocked::OnDragonInfoButton() {
    PopupDragonInfo::OpenPopupForDragon(m_dragonData, "results");
}

// Both currencies end here. The flow is not read, as the step offers a single dragon and already
// holds it.
void ResultsScreenStepDragonUnlocked::OnUnlockSuccess(ResourcesFlow*) {
    if (CPResultsScreenTest::testEnabled() && m_dragonData) {
        m_dragonData->ResetLoadedData();
        PersistenceFacade::instance()->Save_Request(false);
    }
    if (controller().scene()) controller().scene()->LaunchConfettiFX(true);
    if (m_purchaseButtonsAnim) m_purchaseButtonsAnim->ForceHide(true);
    if (m_shareButtonAnim) m_shareButtonAnim->ForceShow(true);
}

}  // namespace game
