/*
 * Draws one day of the daily rewards: day number, flat icon or 3D preview, tooltip, frame colours,
 * glow and animator state. InitFromData, setState and DEBUG_Init store their values and then run
 * Refresh, which rebuilds all of it from m_reward, m_rewardIdx and m_state. The flag reloadPreview
 * tells whether the models are loaded anew or merely switched on and off. The previews are set one
 * frame later through ShowPreviews, and the dragon loader reports back to OnDragonLoaded when its
 * model is there.
 */
#include "game/menus/rewards/DailyRewardView.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/info/DragonTooltips.h"
#include "game/menus/info/PowerIcon.h"
#include "game/menus/info/PowerTooltips.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/rewards/daily/DailyReward.h"
#include "game/ui/fx/UIGradient.h"
#include "game/ui/models/TemplateLoader.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/UITooltipTrigger.h"

namespace game {

DESCRIBE(DailyRewardViewSettings, defaultGradient, cooldownGradient, currentGradient, collectedGradient,
         specialGradient)
DESCRIBE(BoostedDailyRewardViewSettings)
DESCRIBE(DailyRewardView::OffsetPerType, type, offset, scale)
DESCRIBE(DailyRewardView, m_stateAnimator, m_backgroundGradient, m_dayText, m_dragonLoader, m_petLoader, m_eggLoader,
         m_tooltipTrigger, m_dragonTooltip, m_powerTooltip, m_currentGlowFX, m_collectFX, m_iconOffsets, OnDragonLoaded)
DESCRIBE(BoostedDailyRewardView)
DESCRIBE(DailyRewardsIcon)

namespace {

Definition Rule(std::string_view category, std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
}

}  // namespace

void DailyRewardView::OffsetPerType::Apply(RectTransform& rect) const {
    rect.setAnchoredPosition(offset);
    rect.setLocalScale(Vec3(scale, scale, scale));
}

// Loads the colours on first use and keeps them. If the asset can't be loaded, a
// default-constructed set takes its place, so the reference returned is valid and the load isn't
// tried again. SettingsPath is virtual, which lets a derived view bring its own colours.
const DailyRewardViewSettings& DailyRewardView::settings() {
    if (!m_settings) m_settings = Resources::Load<DailyRewardViewSettings>(SettingsPath());
    if (!m_settings) m_settings = std::make_shared<DailyRewardViewSettings>();
    return *m_settings;
}

void DailyRewardView::OnCreate() {
    if (m_dragonLoader) m_dragonLoader->onDragonLoaded.Add({this, &DailyRewardView::OnDragonLoaded});
}

void DailyRewardView::OnDestroy() {
    if (m_tooltipTrigger) m_tooltipTrigger->OnTooltipOpen.Remove({this, &DailyRewardView::OnTooltipOpen});
    if (m_dragonLoader) m_dragonLoader->onDragonLoaded.Remove({this, &DailyRewardView::OnDragonLoaded});
}

void DailyRewardView::setState(State state) {
    m_state = state;
    Refresh(false);
}

void DailyRewardView::InitFromData(DailyReward& dailyReward, int rewardIdx, State state) {
    // Only the address is kept, so the caller's DailyReward has to outlive any use of
    // dailyReward().
    m_dailyReward = &dailyReward;
    m_rewardIdx = rewardIdx;
    m_state = state;
    m_reward = dailyReward.reward;
    // A day without a reward is switched off, yet Refresh still runs and clears what an earlier
    // reward left in the loaders.
    object().SetActive(m_reward != nullptr);
    Refresh(true);
}

bool DailyRewardView::IsSpecial() const {
    if (!m_reward) return false;
    const std::string& type = m_reward->type();
    return type == "dragon" || type == "pet" || type == "egg";
}

void DailyRewardView::RefreshDayText() {
    // The index counts from 0 and the label from 1, so index 6 reads as day 7. Passing the label's
    // own text id back keeps its wording and changes just the number.
    if (m_dayText) m_dayText->Localize(m_dayText->tid(), {StringUtils::FormatNumber(m_rewardIdx + 1)});
}

void DailyRewardView::Refresh(bool reloadPreview) {
    MetagameRewardView::Refresh();
    RefreshDayText();
    const std::string type = m_reward ? m_reward->type() : std::string();
    const bool special = IsSpecial();

    if (m_icon) {
        // The flat icon gives way only when the matching loader is present. A pet in a view
        // without m_petLoader still shows its icon.
        const bool hidden =
            (type == "dragon" && m_dragonLoader) || (type == "pet" && m_petLoader) || (type == "egg" && m_eggLoader);
        m_icon->object().SetActive(!hidden);
        if (!hidden) {
            if (const Ptr<RectTransform> rect = m_icon->GetComponent<RectTransform>()) {
                const auto entry = std::ranges::find(m_iconOffsets, type, &OffsetPerType::type);
                (entry != m_iconOffsets.end() ? *entry : OffsetPerType{}).Apply(*rect);
            }
        }
    }

    // The models follow a frame later, when the slots have taken their places.
    const uint64_t round = ++m_previewRound;
    // Each refresh takes a new round number, and a callback whose number is no longer the latest
    // does nothing. After two refreshes in one frame, rounds 1 and 2, only the second callback
    // reaches ShowPreviews, with the reloadPreview value of that second call.
    RoutineRunner::DelayedCallByFrames({this,
                                        [this, round, reloadPreview] {
                                            if (round == m_previewRound) ShowPreviews(reloadPreview);
                                        }},
                                       1);

    if (m_tooltipTrigger) {
        UITooltip* tooltip = nullptr;
        if (type == "dragon") tooltip = m_dragonTooltip.get();
        if (type == "pet") tooltip = m_powerTooltip.get();
        m_tooltipTrigger->object().SetActive(type == "dragon" || type == "pet");
        // Removing before adding keeps a single subscription however often the view is refreshed,
        // and leaves none when the new reward has no tooltip, as with an egg.
        m_tooltipTrigger->OnTooltipOpen.Remove({this, &DailyRewardView::OnTooltipOpen});
        if (tooltip) {
            m_tooltipTrigger->OnTooltipOpen.Add({this, &DailyRewardView::OnTooltipOpen});
            m_tooltipTrigger->setTooltip(tooltip);
        }
    }

    if (m_backgroundGradient) {
        const DailyRewardViewSettings& colours = settings();
        const Gradient4* gradient = &colours.defaultGradient;
        switch (m_state) {
            // The special colours apply only while the day is idle. A dragon that is due now takes
            // currentGradient like any other reward, though the animator still hears that it is
            // special.
            case State::IDLE: gradient = special ? &colours.specialGradient : &colours.defaultGradient; break;
            case State::COOLDOWN: gradient = &colours.cooldownGradient; break;
            case State::CURRENT: gradient = &colours.currentGradient; break;
            case State::COLLECTED: gradient = &colours.collectedGradient; break;
        }
        m_backgroundGradient->SetValues(*gradient);
        m_backgroundGradient->setEnabled(false);
        m_backgroundGradient->setEnabled(true);
    }

    if (m_currentGlowFX) {
        if (m_state == State::CURRENT) {
            m_currentGlowFX->Load();
        } else if (m_currentGlowFX->loadedInstance()) {
            m_currentGlowFX->Unload();
        }
    }

    if (m_stateAnimator) {
        // The animator receives the enum's position: IDLE 0, COOLDOWN 1, CURRENT 2, COLLECTED 3.
        // Reordering State would change what its transitions see.
        m_stateAnimator->SetInt("state", static_cast<int>(m_state));
        m_stateAnimator->SetBool("isSpecial", special);
    }

    // The day in focus asks for the last place among its siblings.
    if (m_state == State::COOLDOWN || m_state == State::CURRENT)
        object().setSiblingIndex(std::numeric_limits<int>::max());
}

// Activity follows the reward's type on each call, but loading and unloading happen only with
// reloadPreview, so a mere change of state keeps the model already loaded. Without a reward the
// type is empty, and a reload then unloads all three loaders.
void DailyRewardView::ShowPreviews(bool reloadPreview) {
    const std::string type = m_reward ? m_reward->type() : std::string();
    const std::string sku = m_reward ? m_reward->sku() : std::string();
    if (m_dragonLoader) {
        m_dragonLoader->object().SetActive(type == "dragon");
        if (reloadPreview) {
            if (type == "dragon") {
                m_dragonLoader->LoadDragon(sku);
            } else {
                m_dragonLoader->UnloadDragon();
            }
        }
    }
    if (m_petLoader) {
        m_petLoader->object().SetActive(type == "pet");
        if (reloadPreview) {
            if (type == "pet") {
                m_petLoader->Load(sku);
            } else {
                m_petLoader->Unload();
            }
        }
    }
    if (m_eggLoader) {
        m_eggLoader->object().SetActive(type == "egg");
        if (reloadPreview) {
            if (type == "egg") {
                m_eggLoader->Load(sku);
            } else {
                m_eggLoader->Unload();
            }
        }
    }
}

// Fills the tooltip as it opens, from the reward held at that moment. The casts let a tooltip of
// another kind pass untouched.
void DailyRewardView::OnTooltipOpen(UITooltip* tooltip, UITooltipTrigger*) {
    if (!tooltip || !m_reward) return;
    const std::string& type = m_reward->type();
    if (type == "dragon") {
        if (auto* dragon = dynamic_cast<DragonInfoTooltip*>(tooltip))
            if (const Definition def = Rule(DefinitionsCategory::DRAGONS, m_reward->sku()))
                dragon->InitFromDefinition(def);
    } else if (type == "pet") {
        if (auto* power = dynamic_cast<IPowerTooltip*>(tooltip)) {
            // A pet's tooltip describes its power, so the pet's definition is looked up first and
            // its "powerup" field then names the power's definition.
            const Definition pet = Rule(DefinitionsCategory::PETS, m_reward->sku());
            if (pet)
                power->InitTooltip(Rule(DefinitionsCategory::POWERUPS, pet->Get("powerup")), pet, PowerIcon::Mode::PET,
                                   PowerIcon::DisplayMode::PREVIEW);
        }
    }
}

void DailyRewardView::OnDragonLoaded(MenuDragonLoader* loader) {
    if (!loader || !loader->dragonInstance()) return;
    SceneObject& model = loader->dragonInstance()->object();
    // The body goes at once, before the model is placed, so physics can't move the preview away
    // from the loader's origin.
    if (const Ptr<RigidBody> body = model.GetComponent<RigidBody>()) body->DestroyNow();
    model.transform().setLocalPosition(Vec3());
}

void DailyRewardView::LaunchCollectFX() {
    if (m_collectFX) {
        // Loading comes first because the particles are searched for in the loaded instance. The
        // sound plays even when there is no effect to show.
        m_collectFX->Load();
        if (const Ptr<SceneObject> fx = m_collectFX->loadedInstance())
            if (const Ptr<ParticleEmitter> particles = fx->GetComponentInChildren<ParticleEmitter>(true))
                particles->Play();
    }
    AudioController::Play("gv_lab_power_upgraded");
}

// Leaves m_reward as it is and loads no preview; only the day number and the state change.
void DailyRewardView::DEBUG_Init(State state, int rewardIdx) {
    m_rewardIdx = rewardIdx;
    m_state = state;
    Refresh(false);
}

void DailyRewardsIcon::OnCreate() {
    object().Destroy();
}

}  // namespace game
