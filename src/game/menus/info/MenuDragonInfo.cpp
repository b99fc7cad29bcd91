/*
 * Fills the menu's panels for the selected dragon: name, description, experience or level bar, and
 * the ways to unlock it. A selection reaches the classic and the special panel alike; ShowsFor
 * lets the one of the matching kind go on and hides the other. That panel then refreshes its parts
 * and stores the dragon in m_dragonData last, since the steps before compare with the former one.
 * Purchases run through a ResourcesFlow, whose success acquires the dragon before the caller's
 * callback runs. Extra groups for certain dragons are made when first needed and then switched on
 * and off.
 */
#include "game/menus/info/MenuDragonInfo.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/KPXModify.h"
#include "game/china/features/login/ChinaGifts.h"
#include "game/china/features/offers/CNDarkDragon.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/RosterEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/info/DragonXPBar.h"
#include "game/menus/info/SpecialDragonBar.h"
#include "game/menus/info/SpecialDragonUpgraders.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/PopupDragonInfo.h"
#include "game/menus/screens/MenuDragonScreenController.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/DragonProgression.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {

DESCRIBE(MenuDragonUnlock, m_hcPriceSetup, m_scPriceSetup, m_unavailableInfoText, m_changeAnim, m_hcRoot, m_scRoot,
         m_unavailableRoot, OnUnlockViaPCSuccessEvent, OnUnlockViaSCSuccessEvent, OnUnlockWithPC, OnUnlockWithSC)
DESCRIBE(MenuDragonUnlockClassicDragon)
DESCRIBE(MenuDragonUnlockSpecialDragon)
DESCRIBE(MenuDragonInfo, m_dragonNameText, m_dragonDescText, m_dragonDescAnim, m_dragonUnlock, m_showHide, OnInfoButton)
DESCRIBE(MenuDragonClassicInfo, m_xpBar, m_xpBarAnim, m_unlockProgressionText)
DESCRIBE(MenuDragonSpecialInfo, m_specialDragonLevelBar, m_stats, m_powerUpgrade)

namespace {

std::shared_ptr<IDragonData> SelectedDragon() {
    // Null when there is no menu scene. The refresh and unlock methods that take the result accept
    // null and do nothing.
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    return menu ? std::shared_ptr<IDragonData>(menu->selectedDragonData()) : nullptr;
}

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

void Feedback(std::string_view text, std::string_view name, RectTransform* root) {
    UIFeedbackText::CreateAndLaunch(text, {0.5f, 0.5f}, root, name);
}

/// The dragon whose place must be won before this one's price counts.
Definition PreviousDragonDef(const IDragonData& dragon) {
    if (dragon.type() == DragonType::SPECIAL) {
        // Special dragons follow each other by "order": one with order 3 looks for the one with
        // order 2. When none matches, as may happen for the first, the search falls back to
        // "previousDragonSku" like that of a classic dragon.
        for (const auto& other : DragonManager::GetDragonsByOrder(DragonType::SPECIAL)) {
            if (other->def()->GetAsInt("order") == dragon.def()->GetAsInt("order") - 1) return other->def();
        }
    }
    const std::string previous = dragon.def()->Get("previousDragonSku");
    return previous.empty()
               ? Definition{}
               : DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, previous);
}

}  // namespace

// MenuDragonUnlock

void MenuDragonUnlock::OnCreate() {
    // Hidden before the first refresh, because Refresh returns early for no dragon or one of the
    // other kind and would leave the groups as the scene had them.
    for (const Ref<SceneObject>& root : {m_hcRoot, m_scRoot, m_unavailableRoot})
        if (root) root->SetActive(false);
    Messenger::AddListener<MessengerEvents::MODIFIER_ECONOMY_DRAGON_PRICE_CHANGED>(
        {this, &MenuDragonUnlock::OnPriceChanged});
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    Refresh(SelectedDragon(), false);
}

void MenuDragonUnlock::OnEnable() {
    // The refresh gets the flag as it stood before this call. Once it is set below, later enables
    // animate the change.
    Refresh(SelectedDragon(), m_firstEnablePassed);
    m_firstEnablePassed = true;
}

void MenuDragonUnlock::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MODIFIER_ECONOMY_DRAGON_PRICE_CHANGED>(
        {this, &MenuDragonUnlock::OnPriceChanged});
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void MenuDragonUnlock::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    // The texts were put together in the former language, so they are built again, without
    // animation.
    Refresh(SelectedDragon(), false);
}

void MenuDragonUnlock::OnPriceChanged(const std::shared_ptr<IDragonData>& dragon) {
    const auto selected = SelectedDragon();
    // Prices of dragons other than the selected one are not on show, so their changes are ignored.
    if (dragon && selected && dragon->sku() == selected->sku()) Refresh(selected, false);
}

void MenuDragonUnlock::RefreshFor(const std::shared_ptr<IDragonData>& data, bool animate) {
    // Each call takes a new token, the ones without animation too. If a dragon is chosen with
    // token 5 and another with token 6 before the delay ends, the first callback finds 5 different
    // from 6 and leaves the newer content alone.
    const int token = ++m_refreshToken;
    if (animate && m_changeAnim) {
        // Visible content is hidden first and replaced only after the tween's duration, so the new
        // dragon's prices do not appear during the fade of the old ones. Hidden content can be
        // replaced at once.
        if (m_changeAnim->visible()) {
            m_changeAnim->Hide(true, false);
            RoutineRunner::DelayedCall({this,
                                        [this, data, token] {
                                            if (token != m_refreshToken) return;
                                            RefreshInfo(data);
                                            m_changeAnim->Show(true);
                                        }},
                                       m_changeAnim->tweenDuration(), true);
        } else {
            RefreshInfo(data);
            m_changeAnim->Show(true);
        }
        return;
    }
    // Content is filled before it is shown, here without animation.
    RefreshInfo(data);
    if (m_changeAnim) m_changeAnim->Show(false);
}

void MenuDragonUnlock::RefreshInfoWW(const IDragonData& data) {
    if (m_hcRoot) m_hcRoot->SetActive(data.CheckUnlockWithPC());
    // A price is set up only when the dragon can be unlocked that way; otherwise its group is off
    // and keeps its old content.
    if (data.CheckUnlockWithPC()) m_hcPriceSetup.InitFromData(data, Currency::HARD);
    if (m_scRoot) m_scRoot->SetActive(data.CheckUnlockWithSC());
    if (data.CheckUnlockWithSC()) m_scPriceSetup.InitFromData(data, Currency::SOFT);
    if (!m_unavailableInfoText) return;
    // A hard currency price modifier takes the dragon out of the unavailable case, even while its
    // state is still LOCKED_UNAVAILABLE.
    const bool unavailable =
        data.lockState() == DragonLockState::LOCKED_UNAVAILABLE && !data.HasPriceModifier(Currency::HARD);
    if (m_unavailableRoot) m_unavailableRoot->SetActive(unavailable);
    // The value may be the sku of a dragon or of a tier, and the dragon is tried first. When it is
    // neither, the text stays as it was.
    const std::string& from = data.unlockFromDragon();
    if (const auto dragon = DragonManager::GetDragonData(from)) {
        // The name is wrapped in a colour tag made from its tier's colour, so the tag reaches the
        // localized message as part of the parameter.
        const std::string name =
            fmt::format("<color=#{}>{}</color>", UIConstants::GetDragonTierColor(dragon->tier()).ToHex(false),
                        Localized(dragon->def()->Get("tidName")));
        m_unavailableInfoText->Localize("TID_SELECT_DRAGON_UNAVAILABLE_MESSAGE", {name});
    } else if (IDragonData::SkuToTier(from) != DragonTier::COUNT) {
        const Definition tier =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGON_TIERS, from);
        if (tier) m_unavailableInfoText->Localize("TID_SELECT_DRAGON_UNLOCK_BY_TIER", {UIConstants::GetTierTag(tier)});
    }
}

// Has to run after RefreshInfoWW, which decides on these groups anew and could switch them on
// again.
void MenuDragonUnlock::HidePrices() {
    for (const Ref<SceneObject>& group : {m_hcRoot, m_scRoot, m_unavailableRoot}) {
        if (group) group->SetActive(false);
    }
}

void MenuDragonUnlock::UnlockWithPC(const std::shared_ptr<IDragonData>& data, OnSuccess onSuccess) {
    if (!data || !data->CheckUnlockWithPC()) return;
    const auto flow = ResourcesFlow::Create(std::string(UNLOCK_WITH_HC_RESOURCES_FLOW_NAME));
    // The handler is added before Begin, so a flow that succeeds at once still finds it.
    // OnPurchased runs first, which means the dragon is already acquired when the caller's
    // onSuccess is called.
    flow->OnSuccess.Add([onSuccess](ResourcesFlow& done) {
        OnPurchased(done);
        if (onSuccess) onSuccess(&done);
    });
    // The balance is not compared here, unlike in UnlockWithSC; the flow is begun with the
    // modified price as it stands.
    flow->Begin(data->GetPriceModified(Currency::HARD), Currency::HARD, EEconomyGroup::UNLOCK_DRAGON, data->def(),
                true);
}

void MenuDragonUnlock::UnlockWithSC(const std::shared_ptr<IDragonData>& data, OnSuccess onSuccess,
                                    RectTransform* feedbackRoot) {
    if (!data) return;
    // Tested before CheckUnlockWithSC, so that a tap on a locked dragon gets an explanation naming
    // the dragon to win first, and not a silent return.
    if (data->lockState() == DragonLockState::LOCKED) {
        const Definition previous = PreviousDragonDef(*data);
        const std::string text =
            previous ? Localized("TID_SELECT_DRAGON_KNOWN_MESSAGE", {Localized(previous->Get("tidName"))}) : "";
        Feedback(text, "UIFeedbackText", feedbackRoot);
        return;
    }
    if (!data->CheckUnlockWithSC()) return;
    const Ptr<UserProfile> user = UsersManager::currentUser();
    const int64_t price = data->GetPriceModified(Currency::SOFT);
    // Having exactly the price is enough: at a price of 1000, 999 coins stop here and 1000 go on
    // to the flow. The message needs a root, so a caller that passes none gets no feedback.
    if (user->coins() < price) {
        if (feedbackRoot) Feedback(Localized("TID_SC_NOT_ENOUGH"), "NotEnoughSCError", feedbackRoot);
        return;
    }
    const auto flow = ResourcesFlow::Create(std::string(UNLOCK_WITH_SC_RESOURCES_FLOW_NAME));
    flow->OnSuccess.Add([onSuccess](ResourcesFlow& done) {
        OnPurchased(done);
        if (onSuccess) onSuccess(&done);
    });
    flow->Begin(price, Currency::SOFT, EEconomyGroup::UNLOCK_DRAGON, data->def(), true);
}

void MenuDragonUnlock::OnPurchased(ResourcesFlow& flow) {
    // The flow's item is the dragon definition given to Begin, and its sku leads back to the
    // roster entry. For an unknown sku nothing is acquired, tracked or saved.
    const auto dragon = DragonManager::GetDragonData(flow.itemDef()->sku());
    if (!dragon) return;
    dragon->Acquire(true);
    GVTrackingManager::Instance()->Notify_DragonUnlocked(dragon->sku(), dragon->GetOrder());
    // Asked for after Acquire, so that the save can contain the new dragon.
    PersistenceFacade::instance()->Save_Request(false);
}

void MenuDragonUnlock::OnUnlockWithPC() {
    // The flow may end after this panel is gone, so the callback holds a Ref and tests it.
    // Acquiring and saving do not depend on the panel; only the animation and the event are left
    // out.
    UnlockWithPC(SelectedDragon(), [self = Ref<MenuDragonUnlock>(this)](ResourcesFlow* flow) {
        if (self) self->OnPanelPurchase(flow);
    });
}

void MenuDragonUnlock::OnUnlockWithSC() {
    // The canvas gives the feedback text its root. Without a canvas the root is null, and
    // UnlockWithSC then leaves out the message about missing coins.
    const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
    RectTransform* root = canvas ? canvas->GetComponent<RectTransform>().get() : nullptr;
    UnlockWithSC(
        SelectedDragon(),
        [self = Ref<MenuDragonUnlock>(this)](ResourcesFlow* flow) {
            if (self) self->OnPanelPurchase(flow);
        },
        root);
}

void MenuDragonUnlock::OnPanelPurchase(ResourcesFlow* flow) {
    if (!flow) return;
    const std::string sku = flow->itemDef()->sku();
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const ScreenData* selection = menu ? menu->GetScreenData(MenuScreen::DRAGON_SELECTION) : nullptr;
    const Ptr<MenuDragonScreenController> screen =
        selection && selection->ui ? selection->ui->GetComponent<MenuDragonScreenController>() : nullptr;
    // One handler serves both currencies, and the flow's name tells them apart. It picks the
    // animation on the selection screen and the event, which is invoked even when that screen is
    // not found.
    const bool withGems = flow->name() == UNLOCK_WITH_HC_RESOURCES_FLOW_NAME;
    if (screen) {
        if (withGems) {
            screen->LaunchUnlockAnim(sku, 0.2f, 0.1f, true);
        } else {
            screen->LaunchAcquireAnim(sku);
        }
    }
    (withGems ? OnUnlockViaPCSuccessEvent : OnUnlockViaSCSuccessEvent).Invoke();
}

void MenuDragonUnlockClassicDragon::Refresh(const std::shared_ptr<IDragonData>& data, bool animate) {
    // A dragon of the other kind, or none, leaves the content untouched; the info panel around it
    // takes care of hiding.
    if (!data || data->type() != DragonType::CLASSIC) return;
    RefreshFor(data, animate);
    // Runs at once, while the prices may still be waiting for the hide animation in RefreshFor.
    RefreshClassicTips(*data);
}

void MenuDragonUnlockClassicDragon::RefreshInfo(const std::shared_ptr<IDragonData>& data) {
    RefreshInfoWW(*data);
    // The order matters: the shared refresh may have switched the price groups on, and a dragon
    // got by recharge must show none of them.
    if (KPXModify::isDragonNeedRechargeGet(data->sku())) HidePrices();
}

void MenuDragonUnlockClassicDragon::RefreshClassicTips(const IDragonData& data) {
    // Only one dragon has these tips. For others an existing copy is hidden and none is made.
    if (data.sku() != PopupDragonClassicSkinReward::DRAGON) {
        if (m_classicTips) m_classicTips->SetActive(false);
        return;
    }
    if (!m_classicTips) {
        const Ptr<SceneObject> tips = Resources::LoadTemplate(CNDragonClassicTips::PATH);
        // Nothing is stored when the template fails to load, so the next refresh tries again.
        if (!tips) return;
        // The copy goes under this object's parent, as a sibling of the panel, so hiding the price
        // groups does not hide it.
        m_classicTips = tips->Instantiate(object().parent().get(), Keep::Local).get();
        m_classicTips->transform().setLocalPosition({650.f, 350.f, 0.f});
    }
    m_classicTips->SetActive(CNDragonClassicTips::Due());
}

void MenuDragonUnlockSpecialDragon::Refresh(const std::shared_ptr<IDragonData>& data, bool animate) {
    if (!data || data->type() != DragonType::SPECIAL) return;
    RefreshFor(data, animate);
}

void MenuDragonUnlockSpecialDragon::RefreshInfo(const std::shared_ptr<IDragonData>& data) {
    RefreshInfoWW(*data);
    // Comes after the shared refresh because the login dragon replaces the price groups that it
    // may have switched on.
    RefreshLoginBar(*data);
}

void MenuDragonUnlockSpecialDragon::RefreshLoginBar(const IDragonData& data) {
    if (data.sku() != LOGIN_DRAGON) {
        if (cnloginbar) cnloginbar->SetActive(false);
        return;
    }
    if (!cnloginbar) {
        const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
        // The bar goes where the hard currency group sits, or beside this object when there is no
        // such group.
        SceneObject* parent = m_hcRoot ? m_hcRoot->parent().get() : object().parent().get();
        if (!menu || !parent) return;
        cnloginbar = menu->UseInstance(LOGIN_BAR_PATH, parent, Vec3::zero).get();
        if (!cnloginbar) return;
        if (const Ptr<RectTransform> rect = cnloginbar->GetComponent<RectTransform>()) rect->setSizeDelta({0.f, 0.f});
    }
    cnloginbar->SetActive(true);
    // The login dragon is not sold here, so its bar takes the place of the prices and of the
    // unavailable text.
    for (const Ref<SceneObject>& root : {m_hcRoot, m_scRoot, m_unavailableRoot})
        if (root) root->SetActive(false);
    // An owned dragon needs neither the prices nor the bar, so at this point all four are off.
    if (data.isOwned()) cnloginbar->SetActive(false);
}

// MenuDragonInfo

// A panel hides itself for the other kind of dragon, and must hear of the next selection to come back: it listens from
// its first wake to its end, not only while it shows.
void MenuDragonInfo::OnCreate() {
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &MenuDragonInfo::OnDragonSelected});
    Messenger::AddListener<MessengerEvents::DRAGON_ACQUIRED>({this, &MenuDragonInfo::OnDragonAcquired});
}

void MenuDragonInfo::OnEnable() {
    // Not forced: if the same dragon data is already on show, only the visibility is set again.
    Refresh(SelectedDragon(), false);
}

void MenuDragonInfo::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &MenuDragonInfo::OnDragonSelected});
    Messenger::RemoveListener<MessengerEvents::DRAGON_ACQUIRED>({this, &MenuDragonInfo::OnDragonAcquired});
}

void MenuDragonInfo::OnDragonSelected(const std::string& sku) {
    // Forced, so selecting the dragon already on show still refreshes it.
    Refresh(DragonManager::GetDragonData(sku), true);
}

// A dragon bought where it stands shows its own experience at once, not what the bar last held for another dragon.
void MenuDragonInfo::OnDragonAcquired(const std::shared_ptr<IDragonData>& dragon) {
    if (dragon && m_dragonData && dragon->sku() == m_dragonData->sku()) Refresh(dragon, true);
}

void MenuDragonInfo::Refresh() {
    Refresh(SelectedDragon(), true);
}

void MenuDragonInfo::Refresh(std::string_view sku, float delaySeconds, bool force) {
    // A delay of zero or less refreshes within the call. Otherwise the data is looked up when the
    // delay ends, from a copied sku, so the panel shows the state of that moment.
    if (delaySeconds <= 0.f) return Refresh(DragonManager::GetDragonData(sku), force);
    RoutineRunner::DelayedCall(
        {this, [this, sku = std::string(sku), force] { Refresh(DragonManager::GetDragonData(sku), force); }},
        delaySeconds, true);
}

void MenuDragonInfo::SetVisible(bool show) {
    // An animator, when there is one, decides how the panel is hidden; otherwise the whole object
    // is switched.
    if (m_showHide) {
        m_showHide->ForceSet(show, true);
    } else {
        object().SetActive(show);
    }
}

std::string MenuDragonInfo::FormatLevel(const IDragonData* dragon, Localizer* localizer) {
    if (!dragon) return {};
    // Special levels are passed on as they are, while classic ones count from zero and get one
    // added on both sides: level 0 with a last level of 9 gives 1 and 10.
    if (const auto* special = dynamic_cast<const DragonDataSpecial*>(dragon))
        return FormatLevel(special->Level(), special->MaxLevel(), localizer);
    if (const auto* classic = dynamic_cast<const DragonDataClassic*>(dragon))
        return FormatLevel(classic->progression()->level() + 1, classic->progression()->maxLevel() + 1, localizer);
    return FormatLevel(0, 0, localizer);
}

std::string MenuDragonInfo::FormatLevel(int level, int maxLevel, Localizer* localizer) {
    std::string tid = "TID_MAX_LEVEL";
    std::vector<std::string> parameters{"", ""};
    // At 9 of 10 the text carries both numbers; at 10 of 10 it becomes the max level text, which
    // gets two empty parameters.
    if (level < maxLevel) {
        tid = "TID_LEVEL";
        parameters = {StringUtils::FormatNumber(level), StringUtils::FormatNumber(maxLevel)};
    }
    // With a localizer the method also changes what is on screen, and returns the text as shown
    // there. Without one, or when it has no Text, the string is only built and returned.
    if (localizer) {
        localizer->Localize(tid, parameters);
        if (const Ptr<Text> text = localizer->text()) return text->text();
    }
    return Localized(tid, parameters);
}

// Sets the panel's visibility as well as answering, so it must be called even when the answer is
// expected to be no. True means the content has to be filled: the kind matches, and the data is
// another object than the last one or the refresh is forced. Null data changes nothing.
bool MenuDragonInfo::ShowsFor(const std::shared_ptr<IDragonData>& data, DragonType type, bool force) {
    if (!data) return false;
    SetVisible(data->type() == type);
    return data->type() == type && (force || m_dragonData != data);
}

void MenuDragonInfo::ShowNameAndDescription(const IDragonData& data, bool same) {
    if (m_dragonNameText) {
        const DragonLockState state = data.lockState();
        // Only the name is withheld in these two states; the description below is still set.
        const bool unknown = state == DragonLockState::SHADOW || state == DragonLockState::REVEAL;
        m_dragonNameText->Localize(unknown ? "TID_SELECT_DRAGON_UNKNOWN_NAME" : data.def()->Get("tidName"));
    }
    if (!data.isOwned()) {
        if (m_dragonDescText) m_dragonDescText->Localize(data.def()->Get("tidDesc"));
        // For the dragon already on show the text is simply kept visible, while a new one plays
        // the entry animation from its start.
        if (m_dragonDescAnim) same ? m_dragonDescAnim->ForceShow(true) : m_dragonDescAnim->RestartShow();
    } else if (m_dragonDescAnim) {
        // An owned dragon shows no description; on the classic panel its experience bar appears
        // then.
        m_dragonDescAnim->ForceHide(true);
    }
}

// MenuDragonClassicInfo

void MenuDragonClassicInfo::Refresh(const std::shared_ptr<IDragonData>& data, bool force) {
    if (!data) return;
    RefreshWorldwide(data, force);
    // Runs even when RefreshWorldwide stopped at its first test, so the group is also brought up
    // to date for a dragon this panel does not show.
    RefreshRechargeGroup(*data);
}

void MenuDragonClassicInfo::RefreshRechargeGroup(const IDragonData& data) {
    if (!KPXModify::isDragonNeedRechargeGet(data.sku())) {
        if (m_dragonButtons) m_dragonButtons->SetActive(false);
        return;
    }
    // Made once under the unlock part and kept for later dragons. If the template is not found,
    // the next refresh tries again.
    if (!m_dragonButtons && m_dragonUnlock) {
        const Ptr<SceneObject> group = Resources::LoadTemplate(CNDarkDragon::PATH);
        if (!group) return;
        m_dragonButtons = group->Instantiate(&m_dragonUnlock->object(), Keep::Local).get();
        m_dragonButtons->transform().setLocalPosition({0.f, 0.f, 0.f});
        if (const Ptr<SceneObject> package = m_dragonButtons->Find("ButtonPackage")) package->SetActive(false);
    }
    if (m_dragonButtons) m_dragonButtons->SetActive(!data.isOwned());
}

void MenuDragonClassicInfo::RefreshWorldwide(const std::shared_ptr<IDragonData>& data, bool force) {
    if (!ShowsFor(data, DragonType::CLASSIC, force)) return;
    // Taken before m_dragonData is replaced at the end; afterwards the comparison would always be
    // true and the entry animations would never restart.
    const bool same = m_dragonData == data;
    ShowNameAndDescription(*data, same);
    const auto classic = std::dynamic_pointer_cast<DragonDataClassic>(data);
    if (data->isOwned() && classic) {
        // The bar is filled before its animation starts, so it does not come in with another
        // dragon's experience.
        if (m_xpBar) m_xpBar->Refresh(*classic);
        if (m_xpBarAnim) same ? m_xpBarAnim->ForceShow(true) : m_xpBarAnim->RestartShow();
    } else if (m_xpBarAnim) {
        m_xpBarAnim->Hide(true);
    }
    // Refreshed for owned dragons too, without animation, so the prices of the dragon shown before
    // do not stay.
    if (m_dragonUnlock) m_dragonUnlock->Refresh(data, !data->isOwned());
    if (m_unlockProgressionText) {
        if (GameSettings::SHOWN_UNLOCK_PROGRESSION_TEXT() && data->isLocked()) {
            m_unlockProgressionText->RestartShow();
        } else {
            m_unlockProgressionText->Hide(true);
        }
    }
    // Stored last, as the value for the next comparison and as the dragon that OnInfoButton opens.
    m_dragonData = data;
}

void MenuDragonClassicInfo::OnInfoButton() {
    PopupDragonInfo::OpenPopupForDragon(m_dragonData, "info_button");
}

// MenuDragonSpecialInfo

void MenuDragonSpecialInfo::Refresh(const std::shared_ptr<IDragonData>& data, bool force) {
    if (!ShowsFor(data, DragonType::SPECIAL, force)) return;
    // The comparison uses the dragon shown before, as m_dragonData is replaced only at the end.
    ShowNameAndDescription(*data, m_dragonData == data);
    if (m_specialDragonLevelBar) {
        const auto special = DragonDataSpecial::From(data);
        if (data->isOwned() && special) {
            if (m_specialDragonLevelBar->showHide()) m_specialDragonLevelBar->showHide()->RestartShow();
            m_specialDragonLevelBar->BuildFromDragonData(*special);
        } else if (m_specialDragonLevelBar->showHide()) {
            m_specialDragonLevelBar->showHide()->Hide(true);
        }
    }
    // The stat upgraders and the power upgrader are handled through their common interface, in one
    // list. Unset references go in as null and are skipped in the loop.
    std::vector<ISpecialDragonUpgrader*> upgraders;
    for (const Ref<SpecialStatUpgrader>& stat : m_stats) upgraders.push_back(stat.get());
    upgraders.push_back(m_powerUpgrade.get());
    const auto special = DragonDataSpecial::From(data);
    for (ISpecialDragonUpgrader* upgrader : upgraders) {
        if (!upgrader) continue;
        if (data->isOwned() && special) {
            // The data has to be given before Refresh, which would otherwise work with the former
            // dragon.
            upgrader->InitFromData(special);
            upgrader->Refresh(true);
        } else if (upgrader->showHide()) {
            // Upgrades belong to owned dragons, so for others the controls are hidden at once and
            // keep their old data until the next InitFromData.
            upgrader->showHide()->ForceHide(false);
        }
    }
    if (m_dragonUnlock) m_dragonUnlock->Refresh(data, !data->isOwned());
    m_dragonData = data;
}

void MenuDragonSpecialInfo::OnInfoButton() {
    if (!m_dragonData) return;
    // Reported before the popup is opened, so the tap is tracked even if opening gives no popup.
    GVTrackingManager::Instance()->Notify_InfoPopup("PF_PopupSpecialDragonInfo", "info_button");
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupDragonInfo::SPECIAL_PATH);
    const Ptr<PopupDragonInfo> info = popup ? popup->GetComponent<PopupDragonInfo>() : nullptr;
    // The popup opens first and gets its dragon afterwards; without a PopupDragonInfo on it there
    // is nothing to fill.
    if (info) info->Init(m_dragonData);
}

}  // namespace game
