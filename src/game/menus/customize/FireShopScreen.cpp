/*
 * Runs the shop where the player looks at fires on the menu's dragon, tries them for some runs and
 * buys them. Initialize pairs the pills with the visible fires and picks one. It leads to
 * OnPillSelected, as do clicks, scrolling and Reselect, and that method redraws the buttons and
 * messages and puts the fire on the dragon. m_selectedPill is the fire being looked at,
 * m_equippedPill the one worn; they differ while a fire is only previewed. Payments run through a
 * ResourcesFlow, whose success handlers update the FireCollection, reselect and request a save.
 * FinalizeScreen puts the worn fire back.
 */
#include "game/menus/customize/FireShopScreen.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/time/RoutineRunner.h"
#include "game/core/values/Colors.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/currency/CurrencyCounters.h"
#include "game/menus/customize/SeasonalPill.h"
#include "game/menus/info/PowerTooltips.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/menus/selection/MenuDragonScroller.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/fx/UIColorFX.h"
#include "game/ui/icons/UISpriteAddressablesLoader.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/scroll/SnappingScrollRect.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/UIFeedbackText.h"
#include "game/ui/widgets/UINotification.h"
#include "game/ui/widgets/UITooltipTrigger.h"

namespace game {

// Makes the listed members known by name to the engine's reflection, handlers included. A member
// that is renamed in the class has to be renamed here too.
DESCRIBE(FirePill::SkinShadowEffect, brightness, saturation, contrast)
DESCRIBE(FirePill, m_icon, m_lockText, m_equippedFrame, m_equippedFX, m_seasonalIcon, m_seasonalIconRoot,
         m_seasonalParticlesOrigin, m_tierBackground, m_tierText, m_tierIconRoot, m_dragonIcon, m_dragonIconRoot,
         m_notificationAnchor, m_shadowEffect, m_colorFX, OnPillClicked, OnClick)
DESCRIBE(FireShopScreenController, m_scrollList, m_SCButton, m_HCButton, m_trialSCButton, m_trialHCButton,
         m_trialAdButton, m_trialSCLockedButton, m_trialHCLockedButton, m_trialAdLockedButton, m_trialCountdownSC,
         m_trialCountdownHC, m_trialCountdownAd, m_buyWithHC, m_tryWithAd, m_lockMessage, m_powerSlot, m_emptyPowerSlot,
         m_powerIcon, m_tooltipTrigger, OnSelectionChanged, OnPurchaseFireSCButton, OnPurchaseFireHCButton,
         OnTryFireSCButton, OnTryFireHCButton, OnTryFireAdButton)

namespace {

// Null until the users manager exists, so the result has to be tested before use, as the callers
// below do.
Ptr<UserProfile> User() {
    return UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
}

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

// An empty sku, "none" and EMPTY_VALUE all stand for no season and give a null definition without
// a search. A sku that matches no season ends the same way, so callers need only one null test.
Definition Season(std::string_view sku) {
    if (sku.empty() || sku == "none" || sku == FireCollection::EMPTY_VALUE) return {};
    for (const Definition& season :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::SEASONS))
        if (season->Get("sku") == sku) return season;
    return {};
}

// Tells whether a requirement column holds anything: both an empty string and EMPTY_VALUE count as
// no requirement.
bool Given(std::string_view value) {
    return !value.empty() && value != FireCollection::EMPTY_VALUE;
}

// Gives -1 when no dragon is owned, which is below every tier a fire can ask for, so the "smaller
// than required" tests hold without a special case.
int BiggestTier() {
    const auto biggest = DragonManager::biggestOwnedDragon();
    return biggest ? static_cast<int>(biggest->tier()) : -1;
}

// Gives -1 when no dragon is owned, so a required dragon whose order is 0 or more counts as out of
// reach.
int BiggestOrder() {
    const auto biggest = DragonManager::biggestOwnedDragon();
    return biggest ? biggest->GetOrder() : -1;
}

std::string TierName(int tier) {
    return Localized(fmt::format("TID_DRAGON_TIER_{}_NAME", tier));
}

std::string TierColor(int tier) {
    return Colors::ToHexString(UIConstants::GetDragonTierColor(static_cast<DragonTier>(tier)));
}

// Passes a missing button on as a null animator, which ShowAnimated ignores, so callers need no
// test of their own.
Ptr<ShowHideAnimator> AnimOf(const Ref<CurrencyButton>& button) {
    return button ? button->animator() : nullptr;
}

// Hides first and without animation, so that the show animation plays from its start even when the
// element is already visible, as when the player moves from one fire to the next.
void ShowAnimated(const Ptr<ShowHideAnimator>& anim) {
    if (!anim) return;
    anim->ForceHide(false, false);
    anim->ForceShow(true);
}

}  // namespace

// FirePill

Ptr<ScrollRectSnapPoint> FirePill::snapPoint() {
    // Looked up at first use and then kept. A lookup that finds nothing leaves the field null, so
    // the next call tries again.
    if (!m_snapPoint) m_snapPoint = GetComponent<ScrollRectSnapPoint>().get();
    return m_snapPoint;
}

// Pills are used again each time Initialize runs, so what the former fire left behind is cleared
// here. m_def and m_seasonDef must be set before the closing SetState, which reads both. The
// equipped mark is cleared as well, so Equip has to come after Load, not before it.
void FirePill::Load(const Definition& def, FireState state) {
    m_def = def;
    m_state = state;
    m_seasonDef = def ? Season(def->GetAsString("season", "none")) : nullptr;
    if (m_equippedFrame) m_equippedFrame->ForceHide(false);
    if (m_equippedFX) m_equippedFX->SetActive(false);
    m_equipped = false;
    if (m_icon && def)
        if (auto sprite = Resources::Load<Sprite>(UIConstants::FIRE_ICONS_PATH() + def->Get("icon")))
            m_icon->setSprite(sprite);
    if (m_seasonalIconRoot) m_seasonalIconRoot->SetActive(false);
    if (m_dragonIconRoot) m_dragonIconRoot->SetActive(false);
    if (m_tierIconRoot) m_tierIconRoot->SetActive(false);
    SetState(state);
}

// Can be called again on a loaded pill, as happens after a purchase. Besides the season mark it
// shows at most one requirement: a season rules out the tier and dragon icons, and a tier still to
// be reached rules out the dragon icon.
void FirePill::SetState(FireState state) {
    m_state = state;
    const bool locked = state == FireState::LOCKED;
    // The zeros matter as much as the shadow values: they give a pill its full colours back when
    // it leaves LOCKED.
    if (m_colorFX) {
        m_colorFX->setBrightness(locked ? m_shadowEffect.brightness : 0.f);
        m_colorFX->setSaturation(locked ? m_shadowEffect.saturation : 0.f);
        m_colorFX->setContrast(locked ? m_shadowEffect.contrast : 0.f);
    }
    RefreshText();
    // A badge is created only when it is first wanted, and from then on merely switched on or off.
    // A pill that never needs one therefore never creates one, and a repeated call makes no second
    // copy.
    const auto badge = [this](Ref<UINotification>& note, std::string_view path, bool wanted) {
        if (note) {
            note->Set(wanted);
        } else if (wanted && m_notificationAnchor) {
            note = UINotification::Create(m_notificationAnchor.get(), path).get();
            if (note) note->Show(true);
        }
    };
    // Both calls are needed on every change: a pill that goes from NEW to AVAILABLE must lose the
    // first badge as it gains the second. The two conditions exclude each other, so at most one
    // badge is on.
    badge(m_newNotification, NOTIFICATION_NEW_PREFAB_PATH, state == FireState::NEW);
    badge(m_buyNotification, NOTIFICATION_BUY_PREFAB_PATH, state == FireState::AVAILABLE);
    const bool season = m_seasonDef != nullptr;
    ShowSeason(m_seasonDef, m_seasonalIcon.get(), m_seasonalIconRoot.get(), m_seasonalParticlesOrigin.get(),
               m_seasonParticlesInstance);
    bool tierShown = false;
    if (!season && m_def && Given(m_def->Get("tierRequired"))) {
        const int tier = m_def->GetAsInt("tierRequired", 0);
        // The icon marks a tier not reached yet. With tierRequired 3 and a biggest owned dragon of
        // tier 2 it shows; once a tier 3 dragon is owned it goes. A value below 1 means no tier is
        // asked for.
        tierShown = tier >= 1 && BiggestTier() < tier;
        if (tierShown) {
            if (m_tierText) m_tierText->Localize(fmt::format("TID_DRAGON_TIER_{}_NAME", tier));
            if (m_tierBackground)
                m_tierBackground->setColorMultiply(UIConstants::GetDragonTierColor(static_cast<DragonTier>(tier)));
        }
    }
    if (m_tierIconRoot) m_tierIconRoot->SetActive(tierShown);
    const std::string dragon = m_def ? m_def->Get("dragonRequired") : std::string();
    const bool dragonShown = !season && !tierShown && Given(dragon) && !DragonManager::IsDragonOwned(dragon);
    if (m_dragonIconRoot) m_dragonIconRoot->SetActive(dragonShown);
    if (dragonShown)
        if (const Definition skin = IDragonData::GetDefaultDisguise(dragon)) {
            if (m_dragonIcon) m_dragonIcon->LoadAsync(skin->Get("icon"));
            if (m_dragonIconRoot)
                if (const Ptr<SceneObject> avatar = m_dragonIconRoot->FindDescendant("DragonAvatar"))
                    if (const Ptr<Image> image = avatar->GetComponent<Image>())
                        if (auto sprite = GVAddressablesManager::Instance()->LoadAsset<Sprite>(skin->Get("icon")))
                            image->setSprite(sprite);
        }
}

void FirePill::RefreshText() {
    if (m_lockText) m_lockText->SetActive(m_state == FireState::LOCKED);
}

// Changes only the pill's look and its flag. The profile is written elsewhere, by the controller's
// calls to EquipFire, so calling this alone does not change what the dragon wears.
void FirePill::Equip(bool equip, bool animate) {
    if (m_equippedFrame) m_equippedFrame->ForceSet(equip, animate);
    if (m_equippedFX) m_equippedFX->SetActive(equip);
    m_equipped = equip;
    RefreshText();
}

// FireShopScreenController

Ptr<NavigationShowHideAnimator> FireShopScreenController::animator() {
    if (!m_animator) m_animator = GetComponent<NavigationShowHideAnimator>().get();
    return m_animator;
}

// Builds the pills once and connects the events; the fires themselves come later, in Initialize.
// What is added here is taken off again in OnDestroy, so a new subscription needs a line in both.
void FireShopScreenController::OnCreate() {
    if (m_scrollList) {
        if (RectTransform* content = m_scrollList->content().get()) {
            // The children are copied into a vector of their own, so destroying them does not
            // disturb the loop. They go before the pills are made, or the pills would be destroyed
            // along with them.
            std::vector<SceneObject*> placeholders = content->object().children();
            for (auto it = placeholders.rbegin(); it != placeholders.rend(); ++it) (*it)->Destroy();
            if (const Ptr<SceneObject> source =
                    Resources::LoadTemplate(UIConstants::FIRE_ICONS_PATH() + std::string(PILL_PREFAB_NAME))) {
                for (int i = 0; i < MAX_PILLS; ++i) {
                    const Ptr<SceneObject> made = source->Instantiate(&content->object());
                    made->transform().setLocalScale(Vec3::one);
                    if (const Ptr<FirePill> pill = made->GetComponent<FirePill>()) {
                        // A click counts as the player's choice (third argument) but does not
                        // force an update, so clicking the pill already selected does nothing.
                        pill->OnPillClicked.Add(
                            {this, [this](FirePill* clicked) { OnPillSelected(clicked, false, true); }});
                        m_pills.emplace_back(pill.get());
                    }
                }
            }
        }
        m_scrollList->onSelectionChanged().Add({this, &FireShopScreenController::OnSelectionChanged});
    }
    if (const Ptr<UserProfile> user = User()) m_fireCollection = user->fireCollection();
    if (const Ptr<NavigationShowHideAnimator> anim = animator()) {
        anim->OnShowPreAnimation.Add({this, &FireShopScreenController::OnShowPreAnimation});
        anim->OnHidePreAnimation.Add({this, &FireShopScreenController::OnHidePreAnimation});
        anim->OnShowPostAnimation.Add({this, &FireShopScreenController::OnShowPostAnimation});
    }
    if (m_tooltipTrigger) m_tooltipTrigger->OnTooltipOpen.Add({this, &FireShopScreenController::OnTooltipOpen});
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void FireShopScreenController::OnStart() {
    if (m_lockMessage) m_lockMessage->ForceHide(false);
}

void FireShopScreenController::OnDestroy() {
    // Uses the field rather than animator(), so no component is looked up during teardown. If the
    // field is null, OnCreate found no animator and there is nothing to remove.
    if (m_animator) {
        m_animator->OnShowPreAnimation.Remove({this, &FireShopScreenController::OnShowPreAnimation});
        m_animator->OnHidePreAnimation.Remove({this, &FireShopScreenController::OnHidePreAnimation});
        m_animator->OnShowPostAnimation.Remove({this, &FireShopScreenController::OnShowPostAnimation});
    }
    if (m_scrollList) m_scrollList->onSelectionChanged().Remove({this, &FireShopScreenController::OnSelectionChanged});
    if (m_tooltipTrigger) m_tooltipTrigger->OnTooltipOpen.Remove({this, &FireShopScreenController::OnTooltipOpen});
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void FireShopScreenController::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    // Some texts are built as finished strings, such as the trial badge, and have to be made again
    // in the new language. A screen that is not active is skipped.
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED && object().activeInHierarchy()) Refresh();
}

// Fills the screen for the dragon selected in the menu. It returns early without a menu, a user,
// the dragon's data or a fire collection, and then the pills keep what they had. OnPillSelected
// depends on m_dragonData, so it has no effect until this has got that far.
void FireShopScreenController::Initialize() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<UserProfile> user = User();
    if (!menu || !user) return;
    if (const Ptr<MenuDragonPreview> preview = menu->selectedDragonPreview())
        preview->SetAnim(MenuDragonPreview::Anim::FIRE_BREATH);
    m_fireCollection = user->fireCollection();
    m_dragonData = DragonManager::GetDragonData(menu->selectedDragon());
    if (!m_dragonData || !m_fireCollection) return;
    const std::string current = user->GetEquippedFire(m_dragonData->sku());
    std::vector<Definition> fires;
    for (const auto& [sku, def] : m_fireCollection->fireDefs())
        if (!def->GetAsBool("hidden")) fires.push_back(def);
    // Fires without an order count as 0. Equal orders keep the sequence in which the collection
    // lists them, because the sort is stable, so pills do not trade places between visits.
    std::ranges::stable_sort(fires, {}, [](const Definition& fire) { return fire->GetAsFloat("order", 0.f); });
    // Hidden without animation, so that no price of an earlier fire is seen before the selection
    // below decides which buttons belong here.
    for (const Ptr<ShowHideAnimator> anim : {AnimOf(m_SCButton), AnimOf(m_HCButton), AnimOf(m_trialSCButton),
                                             AnimOf(m_trialHCButton), AnimOf(m_trialAdButton)})
        if (anim) anim->ForceHide(false);
    // Both are cleared before the pills are loaded again, since a pill may now stand for another
    // fire than it did before.
    m_equippedPill = nullptr;
    m_selectedPill = nullptr;
    // Pills and fires are matched by index. With 9 pills and 7 fires, the first seven are loaded
    // and the last two are switched off, ready for a longer list next time.
    for (int i = 0; i < std::ssize(m_pills); ++i) {
        FirePill& pill = *m_pills[i];
        const bool has = i < std::ssize(fires);
        if (has) {
            pill.Load(fires[i], m_fireCollection->GetFireState(fires[i]->sku()));
            pill.object().setName(fires[i]->sku());
            const bool on = fires[i]->sku() == current;
            pill.Equip(on, false);
            if (on) m_equippedPill = &pill;
        }
        pill.object().SetActive(has);
    }
    // Starts on the worn fire, or else on the first pill. That pill counts only if it is active,
    // because an inactive one was given no fire above.
    Ptr<FirePill> chosen = m_equippedPill.get();
    if (!chosen && !m_pills.empty() && m_pills.front()->object().activeSelf()) chosen = m_pills.front().get();
    if (!chosen) return;
    if (m_scrollList && chosen->snapPoint()) m_scrollList->SelectPoint(chosen->snapPoint().get(), true);
    // Forced, because moving the list may already have selected this pill through
    // OnSelectionChanged, and the test for an unchanged pill would then stop the call.
    OnPillSelected(chosen.get(), true, false);
}

void FireShopScreenController::OnSelectionChanged(ScrollRectSnapPoint* snapPoint) {
    if (!snapPoint) return;
    if (const Ptr<FirePill> pill = snapPoint->GetComponent<FirePill>()) OnPillSelected(pill.get(), false, true);
}

void FireShopScreenController::Refresh() {
    Reselect();
}

// Redraws the selected pill after its data has changed. The field is cleared first, since
// OnPillSelected ignores a pill that is already selected; the local copy keeps hold of it
// meanwhile. As the call is not the player's, no tracking event is sent.
void FireShopScreenController::Reselect() {
    const Ptr<FirePill> pill = m_selectedPill;
    m_selectedPill = nullptr;
    if (pill) OnPillSelected(pill.get(), false, false);
}

// Every selection passes through here. It redraws power slot, lock message and buttons, then
// records the selection, and only then wears the fire and updates its state, because
// EquipSelectedPill works on m_selectedPill. A fire that is neither owned nor on trial is still
// put on the dragon, but with persist false.
void FireShopScreenController::OnPillSelected(FirePill* pill, bool forceUpdate, bool triggeredByPlayer) {
    if (!pill || !pill->def() || (pill == m_selectedPill.get() && !forceUpdate) || !m_dragonData) return;
    const Definition& fire = pill->def();
    const std::string sku = fire->sku();
    const FireState state = pill->state();
    if (FireCollection::IsDefaultSkin(fire)) {
        if (m_powerSlot) m_powerSlot->Hide(true);
        ShowAnimated(m_emptyPowerSlot);
    } else {
        if (m_powerIcon)
            if (auto sprite = Resources::Load<Sprite>(UIConstants::FIRE_ICONS_PATH() + fire->Get("icon")))
                m_powerIcon->setSprite(sprite);
        ShowAnimated(m_powerSlot);
        if (m_emptyPowerSlot) m_emptyPowerSlot->Hide(true);
    }
    const int64_t priceHC = fire->GetAsLong("priceHC", 0);
    const int64_t priceSC = fire->GetAsLong("priceSC", 0);
    const int64_t trialHC = fire->GetAsLong("trialPriceHC", 0);
    const int64_t trialSC = fire->GetAsLong("trialPriceSC", 0);
    // Worked out before the trial buttons are set up below, and kept for the button handlers,
    // which read this value and do not test again.
    m_trialLocked = IsTrialLocked(fire);
    if (m_lockMessage) {
        if (state != FireState::LOCKED) {
            m_lockMessage->Hide(true);
        } else {
            SetLockMessage(fire);
            ShowAnimated(m_lockMessage);
        }
    }
    // NEW and AVAILABLE are both on sale. The change from NEW to AVAILABLE further down therefore
    // leaves the buttons drawn here correct.
    const bool onSale = state != FireState::OWNED && state != FireState::LOCKED;
    // Shows a button with fresh contents or hides it at once. The contents are filled in only when
    // the button is shown, so the callbacks may use the button without a null test.
    const auto offer = [&](const Ref<CurrencyButton>& button, bool shown, auto fill) {
        if (!button) return;
        if (!onSale || !shown) {
            if (AnimOf(button)) AnimOf(button)->ForceHide(false);
            return;
        }
        fill();
        ShowAnimated(AnimOf(button));
    };
    offer(m_SCButton, priceSC > 0, [&] { m_SCButton->SetAmount(static_cast<float>(priceSC), Currency::SOFT); });
    offer(m_HCButton, priceHC > 0, [&] {
        m_HCButton->SetAmount(static_cast<float>(priceHC), Currency::HARD);
        if (m_buyWithHC) m_buyWithHC->Localize("TID_GEN_UNLIMITED");
    });
    const std::string badge = GetTrialBadgeText(fire);
    // Adds the badge and the locked cover to what offer does. A locked trial stays visible with
    // its price, but the button itself takes no input and the cover lies on it.
    const auto trial = [&](const Ref<CurrencyButton>& button, const Ref<Button>& lockedOverlay, const Ref<Text>& text,
                           bool shown, auto fill) {
        if (!onSale || !shown) {
            // The badge and the cover stand beside the button, so they leave with it.
            if (text) text->setText("");
            if (lockedOverlay) lockedOverlay->object().SetActive(false);
        }
        offer(button, shown, [&] {
            fill();
            if (text) text->setText(badge);
            if (button->button()) button->button()->setInteractable(!m_trialLocked);
            if (lockedOverlay) lockedOverlay->object().SetActive(m_trialLocked);
            if (text)
                if (const Ref<LayoutGroup> layout = text->GetComponentInParents<LayoutGroup>().get())
                    RoutineRunner::DelayedCallByFrames({layout.get(),
                                                        [layout] {
                                                            // Switching the layout group off and on one frame
                                                            // later makes it arrange its children again, now
                                                            // around the badge text that was just set.
                                                            layout->setEnabled(false);
                                                            layout->setEnabled(true);
                                                        }},
                                                       1);
        });
    };
    trial(m_trialSCButton, m_trialSCLockedButton, m_trialCountdownSC, trialSC > 0,
          [&] { m_trialSCButton->SetAmount(static_cast<float>(trialSC), Currency::SOFT); });
    trial(m_trialHCButton, m_trialHCLockedButton, m_trialCountdownHC, trialHC > 0,
          [&] { m_trialHCButton->SetAmount(static_cast<float>(trialHC), Currency::HARD); });
    // An advertisement is offered only if both trial prices are negative. Prices of -1 and -1 show
    // this button alone; 500 and -1 show the soft currency button alone; 0 and 0, which is also
    // what missing values give, show no trial at all.
    trial(m_trialAdButton, m_trialAdLockedButton, m_trialCountdownAd, trialSC < 0 && trialHC < 0, [&] {
        if (m_tryWithAd) m_tryWithAd->Localize("TID_GEN_TRY");
    });
    // m_selectedPill still holds the previous pill here. It is null on the first selection after
    // Initialize, so opening the screen is not tracked as a choice by the player.
    if (triggeredByPlayer && m_selectedPill)
        if (const auto current = DragonManager::CurrentDragon())
            GVTrackingManager::Instance()->Notify_EquipFire(current->sku(), sku);
    m_selectedPill = pill;
    bool persist = false;
    // Trial runs let a fire be worn just as owning it does. For a pill that is worn already this
    // is skipped, and persist stays false.
    if (pill != m_equippedPill.get() && (state == FireState::OWNED || m_fireCollection->GetTrialRunsLeft(sku) >= 1))
        persist = EquipSelectedPill();
    // Looking at a new fire is enough to end its NEW state. The collection and the pill hold the
    // state separately, so both have to be told.
    if (state == FireState::NEW) {
        m_fireCollection->SetFireState(sku, FireState::AVAILABLE);
        pill->SetState(FireState::AVAILABLE);
    }
    const Ptr<UserProfile> user = User();
    // EquipFire stands first in the condition so that it runs in every case; behind forceUpdate it
    // would be skipped whenever that is true. A forced update sends the message even if EquipFire
    // returns false.
    if (user && (user->EquipFire(m_dragonData->sku(), sku, persist) || forceUpdate))
        Messenger::Broadcast<MessengerEvents::MENU_DRAGON_FIRE_CHANGE>(m_dragonData->sku(), sku);
}

// Moves the worn mark from the old pill to the selected one. The old pill is unmarked first, while
// m_equippedPill still points to it. Returns false, with nothing changed, for a fire that is
// neither owned nor on trial.
bool FireShopScreenController::EquipSelectedPill() {
    if (!m_selectedPill || !m_selectedPill->def()) return false;
    if (!m_selectedPill->owned() && m_fireCollection->GetTrialRunsLeft(m_selectedPill->def()->sku()) < 1) return false;
    if (m_equippedPill) m_equippedPill->Equip(false, true);
    m_selectedPill->Equip(true, true);
    m_equippedPill = m_selectedPill;
    return true;
}

// One unmet condition is enough to lock the trial: tier, dragon, season or a trial still running.
// A null definition counts as locked.
bool FireShopScreenController::IsTrialLocked(const Definition& fire) {
    if (!fire) return true;
    const int tier = fire->GetAsInt("trialTierRequired", 0);
    if (tier >= 1 && BiggestTier() < tier) return true;
    const std::string dragon = fire->Get("trialDragonRequired");
    // Compares places in the dragon order, not ownership. If the biggest owned dragon has order 4,
    // a required order of 6 locks the trial, while 3 leaves it open even if that very dragon was
    // never bought. A required dragon without data is ignored.
    if (Given(dragon)) {
        const auto required = DragonManager::GetDragonData(dragon);
        if (required && BiggestOrder() < required->GetOrder()) return true;
    }
    const std::string season = fire->Get("trialSeason");
    if (Given(season) && season != SeasonManager::activeSeason()) return true;
    // While runs remain, a second trial cannot be started on top of the first.
    const Ptr<UserProfile> user = User();
    return user && user->fireCollection()->GetTrialRunsLeft(fire->sku()) > 0;
}

// Empty for an owned fire. Otherwise runs still left take precedence over the length of the trial
// on offer: with 2 left the badge speaks of those 2, whatever trialDurationRuns says.
std::string FireShopScreenController::GetTrialBadgeText(const Definition& fire) {
    const Ptr<UserProfile> user = User();
    if (!fire || !user) return {};
    const FireCollection& fires = *user->fireCollection();
    if (fires.GetFireState(fire->sku()) == FireState::OWNED) return {};
    if (const int left = fires.GetTrialRunsLeft(fire->sku()); left > 0) {
        const std::string white = Colors::ToHexString(Color::white, "#", false);
        return Localized("TID_RUNS_LEFT", {white, white, std::to_string(left)});
    }
    const int runs = fire->GetAsInt("trialDurationRuns", 0);
    if (runs <= 0) return {};
    // The word for "run" is localized by itself and handed in: 1 takes TID_GEN_RUN, 3 takes
    // TID_GEN_RUN_PL.
    return Localized("TID_GEN_TRY_RUNS",
                     {std::to_string(runs), Localized(runs > 1 ? "TID_GEN_RUN_PL" : "TID_GEN_RUN")});
}

// The checks do not exclude each other, and each match overwrites the text before it. The last one
// wins: season over dragon, dragon over tier. Changing their order changes which reason the player
// reads.
void FireShopScreenController::SetLockMessage(const Definition& fire) {
    const Ptr<Localizer> text = m_lockMessage ? m_lockMessage->GetComponent<Localizer>() : nullptr;
    if (!text) return;
    const std::string orange = Colors::ToHexString(Colors::orange);
    const int tier = fire->GetAsInt("tierRequired", 0);
    if (tier > 0 && BiggestTier() < tier)
        text->Localize("TID_SELECT_DRAGON_TIER_UNLOCK_FIRE",
                       {TierColor(tier), fmt::format("TID_DRAGON_TIER_{}_NAME", tier), orange});
    const std::string dragon = fire->Get("dragonRequired");
    // Here the dragon itself must be owned; a bigger one does not count, unlike in the trial
    // conditions.
    if (Given(dragon) && !DragonManager::IsDragonOwned(dragon))
        if (const auto required = DragonManager::GetDragonData(dragon))
            text->Localize("TID_SELECT_DRAGON_UNLOCK_FIRE",
                           {TierColor(static_cast<int>(required->tier())), required->def()->Get("tidName"), orange});
    const std::string season = fire->Get("season");
    // A season of "none" passes Given but has no definition, so the inner lookup drops it and the
    // text set above remains.
    if (Given(season) && season != SeasonManager::activeSeason())
        if (const Definition def = Season(season)) {
            const std::string condition = def->Get("tidUnlockCondition");
            text->Localize(Given(condition) ? condition : "TID_DISGUISES_UNLOCK_INFO_SEASON", {def->Get("tidName")});
        }
}

// The first unmet condition returns, so here tier comes before dragon and dragon before season,
// the reverse of SetLockMessage. The tests mirror those in IsTrialLocked and should change
// together with them. The names are localized here because the result is a finished string.
std::string FireShopScreenController::GetTrialLockMessage(const Definition& fire) {
    if (!fire) return {};
    const std::string orange = Colors::ToHexString(Colors::orange);
    const int tier = fire->GetAsInt("trialTierRequired", 0);
    if (tier > 0 && BiggestTier() < tier)
        return Localized("TID_SELECT_TIER_MESSAGE_TRY_FIRE", {TierColor(tier), TierName(tier), orange});
    const std::string dragon = fire->Get("trialDragonRequired");
    if (Given(dragon))
        if (const auto required = DragonManager::GetDragonData(dragon);
            required && BiggestOrder() < required->GetOrder())
            return Localized(
                "TID_SELECT_DRAGON_KNOWN_MESSAGE_TRY_FIRE",
                {TierColor(static_cast<int>(required->tier())), Localized(required->def()->Get("tidName")), orange});
    const std::string season = fire->Get("trialSeason");
    if (Given(season) && season != SeasonManager::activeSeason())
        if (const Definition def = Season(season))
            return Localized("TID_DISGUISES_UNLOCK_INFO_SEASON", {Localized(def->Get("tidName"))});
    return {};
}

void FireShopScreenController::ShowTrialLockMessage() {
    if (!m_selectedPill) return;
    const std::string message = GetTrialLockMessage(m_selectedPill->def());
    // Empty when the trial is locked only because runs are left. No message is raised then; the
    // badge already gives the number.
    if (message.empty()) return;
    const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
    RectTransform* root = canvas ? canvas->GetComponent<RectTransform>().get() : nullptr;
    if (const Ptr<UIFeedbackText> feedback = UIFeedbackText::CreateAndLaunch(message, {0.5f, 0.41f}, root)) {
        feedback->object().setName("UIFeedbackText");
        Vec3 place = feedback->transform().localPosition();
        place.z -= 150.f;
        feedback->transform().setLocalPosition(place);
        feedback->setDuration(3.f);
    }
}

// When the trial is locked, pressing explains why instead of starting a payment. The other two
// trial handlers follow the same pattern.
void FireShopScreenController::OnTryFireSCButton() {
    if (m_trialLocked) return ShowTrialLockMessage();
    OnTryFireButton(Currency::SOFT);
}

void FireShopScreenController::OnTryFireHCButton() {
    if (m_trialLocked) return ShowTrialLockMessage();
    OnTryFireButton(Currency::HARD);
}

void FireShopScreenController::OnTryFireAdButton() {
    if (m_trialLocked) return ShowTrialLockMessage();
    PopupAdBlocker::LaunchAd(true, EAdPurpose::FIRESHOP, {this, &FireShopScreenController::OnVideoRewardCallback});
}

// An advertisement that was not completed starts nothing. Currency::NONE tells OnTryFireButton
// that the price has been paid by watching.
void FireShopScreenController::OnVideoRewardCallback(bool done) {
    if (done) OnTryFireButton(Currency::NONE);
}

// Checks the pill again, since the callback of an advertisement arrives later, when another fire
// may be selected or this one owned.
void FireShopScreenController::OnTryFireButton(Currency currency) {
    if (!m_selectedPill || !m_selectedPill->def() || m_selectedPill->owned() || m_selectedPill->locked()) return;
    const Definition& fire = m_selectedPill->def();
    // A trial paid by advertisement goes through the same flow as a hard currency payment, only
    // with a price of 0, so OnTrialPaid handles all three kinds alike.
    const bool gems = currency == Currency::HARD || currency == Currency::NONE;
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("ACQUIRE_FIRE");
    // Connected before Begin, so that a success reported during Begin is not missed.
    flow->OnSuccess.Add({this, &FireShopScreenController::OnTrialPaid});
    // An advertisement watched is the price of a trial that costs nothing.
    const int64_t price = currency == Currency::NONE ? 0
                          : gems                     ? fire->GetAsLong("trialPriceHC", 0)
                                                     : fire->GetAsLong("trialPriceSC", 0);
    flow->Begin(price, gems ? Currency::HARD : Currency::SOFT, EEconomyGroup::TRY_FIRE, fire, true);
}

void FireShopScreenController::OnTrialPaid(ResourcesFlow& flow) {
    if (!flow.itemDef() || !m_fireCollection) return;
    const std::string sku = flow.itemDef()->sku();
    // Adds to what is left rather than replacing it: a trial of 3 runs gives 3 when none remain
    // and 5 when 2 remain.
    m_fireCollection->SetTrialRunsLeft(
        sku, flow.itemDef()->GetAsInt("trialDurationRuns", 0) + m_fireCollection->GetTrialRunsLeft(sku));
    // Comes after the runs are stored, because OnPillSelected wears the fire only if it finds at
    // least one run, and before the save request, so that the change of fire is already made by
    // then.
    Reselect();
    PersistenceFacade::instance()->Save_Request(true);
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
        if (const Ptr<MenuDragonScroller> scroller = menu->dragonScroller()) scroller->LaunchFirePurchasedFX();
}

// Owned and locked fires are turned away here too, not just by the hidden buttons. Nothing is
// granted in this method; that waits for OnFirePaid.
void FireShopScreenController::OnPurchaseFireButton(Currency currency) {
    if (!m_selectedPill || !m_selectedPill->def() || m_selectedPill->owned() || m_selectedPill->locked()) return;
    const Definition& fire = m_selectedPill->def();
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("ACQUIRE_FIRE");
    flow->OnSuccess.Add({this, &FireShopScreenController::OnFirePaid});
    flow->Begin(currency == Currency::HARD ? fire->GetAsLong("priceHC", 0) : fire->GetAsLong("priceSC", 0), currency,
                EEconomyGroup::ACQUIRE_FIRE, fire, true);
}

// Ownership ends the trial, so the remaining runs are set to 0. The pill gets its new state before
// Reselect, because OnPillSelected reads the state from the pill and would otherwise offer the
// fire for sale again.
void FireShopScreenController::OnFirePaid(ResourcesFlow& flow) {
    if (!flow.itemDef() || !m_fireCollection) return;
    const std::string sku = flow.itemDef()->sku();
    m_fireCollection->SetFireState(sku, FireState::OWNED);
    m_fireCollection->SetTrialRunsLeft(sku, 0);
    if (m_selectedPill) m_selectedPill->SetState(FireState::OWNED);
    Reselect();
    PersistenceFacade::instance()->Save_Request(true);
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
        if (const Ptr<MenuDragonScroller> scroller = menu->dragonScroller()) scroller->LaunchFirePurchasedFX();
}

// Answers only the screen's own trigger, and only a tooltip that can show a power. Tracking comes
// last, so an opening that is turned away is not counted.
void FireShopScreenController::OnTooltipOpen(UITooltip* tooltip, UITooltipTrigger* trigger) {
    if (trigger != m_tooltipTrigger.get() || !m_selectedPill) return;
    auto* power = dynamic_cast<IPowerTooltip*>(tooltip);
    if (!power) return;
    power->InitTooltip(nullptr, m_selectedPill->def(), PowerIcon::Mode::FIRE, PowerIcon::DisplayMode::EQUIPPED);
    GVTrackingManager::Instance()->Notify_UIButton(POWER_TOOLTIP_TRACKING_ID);
}

// Reports the info popup once per profile. The step is marked as completed straight away and not
// when the delayed call runs, so showing the screen again within that second does not schedule a
// second report.
void FireShopScreenController::OnShowPostAnimation(ShowHideAnimator*) {
    const Ptr<UserProfile> user = User();
    if (!user || user->IsTutorialStepCompleted(TutorialStep::FIRE_SHOP_INFO)) return;
    RoutineRunner::DelayedCall(
        {this, [] { GVTrackingManager::Instance()->Notify_InfoPopup("PF_PopupInfoFireShop", "automatic"); }}, 1.f,
        true);
    user->SetTutorialStepCompleted(TutorialStep::FIRE_SHOP_INFO, true);
}

// Ends the preview. If the player wears one fire and was last looking at another that is neither
// owned nor on trial, the worn one goes back on the dragon, this time with persist true. The
// message is sent only when EquipFire returns true, while the save is requested in every case.
void FireShopScreenController::FinalizeScreen() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (const Ptr<MenuDragonPreview> preview = menu ? menu->selectedDragonPreview() : nullptr) {
        preview->SetAnim(MenuDragonPreview::Anim::FLY);
        preview->EndFlame();
    }
    const Ptr<UserProfile> user = User();
    if (m_equippedPill && m_equippedPill->def() && m_dragonData && user &&
        user->EquipFire(m_dragonData->sku(), m_equippedPill->def()->sku(), true))
        Messenger::Broadcast<MessengerEvents::MENU_DRAGON_FIRE_CHANGE>(m_dragonData->sku(),
                                                                       m_equippedPill->def()->sku());
    PersistenceFacade::instance()->Save_Request(false);
}

}  // namespace game
