/*
 * Lets the player spend currency to raise a special dragon's stats or unlock its next power. A
 * press runs through the checks in OnUpgradeButton, then a ResourcesFlow takes the payment, and
 * the success handler of the subclass applies the upgrade to the DragonDataSpecial.
 * IsUnlockingNewPower decides which kind of button is live: the power one while it is true, the
 * stat ones while it is false. The running flow is shared by all these buttons, so one purchase at
 * a time is in progress. InitFromData has to come before Refresh, which does nothing without a
 * dragon.
 */
#include "game/menus/info/SpecialDragonUpgraders.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/TrackingEnums.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/flow/AssetsDownloadFlow.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/RosterEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/layout/CircularLayouts.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/text/NumberTextAnimator.h"
#include "game/ui/text/UIFeedbackText.h"
#include "game/ui/widgets/UITooltip.h"
#include "game/ui/widgets/UITooltipTrigger.h"

namespace game {

DESCRIBE(ISpecialDragonUpgrader, m_priceText, m_feedbackAnchor, m_showHide, OnUpgradeButton, OnShowPreAnimation)
DESCRIBE(SpecialPowerUpgrader, m_icon)
DESCRIBE(SpecialStatUpgrader, m_stat, m_progressBar, m_separatorsContainer, m_icons, m_valueText, m_maxedGroup,
         m_maxButton, m_activeGroup, m_upgradeButton, OnSetValueText)

namespace {

constexpr float PROGRESS_TWEEN_SECONDS = 0.15f;

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

// Takes references that may be unset in the scene; those are skipped.
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// ISpecialDragonUpgrader

void ISpecialDragonUpgrader::OnCreate() {
    // Bound to creation and destruction rather than enabling, so the listener stays registered
    // while InitFromData has the object switched off. OnDestroy has to remove this same pair.
    Messenger::AddListener<MessengerEvents::SPECIAL_DRAGON_LEVEL_UPGRADED>(
        {this, &ISpecialDragonUpgrader::OnDragonLevelUpgraded});
}

void ISpecialDragonUpgrader::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::SPECIAL_DRAGON_LEVEL_UPGRADED>(
        {this, &ISpecialDragonUpgrader::OnDragonLevelUpgraded});
}

void ISpecialDragonUpgrader::OnFrame() {
    // Unscaled time keeps the lockout the same length when game time is slowed or paused. The
    // timer may stop slightly below zero, which is why it is tested with > 0.
    if (m_antiSpamTimer > 0.f) m_antiSpamTimer -= Time::UnscaledDelta();
}

void ISpecialDragonUpgrader::InitFromData(const Shared<DragonDataSpecial>& dragonData) {
    m_dragonData = dragonData;
    // Passing null hides the whole button, not just its contents.
    object().SetActive(m_dragonData != nullptr);
}

void ISpecialDragonUpgrader::RefreshPrice() {
    const std::optional<Price> price = GetPrice();
    // Without a price the label keeps its previous text.
    if (!m_priceText || !price) return;
    m_priceText->setText(UIConstants::GetIconString(StringUtils::FormatNumber(static_cast<int64_t>(price->Amount)),
                                                    UIConstants::GetCurrencyIcon(price->Currency),
                                                    UIConstants::IconAlignment::LEFT));
}

void ISpecialDragonUpgrader::OnUpgradeButton() {
    // The flow check blocks a press on any upgrader while one purchase runs; the timer belongs to
    // this button alone. CanUpgrade comes from the subclass.
    if (s_activeResourcesFlow || m_antiSpamTimer > 0.f || !m_dragonData || !CanUpgrade()) return;

    const auto handle = GVAddressablesManager::Instance()->GetHandleForAllDownloadables();
    // A null handle counts as nothing left to download. With downloads pending the press ends
    // here, even when there is no HUD to show the popup, and no currency is touched.
    if (handle && !handle->IsAvailable()) {
        const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
        if (const Ptr<MenuHUD> hud = menu ? menu->hud() : nullptr; hud && hud->assetsDownloadFlow()) {
            hud->assetsDownloadFlow()->InitWithHandle(handle);
            hud->assetsDownloadFlow()->OpenPopupByState(AssetsDownloadFlow::PopupType::ANY,
                                                        AssetsDownloadFlow::Context::PLAYER_CLICKS_ON_UPGRADE_SPECIAL);
        }
        return;
    }

    const std::optional<Price> price = GetPrice();
    if (!price) return;
    s_activeResourcesFlow = ResourcesFlow::Create(std::string(RESOURCES_FLOW_NAME));
    // The handlers hold this reference instead of a bare this, so they can tell when the button
    // was destroyed during the purchase.
    const Ref<ISpecialDragonUpgrader> self(this);
    s_activeResourcesFlow->OnSuccess.Add([self](ResourcesFlow& flow) {
        if (self) self->OnUpgradePurchaseSuccess(flow);
    });
    s_activeResourcesFlow->OnFinished.Add([self](ResourcesFlow& flow) {
        if (self) {
            self->OnUpgradePurchaseFinished(flow);
        } else if (s_activeResourcesFlow.get() == &flow) {
            // The button went away during the spend: the others take presses again.
            s_activeResourcesFlow = nullptr;
        }
    });
    // Begins after both handlers are attached, so a flow that ends at once still reaches them. The
    // amount is cut to a whole number just as in RefreshPrice, so the charge matches the label.
    s_activeResourcesFlow->Begin(static_cast<int64_t>(price->Amount), price->Currency, EEconomyGroup::UNKNOWN, {},
                                 true);
}

void ISpecialDragonUpgrader::OnUpgradePurchaseSuccess(ResourcesFlow&) {
    if (m_feedbackAnchor) {
        const Ptr<UIFeedbackText> feedback =
            UIFeedbackText::CreateAndLaunch(Localized("TID_FEEDBACK_LEVEL_UP"), m_feedbackAnchor.get(), Vec2(),
                                            m_feedbackAnchor.get(), "UIFeedbackText");
        // The text is launched at the anchor, then moved up to the canvas with its world position
        // kept. As the last sibling it draws over the canvas's other children, and hiding this
        // button no longer hides it.
        const Ptr<Canvas> canvas = feedback ? feedback->GetComponentInParents<Canvas>() : nullptr;
        if (canvas) {
            feedback->transform().SetParent(&canvas->transform(), Keep::World);
            feedback->object().setSiblingIndex(std::numeric_limits<int>::max());
        }
    }
    AudioController::Play("gv_reward_golden_fragments");
}

void ISpecialDragonUpgrader::OnUpgradePurchaseFinished(ResourcesFlow& flow) {
    // A late finish from an older flow must not release the lock held by a newer one.
    if (s_activeResourcesFlow.get() != &flow) return;
    s_activeResourcesFlow = nullptr;
    // The lockout counts from the end of the purchase, so a quick second tap does not start
    // another.
    m_antiSpamTimer = ANTI_SPAM_SECONDS;
}

// SpecialPowerUpgrader

void SpecialPowerUpgrader::OnCreate() {
    ISpecialDragonUpgrader::OnCreate();
    // The first refresh waits one frame, leaving time for InitFromData; if no dragon is set by
    // then, it returns without effect.
    RoutineRunner::DelayedCallByFrames({this, [this] { Refresh(false); }}, 1);
}

std::optional<Price> SpecialPowerUpgrader::GetPrice() const {
    return m_dragonData ? m_dragonData->GetNextPowerUpgradePrice() : std::nullopt;
}

// The opposite of the stat upgrader's condition, so for the same dragon the two kinds are never
// both open to a press.
bool SpecialPowerUpgrader::CanUpgrade() const {
    return m_dragonData && m_dragonData->IsUnlockingNewPower();
}

void SpecialPowerUpgrader::Refresh(bool animate) {
    if (!m_dragonData) return;
    // Forced: `InitFromData` may have woken the object of an animator that thinks itself hidden already.
    if (!m_dragonData->IsUnlockingNewPower()) {
        if (m_showHide) m_showHide->ForceHide(false);
        return;
    }
    if (m_showHide) animate ? m_showHide->RestartShow() : m_showHide->Show(false);
    RefreshPrice();
    const Definition power = m_dragonData->GetNextPowerUpgrade();
    // With no next power defined, the icon already shown stays.
    if (m_icon && power)
        m_icon->setSprite(Resources::Load<Sprite>(UIConstants::POWER_ICONS_PATH() + power->Get("icon")));
}

void SpecialPowerUpgrader::OnUpgradePurchaseSuccess(ResourcesFlow& flow) {
    ISpecialDragonUpgrader::OnUpgradePurchaseSuccess(flow);
    // The power is granted here, once the flow reports success, and not at the press.
    if (m_dragonData) m_dragonData->UpgradePower();
}

// SpecialStatUpgrader

void SpecialStatUpgrader::OnCreate() {
    ISpecialDragonUpgrader::OnCreate();
    if (const Ptr<UITooltipTrigger> tooltip = trigger())
        tooltip->OnTooltipOpen.Add({this, &SpecialStatUpgrader::OnTooltipOpen});
    if (!m_separatorsContainer) return;
    // Collects the marks placed in the scene before any are copied. The last one becomes the
    // template; with none in the scene there is no template and no marks are added.
    for (SceneObject* child : m_separatorsContainer->object().children()) m_separators.emplace_back(child);
    if (!m_separators.empty()) m_separatorPrefab = m_separators.back();
}

void SpecialStatUpgrader::InitFromData(const Shared<DragonDataSpecial>& dragonData, Stat stat) {
    // Set first, because the other overload reads m_stat to choose the stat.
    m_stat = stat;
    InitFromData(dragonData);
}

void SpecialStatUpgrader::InitFromData(const Shared<DragonDataSpecial>& dragonData) {
    if (!dragonData || m_stat == Stat::COUNT) {
        m_dragonData = nullptr;
        m_statData = nullptr;
        object().SetActive(false);
        return;
    }
    m_dragonData = dragonData;
    // A bare pointer to a stat of the dragon held in m_dragonData, so the two are set and cleared
    // together.
    m_statData = &dragonData->GetStat(m_stat);
    object().SetActive(true);

    const Definition& def = m_statData->def;
    const std::shared_ptr<Sprite> icon =
        def ? Resources::Load<Sprite>(UIConstants::DRAGON_STATS_ICONS_PATH() + def->Get("icon")) : nullptr;
    for (const Ref<Image>& image : m_icons)
        if (image) image->setSprite(icon);

    if (!m_separatorsContainer) return;
    // One mark for each level, and one for the start.
    const size_t wanted = static_cast<size_t>(std::max(m_statData->maxLevel, 0)) + 1;
    // Grows the pool and never shrinks it. With 12 marks and a maximum level of 30, 31 are wanted
    // and 19 are copied.
    while (m_separators.size() < wanted && m_separatorPrefab) {
        const Ptr<SceneObject> copy = m_separatorPrefab->Instantiate(&m_separatorsContainer->object(), Keep::Local);
        m_separators.emplace_back(copy.get());
    }
    // Surplus marks are hidden for reuse: if the next stat stops at level 10, 11 of those 31 stay
    // on and 20 go off.
    for (size_t i = 0; i < m_separators.size(); ++i) SetActive(m_separators[i], i < wanted);
}

std::optional<Price> SpecialStatUpgrader::GetPrice() const {
    return m_dragonData && m_stat != Stat::COUNT ? m_dragonData->GetNextStatUpgradePrice(m_stat) : std::nullopt;
}

bool SpecialStatUpgrader::CanUpgrade() const {
    // The level cap is not tested here; Refresh switches the upgrade button off at the maximum.
    return m_statData && m_dragonData && !m_dragonData->IsUnlockingNewPower();
}

void SpecialStatUpgrader::Refresh(bool animate) {
    if (!m_dragonData || !m_statData) return;
    if (m_showHide) {
        if (m_dragonData->IsUnlockingNewPower()) {
            m_showHide->ForceHide(false);
            return;
        }
        animate ? m_showHide->RestartShow() : m_showHide->Show(false);
    }
    if (m_progressBar) {
        const float minAngle = m_separatorsContainer ? m_separatorsContainer->minAngle() : 0.f;
        const float maxAngle = m_separatorsContainer ? m_separatorsContainer->maxAngle() : 360.f;
        // Maps progress onto the arc covered by the marks, then onto a full turn, since the fill
        // is a share of 360 degrees. For an arc from 45 to 315, progress 0.5 gives 180 degrees and
        // a fill of 0.5, while full progress gives 315 and 0.875. Without a container the fill
        // equals the progress.
        const float target = Math::InverseLerp(0.f, 360.f, minAngle + (maxAngle - minAngle) * m_statData->progress());
        Image* bar = m_progressBar.get();
        if (animate) {
            // A second upgrade within the tween's 0.15 seconds would otherwise leave two tweens
            // writing the same fill. The new one starts from wherever the bar stands.
            Tween::KillAll(bar);
            Tween::To(
                bar, [bar] { return bar->fillAmount(); }, [bar](float fill) { bar->setFillAmount(fill); }, target,
                PROGRESS_TWEEN_SECONDS);
        } else {
            bar->setFillAmount(target);
        }
    }
    if (m_valueText)
        m_valueText->setText(std::to_string(m_statData->level) + "/" + std::to_string(m_statData->maxLevel));
    // A level above the maximum also counts as maxed, as does a stat whose maximum is 0. The
    // upgrade and maxed objects are switched as opposites.
    const bool maxed = m_statData->level >= m_statData->maxLevel;
    SetActive(m_upgradeButton, !maxed);
    SetActive(m_activeGroup, !maxed);
    SetActive(m_maxedGroup, maxed);
    SetActive(m_maxButton, maxed);
    RefreshPrice();
}

void SpecialStatUpgrader::OnUpgradePurchaseSuccess(ResourcesFlow& flow) {
    ISpecialDragonUpgrader::OnUpgradePurchaseSuccess(flow);
    if (m_dragonData) m_dragonData->UpgradeStat(m_stat);
}

Ptr<UITooltipTrigger> SpecialStatUpgrader::trigger() {
    // Looked up on first use and then kept; while none is found, the search repeats on the next
    // call.
    if (!m_trigger) m_trigger = GetComponentInChildren<UITooltipTrigger>(true).get();
    return m_trigger;
}

void SpecialStatUpgrader::OnSetValueText(NumberTextAnimator* animator) {
    if (!animator) return;
    Text* text = animator->GetComponent<Text>().get();
    if (!text) return;
    const std::string value = StringUtils::FormatNumber(animator->currentValue());
    // The maximum stays fixed while the animator's number runs: a current value of 12 with a
    // maximum of 30 passes 12 and 30 to the fraction text. Before a stat is set, the bare number
    // is shown.
    text->setText(m_statData ? Localized("TID_FRACTION", {value, StringUtils::FormatNumber(m_statData->maxLevel)})
                             : value);
}

void SpecialStatUpgrader::OnTooltipOpen(UITooltip* tooltip, UITooltipTrigger* opener) {
    // Ignores openings reported by a trigger other than this button's own.
    if (!tooltip || opener != trigger().get() || !m_dragonData || !m_statData) return;
    const Definition& def = m_statData->def;
    std::string title = def ? Localized(def->Get("tidName")) : std::string();
    // For energy, the stat's name becomes a parameter inside the dragon's own boost text.
    if (m_stat == Stat::ENERGY) title = Localized(m_dragonData->tidBoostAction(), {title});
    float value = 0.f;
    switch (m_stat) {
        case Stat::HEALTH: value = m_dragonData->maxHealth(); break;
        // Speed is shown at ten times its value, and the cast below drops the fraction: 17.26
        // becomes 172.6 and reads 172.
        case Stat::SPEED: value = m_dragonData->maxSpeed() * 10.f; break;
        case Stat::ENERGY: value = m_dragonData->baseEnergy(); break;
        // Not reached after InitFromData, which leaves m_statData null for COUNT, so the check at
        // the top returns first.
        case Stat::COUNT: break;
    }
    tooltip->Init(title, StringUtils::FormatNumber(static_cast<int64_t>(value)), std::shared_ptr<Sprite>());
    if (const Ptr<Text> titleText = tooltip->titleText()) titleText->setColor(UIConstants::GetDragonStatColor(m_stat));
}

}  // namespace game
