/*
 * Runs the screen on which the player looks through a dragon's skins, tries them on, buys them and
 * equips them. When the screen is about to show, the controller loads a fixed pool of pills with
 * the selected dragon's skins and picks one; clicks, scrolling and refreshes all end in
 * OnPillClicked, which updates the title, power, price, offer and equip parts. The selected pill
 * is the skin being tried on, and the equipped pill is the one the dragon goes back to when the
 * screen hides. Changes of skin are broadcast, and DisguiseChangeFX answers them with a flash.
 * DisguisePreviewRotation turns the dragon's preview, by itself or by dragging.
 */
#include "game/menus/customize/DisguisesScreen.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/dragon/portraits/SkinPortraits.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/currency/CurrencyCounters.h"
#include "game/menus/customize/SeasonalPill.h"
#include "game/menus/info/PowerIcon.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/menus/selection/MenuDragonScroller.h"
#include "game/menus/shop/OfferPopups.h"
#include "game/menus/shop/ShopPills.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/DragonProgression.h"
#include "game/profile/Currency.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ResourcesFlow.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/offers/OfferPackItem.h"
#include "game/shop/offers/OffersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/fx/UIColorFX.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/scroll/SnappingScrollRect.h"
#include "game/ui/text/ComposedText.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/Buttons.h"
#include "game/ui/widgets/UINotification.h"

namespace game {

DESCRIBE(DisguisesScreenTitle, m_disguiseNameText)
DESCRIBE(DisguisePill::SkinShadowEffect, brightness, saturation, contrast)
DESCRIBE(DisguisePill, m_icon, m_infoText, m_lockIcon, m_equippedFrame, m_equippedFX, m_seasonalIcon,
         m_seasonalIconRoot, m_seasonalParticlesOrigin, m_notificationAnchor, m_getNowTextColor, m_lockedTextColor,
         m_shadowEffect, m_colorFX, OnPillClicked, OnClick)
DESCRIBE(DisguisesScreenController, m_title, m_powerIcon, m_powerSlotAnim, m_scrollList, m_SCButton, m_PCButton,
         m_offerButton, m_equipButton, m_photoButtonAnim, m_lockText, m_offerPill, m_cnBtnBack, OnPillClicked,
         OnSelectionChanged, OnPurchaseDisguiseButton, OnOfferButton, OnEquipButton, OnRevivalBack)
DESCRIBE(DisguisePreviewRotation, m_autoRotationSpeed, m_manualRotationSpeed)
DESCRIBE(DisguiseChangeFX, m_prefab)

namespace {

// Null both when the manager has not been created and when it gives no user, so callers have one
// test to make.
Ptr<UserProfile> User() {
    return UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
}

// Both an empty sku and "none" mean no season. An sku that no season has gives an empty definition
// too, and the pill then counts as an ordinary one.
Definition Season(std::string_view sku) {
    if (sku.empty() || sku == "none") return {};
    for (const Definition& season :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::SEASONS))
        if (season->Get("sku") == sku) return season;
    return {};
}

// Hides at once first, so that the show animation plays from its beginning even when the piece was
// already visible, as on going from one skin to the next.
void ShowAnimated(const Ptr<ShowHideAnimator>& anim) {
    if (!anim) return;
    anim->ForceHide(false, false);
    anim->ForceShow(true);
}

Ptr<ShowHideAnimator> AnimOf(const Ref<CurrencyButton>& button) {
    return button ? button->animator() : nullptr;
}

Ptr<ShowHideAnimator> AnimOf(const Ref<AnimatedButton>& button) {
    return button ? button->animator() : nullptr;
}

// A skin without a shopOrder counts as 0, and equal orders keep the order of the wardrobe. Orders
// of 2, none and 1 come out as none, 1, 2.
std::vector<Definition> SkinsInShopOrder(std::string_view dragonSku) {
    std::vector<Definition> skins = Wardrobe::GetSkinsOf(dragonSku);
    std::ranges::stable_sort(skins, {}, [](const Definition& skin) { return skin->GetAsFloat("shopOrder", 0.f); });
    return skins;
}

}  // namespace

// DisguisesScreenTitle

void DisguisesScreenTitle::OnCreate() {
    m_showHideAnimator = GetComponent<ShowHideAnimator>().get();
    DragonXPBar::OnCreate();
}

// Fills the dragon's bar through the base class, then uses the second bar to mark where the skin
// unlocks. Refresh comes first because the marker is worked out from m_dragonData's progression.
void DisguisesScreenTitle::InitFromDef(const Definition& skinDef) {
    if (!skinDef) return;
    Refresh(skinDef->Get("dragonSku"), -1.f);
    if (m_disguiseNameText) m_disguiseNameText->Localize(skinDef->Get("tidName"));
    if (!m_dragonData || !m_auxBar) return;
    const DragonProgression& progression = *m_dragonData->progression();
    const int level = skinDef->GetAsInt("unlockLevel", 0);
    float value = 0.f;
    // The marker follows the scale of the main bar: by levels when linear, otherwise by
    // experience. Level 5 of 20 stands at 0.25 on the linear bar; on the other, a level that
    // begins at 300 points of a last 1200 does so too. A progression without levels or points
    // gives 0.
    if (m_linear) {
        value =
            progression.maxLevel() > 0 ? static_cast<float>(level) / static_cast<float>(progression.maxLevel()) : 0.f;
    } else {
        const float last = progression.GetXpRangeForLevel(progression.maxLevel()).max;
        value = last > 0.f ? progression.GetXpRangeForLevel(level).min / last : 0.f;
    }
    m_auxBar->setMinValue(0.f);
    m_auxBar->setMaxValue(1.f);
    // An unlock level past the dragon's last one ends at the full bar.
    m_auxBar->setValue(std::clamp(value, 0.f, 1.f));
}

// DisguisePill

Ptr<ScrollRectSnapPoint> DisguisePill::snapPoint() {
    if (!m_snapPoint) m_snapPoint = GetComponent<ScrollRectSnapPoint>().get();
    return m_snapPoint;
}

// Pills are used again for other dragons, so what the last skin left behind is cleared here: the
// frame, the effect, the equipped mark and the pending picture. A loaded pill counts as not
// equipped until Equip is called after it.
void DisguisePill::Load(const Definition& def, SkinState state) {
    m_def = def;
    m_dragonData = def ? DragonManager::GetDragonData(def->Get("dragonSku")) : nullptr;
    m_state = state;
    m_seasonDef = def ? Season(def->GetAsString("unlockSeason", "none")) : nullptr;
    if (m_equippedFrame) m_equippedFrame->ForceHide(false);
    if (m_equippedFX) m_equippedFX->SetActive(false);
    m_equipped = false;
    m_portraitAwaited = false;
    if (m_icon && def) {
        // A request still running belongs to the skin before, and its picture would otherwise land
        // on this one.
        if (m_previewRequest) m_previewRequest->Cancel();
        m_previewRequest = nullptr;
        if (const std::shared_ptr<Sprite> portrait = SkinPortraits::Of(def, true)) {
            m_icon->setSprite(portrait);
        } else {
            // The icon shows until the portrait's turn comes, if it is to come.
            m_portraitAwaited = SkinPortraits::Awaited(def);
            // The loaded icon is taken up later by OnFrame when loading asynchronously, or set
            // right here. In both cases a missing picture leaves the sprite that the icon already
            // has.
            if (m_useAsycLoading) {
                m_previewRequest = GVAddressablesManager::Instance()->LoadAssetAsync(def->Get("icon"));
            } else if (auto sprite = GVAddressablesManager::Instance()->LoadAsset<Sprite>(def->Get("icon"))) {
                m_icon->setSprite(sprite);
            }
        }
    }
    // Comes last, since the lock, the season's parts and the text are chosen from the definitions
    // and the equipped mark set above.
    SetState(state);
}

// Watches two things that may arrive in either order: the rendered portrait and the plain icon.
// The portrait wins.
void DisguisePill::OnFrame() {
    if (m_portraitAwaited && m_icon) {
        if (const std::shared_ptr<Sprite> portrait = SkinPortraits::Of(m_def, true)) {
            m_portraitAwaited = false;
            // An icon that came after the portrait would replace it, so its request is dropped.
            if (m_previewRequest) std::exchange(m_previewRequest, {})->Cancel();
            m_icon->setSprite(portrait);
        } else {
            // Asked again each frame, so the polling ends once the portrait is no longer awaited,
            // even if it never came.
            m_portraitAwaited = SkinPortraits::Awaited(m_def);
        }
    }
    // A finished request is taken out of the member as it is read, so its picture is applied once.
    if (!m_previewRequest || !m_previewRequest->isDone()) return;
    // A skin without a picture of its own keeps the template's.
    if (auto sprite = std::exchange(m_previewRequest, {})->GetAsset<Sprite>(); sprite && m_icon)
        m_icon->setSprite(sprite);
}

// A badge is created the first time it is wanted and from then on only switched, so pills that
// never need one make none. The reference is the caller's member, which keeps the new badge for
// the next call.
Ptr<UINotification> DisguisePill::Badge(Ref<UINotification>& badge, std::string_view path, bool wanted) {
    if (badge) {
        badge->Set(wanted);
    } else if (wanted && m_notificationAnchor) {
        badge = UINotification::Create(m_notificationAnchor.get(), path).get();
        if (badge) badge->Show(true);
    }
    return badge;
}

void DisguisePill::SetState(SkinState state) {
    m_state = state;
    if (m_colorFX) {
        const bool locked = state == SkinState::LOCKED;
        // The effect is set back to zero for the other states, because the same pill may have
        // shown a locked skin before.
        m_colorFX->setBrightness(locked ? m_shadowEffect.brightness : 0.f);
        m_colorFX->setSaturation(locked ? m_shadowEffect.saturation : 0.f);
        m_colorFX->setContrast(locked ? m_shadowEffect.contrast : 0.f);
    }
    // A locked seasonal skin shows no padlock; its season's icon and the locked text tell it
    // apart.
    if (m_lockIcon) m_lockIcon->SetActive(state == SkinState::LOCKED && !m_seasonDef);
    Badge(m_newNotification, NOTIFICATION_NEW_PREFAB_PATH, state == SkinState::NEW);
    Badge(m_buyNotification, NOTIFICATION_BUY_PREFAB_PATH, state == SkinState::AVAILABLE);
    ShowSeason(m_seasonDef, m_seasonalIcon.get(), m_seasonalIconRoot.get(), m_seasonalParticlesOrigin.get(),
               m_seasonParticlesInstance);
    RefreshText();
}

void DisguisePill::RefreshText() {
    if (!m_infoText) return;
    const Ptr<Text> text = m_infoText->text();
    switch (m_state) {
        case SkinState::OWNED:
            m_infoText->Set("");
            // An equipped pill keeps the colour that its text has.
            if (!m_equipped && text) text->setColor(Color::white);
            break;
        case SkinState::NEW:
        case SkinState::AVAILABLE:
            m_infoText->Set("");
            if (text) text->setColor(m_getNowTextColor);
            break;
        case SkinState::LOCKED:
            if (m_seasonDef) {
                m_infoText->Localize("TID_GEN_LOCKED");
            } else {
                // The game's level text counts up to the dragon's last level as well.
                const auto classic = DragonDataClassic::From(m_dragonData);
                const int last = classic ? classic->progression()->maxLevel() + 1 : 1;
                // Levels are stored from zero and shown from one. An unlockLevel of 4 on a dragon
                // whose maxLevel is 29 reads as level 5 of 30.
                m_infoText->Localize("TID_LEVEL", {std::to_string(m_def ? m_def->GetAsInt("unlockLevel", 0) + 1 : 1),
                                                   std::to_string(last)});
            }
            if (text) text->setColor(m_lockedTextColor);
            break;
    }
}

// A pill whose skin is not owned cannot be marked as equipped: asking for it clears the mark
// instead. The state must therefore be OWNED before this call.
void DisguisePill::Equip(bool equip, bool animate) {
    if (equip && m_state == SkinState::OWNED) {
        if (m_equippedFrame) m_equippedFrame->ForceShow(animate);
        if (m_equippedFX) m_equippedFX->SetActive(true);
        m_equipped = true;
    } else {
        if (m_equippedFrame) m_equippedFrame->ForceHide(animate);
        if (m_equippedFX) m_equippedFX->SetActive(false);
        m_equipped = false;
    }
    // After m_equipped has changed, since the colour of an owned pill's text depends on it.
    RefreshText();
}

void DisguisePill::OnClick() {
    // The pill changes nothing itself, so a click takes the same way through the controller as a
    // choice made by scrolling.
    OnPillClicked.Invoke(this);
}

// DisguisesScreenController

Ptr<NavigationShowHideAnimator> DisguisesScreenController::animator() {
    // Found on first use, as others may ask for it before this component's own OnCreate has run.
    if (!m_animator) m_animator = GetComponent<NavigationShowHideAnimator>().get();
    return m_animator;
}

void DisguisesScreenController::OnCreate() {
    if (const Ptr<SceneObject> bottom = object().FindDescendant("BottomGroup"))
        KPXTool::matchNotchSafeZone(RectTransform::Of(*bottom));
    if (m_scrollList) {
        RectTransform* content = m_scrollList->content().get();
        if (content) {
            // The list of children is a copy, so destroying them does not disturb the loop over
            // it.
            std::vector<SceneObject*> placeholders = content->object().children();
            for (auto it = placeholders.rbegin(); it != placeholders.rend(); ++it) (*it)->Destroy();
            if (const Ptr<SceneObject> source =
                    Resources::LoadTemplate(UIConstants::DISGUISE_ICONS_PATH() + std::string(PILL_PREFAB_NAME))) {
                // The pool is made once and filled again for each dragon by Initialize. Instances
                // without a DisguisePill are not kept, so m_pills may hold fewer than MAX_PILLS
                // and loops must go by its size.
                for (int i = 0; i < MAX_PILLS; ++i) {
                    const Ptr<SceneObject> made = source->Instantiate(&content->object());
                    made->transform().setLocalScale(Vec3::one);
                    const Ptr<DisguisePill> pill = made->GetComponent<DisguisePill>();
                    if (!pill) continue;
                    pill->OnPillClicked.Add({this, &DisguisesScreenController::OnPillClicked});
                    m_pills.emplace_back(pill.get());
                }
            }
        }
        m_scrollList->onSelectionChanged().Add({this, &DisguisesScreenController::OnSelectionChanged});
    }
    m_dragonData = nullptr;
    if (const Ptr<UserProfile> user = User()) m_wardrobe = user->wardrobe();
    if (const Ptr<NavigationShowHideAnimator> anim = animator()) {
        anim->OnShowPreAnimation.Add({this, &DisguisesScreenController::OnShowPreAnimation});
        anim->OnHidePreAnimation.Add({this, &DisguisesScreenController::OnHidePreAnimation});
    }
    ShowRevivalBack(false);
}

void DisguisesScreenController::ShowRevivalBack(bool shown) {
    if (m_cnBtnBack) m_cnBtnBack->SetActive(shown);
}

// Leads back to the dragon selection unless the menu is already there, and hides its own button in
// either case.
void DisguisesScreenController::OnRevivalBack() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (menu && menu->currentScreen() != MenuScreen::DRAGON_SELECTION)
        menu->GoToScreen(MenuScreen::DRAGON_SELECTION, false);
    ShowRevivalBack(false);
}

void DisguisesScreenController::OnDestroy() {
    // Uses the member and not animator(), so nothing is looked up for the first time during
    // destruction.
    if (m_animator) {
        m_animator->OnShowPreAnimation.Remove({this, &DisguisesScreenController::OnShowPreAnimation});
        m_animator->OnHidePreAnimation.Remove({this, &DisguisesScreenController::OnHidePreAnimation});
    }
    if (m_scrollList) m_scrollList->onSelectionChanged().Remove({this, &DisguisesScreenController::OnSelectionChanged});
    CancelCall("offer");
}

void DisguisesScreenController::OnShowPreAnimation(ShowHideAnimator*) {
    Initialize();
    // The dragon's preview may not be loaded yet, so hiding its pets is left to OnFrame.
    m_waitingForDragonPreviewToLoad = true;
}

// Tries each frame until there is a preview, then hides the pets once. A preview without a
// DragonEquip ends the waiting too.
void DisguisesScreenController::OnFrame() {
    if (!m_waitingForDragonPreviewToLoad) return;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<MenuDragonPreview> preview = menu ? menu->selectedDragonPreview() : nullptr;
    if (!preview) return;
    if (const Ptr<DragonEquip> equip = preview->equip()) equip->TogglePets(false, true);
    m_waitingForDragonPreviewToLoad = false;
}

// Prepares the whole screen for the selected dragon: everything is hidden without animation, the
// pills are loaded, and then one is picked, which brings back the parts that fit it. Without a
// menu, a user or the dragon's data it stops early and picks nothing.
void DisguisesScreenController::Initialize() {
    m_linkedOffer = nullptr;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<UserProfile> user = User();
    if (!menu || !user) return;
    m_wardrobe = user->wardrobe();
    m_dragonData = DragonManager::GetDragonData(menu->selectedDragon());
    if (!m_dragonData) return;
    const std::string worn = user->GetEquipedDisguise(m_dragonData->sku());
    const std::vector<Definition> skins = SkinsInShopOrder(m_dragonData->sku());
    if (m_powerSlotAnim) m_powerSlotAnim->ForceHide(false);
    if (m_title && m_title->showHideAnimator()) m_title->showHideAnimator()->ForceHide(false);
    if (m_lockText)
        if (const Ptr<ShowHideAnimator> anim = m_lockText->GetComponent<ShowHideAnimator>()) anim->ForceHide(false);
    for (const Ptr<ShowHideAnimator> anim :
         {AnimOf(m_SCButton), AnimOf(m_PCButton), AnimOf(m_offerButton), AnimOf(m_equipButton)})
        if (anim) anim->ForceHide(false);
    m_equippedPill = nullptr;
    // OnPillClicked ignores the pill already selected. As the pills are reused, the same one may
    // now hold another dragon's skin, and it would be skipped if this were not cleared.
    m_selectedPill = nullptr;
    Ptr<DisguisePill> initial;
    // The sorted skins go to the pills by index, and the pills left over are switched off. With
    // four skins, pills 0 to 3 are loaded. Skins beyond the size of the pool are not listed.
    for (int i = 0; i < std::ssize(m_pills); ++i) {
        DisguisePill& pill = *m_pills[i];
        const bool has = i < std::ssize(skins);
        if (has) {
            const Definition& skin = skins[i];
            pill.Load(skin, m_wardrobe->GetSkinState(skin->sku()));
            pill.object().setName(skin->sku());
            if (skin->sku() == m_initialSkin) initial = &pill;
            const bool wornNow = skin->sku() == worn;
            // Must follow Load, which clears the equipped mark.
            pill.Equip(wornNow, false);
            if (wornNow) m_equippedPill = &pill;
        }
        pill.object().SetActive(has);
    }
    // This edition lists no seasonal skins.
    for (int i = 0; i < std::ssize(m_pills) && i < std::ssize(skins); ++i)
        if (skins[i]->Has("unlockSeason")) m_pills[i]->object().SetActive(false);
    // The skin asked for through m_initialSkin comes first, then the one the dragon wears, then
    // the first pill still on show.
    Ptr<DisguisePill> chosen = initial ? initial : Ptr<DisguisePill>(m_equippedPill.get());
    if (!chosen)
        for (const Ref<DisguisePill>& pill : m_pills)
            if (pill->object().activeSelf()) {
                chosen = pill.get();
                break;
            }
    // A requested skin counts for one showing, so the next one starts from the worn skin again.
    m_initialSkin.clear();
    if (!chosen) return;
    if (m_scrollList && chosen->snapPoint()) m_scrollList->SelectPoint(chosen->snapPoint().get(), true);
    // Called directly and not left to the scroll list's event, so the screen is filled even if the
    // list reports no change. If it does report one, the second call stops at the test for the
    // selected pill.
    OnPillClicked(chosen.get());
}

void DisguisesScreenController::OnSelectionChanged(ScrollRectSnapPoint* snapPoint) {
    if (!snapPoint) return;
    if (const Ptr<DisguisePill> pill = snapPoint->GetComponent<DisguisePill>()) OnPillClicked(pill.get());
}

// Forgets the selection for a moment so that OnPillClicked takes the same pill again, now with its
// new state or offer.
void DisguisesScreenController::Refresh() {
    const Ptr<DisguisePill> pill = m_selectedPill;
    m_selectedPill = nullptr;
    if (pill) OnPillClicked(pill.get());
}

// Shows one skin in all parts of the screen and tries it on the dragon. A repeated call for the
// selected pill does nothing, which also keeps a click and the scroll event that may follow it
// from playing the animations twice.
void DisguisesScreenController::OnPillClicked(DisguisePill* pill) {
    if (!pill || pill == m_selectedPill.get() || !pill->def() || !m_dragonData) return;
    const Definition& skin = pill->def();
    // Taken once at the start: the pill may go from NEW to AVAILABLE further down, and the parts
    // are laid out by the state it had when picked.
    const SkinState state = pill->state();
    const bool onSale = state == SkinState::NEW || state == SkinState::AVAILABLE;
    if (m_title) {
        m_title->InitFromDef(skin);
        ShowAnimated(m_title->showHideAnimator());
    }
    if (m_powerIcon) {
        const Definition power =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS, skin->Get("powerup"));
        m_powerIcon->InitFromDefinition(power, skin, false, true, PowerIcon::Mode::SKIN);
        ShowAnimated(m_powerSlotAnim);
    }
    if (m_lockText) {
        const Ptr<ShowHideAnimator> anim = m_lockText->GetComponent<ShowHideAnimator>();
        if (state != SkinState::LOCKED) {
            if (anim) anim->Hide(true);
        } else {
            // The season's or the dragon's name is a text of its own, put in again at a change of language.
            if (const Ptr<Text> label = m_lockText->text()) {
                if (pill->seasonDef()) {
                    ComposedText::Show(*label, [season = pill->seasonDef()->Get("tidName")] {
                        const Ptr<LocalizationManager> texts = LocalizationManager::SharedInstance();
                        return texts->Localize("TID_DISGUISES_UNLOCK_INFO_SEASON", {texts->Localize(season)});
                    });
                } else {
                    // Stored levels count from zero, so an unlockLevel of 4 is told to the player
                    // as level 5.
                    ComposedText::Show(*label, [level = skin->GetAsInt("unlockLevel", 0) + 1,
                                                dragon = m_dragonData->def()->Get("tidName")] {
                        const Ptr<LocalizationManager> texts = LocalizationManager::SharedInstance();
                        return texts->Localize("TID_DISGUISES_UNLOCK_INFO",
                                               {StringUtils::FormatNumber(level), texts->Localize(dragon)});
                    });
                }
            }
            ShowAnimated(anim);
        }
    }
    const float priceSC = skin->GetAsFloat("priceSC", 1.f);
    const float priceHC = skin->GetAsFloat("priceHC", 1.f);
    m_linkedOffer = nullptr;
    // A pack matches when one of its items is the skin or rewards it. The search does not stop at
    // a match, so of several packs the last in the list is linked.
    for (const Shared<OfferPack>& pack : OffersManager::activeOffers())
        for (const Shared<OfferPackItem>& item : pack->items())
            if (item && (item->sku() == skin->sku() || (item->reward() && item->reward()->sku() == skin->sku())))
                m_linkedOffer = pack;
    // The larger price names the currency: 5000 in SC and 0 in HC gives the coins button, 0 and 90
    // the gems button, and a tie goes to coins. A skin that is not on sale gets neither.
    const bool coins = onSale && priceSC >= priceHC;
    const bool gems = onSale && priceSC < priceHC;
    if (m_SCButton) {
        if (coins) {
            m_SCButton->SetAmount(priceSC, Currency::SOFT);
            ShowAnimated(AnimOf(m_SCButton));
        } else if (AnimOf(m_SCButton)) {
            AnimOf(m_SCButton)->ForceHide(false);
        }
    }
    if (m_PCButton) {
        if (gems) {
            m_PCButton->SetAmount(priceHC, Currency::HARD);
            ShowAnimated(AnimOf(m_PCButton));
        } else if (AnimOf(m_PCButton)) {
            AnimOf(m_PCButton)->ForceHide(false);
        }
    }
    // The offer button stands beside the price button and does not replace it, as both need the
    // skin to be on sale.
    if (m_linkedOffer && onSale && m_offerButton) {
        if (m_offerPill) m_offerPill->InitFromOfferPack(m_linkedOffer);
        // The call is cancelled before it is set up again, so going through several skins on offer
        // leaves one refresh running. The direct call writes the remaining time at once; the
        // repeated one then follows every second.
        CancelCall("offer");
        PeriodicRefresh();
        CallAfter("offer", 1.f, {this, &DisguisesScreenController::PeriodicRefresh}, 1.f);
        ShowAnimated(AnimOf(m_offerButton));
    } else {
        // Without this the refresh for the skin before would go on for one that has no offer.
        CancelCall("offer");
        if (AnimOf(m_offerButton)) AnimOf(m_offerButton)->ForceHide(false);
    }
    if (m_photoButtonAnim) m_photoButtonAnim->Set(state == SkinState::OWNED);
    // Set before the equipping below, because EquipSelectedPill works on this member.
    m_selectedPill = pill;

    // Trying on is not keeping: the skin is passed to the profile without persisting unless it has
    // just been equipped automatically.
    bool persist = false;
    if (DebugSettings::menuDisguisesAutoEquip()) {
        if (state == SkinState::OWNED && pill != m_equippedPill.get()) persist = EquipSelectedPill();
    } else if (const Ptr<ShowHideAnimator> equip = AnimOf(m_equipButton)) {
        // Equipping by hand is offered for a skin that is owned and not already worn; in all other
        // cases the button goes away.
        if (state == SkinState::OWNED && pill != m_equippedPill.get()) {
            ShowAnimated(equip);
        } else {
            equip->ForceHide(true);
        }
    }
    // Looking at a new skin once is enough to make it an ordinary one for sale. The wardrobe and
    // the pill are changed together, and the pill swaps its badge.
    if (state == SkinState::NEW) {
        m_wardrobe->SetSkinState(skin->sku(), SkinState::AVAILABLE);
        pill->SetState(SkinState::AVAILABLE);
    }
    const Ptr<UserProfile> user = User();
    // The change is broadcast only when EquipDisguise reports true, and the broadcast is what sets
    // off the flash of DisguiseChangeFX.
    if (user && user->EquipDisguise(m_dragonData->sku(), skin->sku(), persist))
        Messenger::Broadcast<MessengerEvents::MENU_DRAGON_DISGUISE_CHANGE>(m_dragonData->sku());
}

// Moves the equipped mark and returns whether it did. The profile is not written here; that is up
// to the callers and to the hiding of the screen. The old pill is cleared first, so equipping the
// one already equipped still leaves it marked.
bool DisguisesScreenController::EquipSelectedPill() {
    if (!m_selectedPill || !m_selectedPill->owned()) return false;
    if (m_equippedPill) m_equippedPill->Equip(false, true);
    m_selectedPill->Equip(true, true);
    m_equippedPill = m_selectedPill;
    return true;
}

// Starts a purchase for a skin that is on sale, and OnPurchaseSuccess carries on when the flow
// succeeds. Owned and locked skins are turned away here too, whatever the buttons show.
void DisguisesScreenController::OnPurchaseDisguiseButton() {
    if (!m_selectedPill || !m_selectedPill->def()) return;
    const SkinState state = m_selectedPill->state();
    if (state != SkinState::NEW && state != SkinState::AVAILABLE) return;
    const Definition& skin = m_selectedPill->def();
    const int64_t priceSC = skin->GetAsLong("priceSC", 0);
    const int64_t priceHC = skin->GetAsLong("priceHC", 0);
    const bool gems = priceSC < priceHC;
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("ACQUIRE_DISGUISE");
    flow->OnSuccess.Add({this, &DisguisesScreenController::OnPurchaseSuccess});
    // The larger of the two prices is the one charged, in the currency it belongs to: 0 and 90
    // cost 90 HARD, 5000 and 0 cost 5000 SOFT.
    flow->Begin(std::max(priceSC, priceHC), gems ? Currency::HARD : Currency::SOFT, EEconomyGroup::ACQUIRE_DISGUISE,
                skin, true);
}

void DisguisesScreenController::OnPurchaseSuccess(ResourcesFlow& flow) {
    if (!flow.itemDef() || !m_wardrobe) return;
    // The wardrobe and the pill must both be OWNED before Refresh, which then takes away the price
    // buttons and, with automatic equipping, puts the skin on.
    m_wardrobe->SetSkinState(flow.itemDef()->sku(), SkinState::OWNED);
    if (m_selectedPill) m_selectedPill->SetState(SkinState::OWNED);
    Refresh();
    // With automatic equipping off, Refresh only offers the equip button, so a bought skin is
    // equipped here as if the player had pressed it.
    if (!DebugSettings::menuDisguisesAutoEquip()) OnEquipButton();
    // Requested after the equipping, so that the new owner's state and the change of skin are both
    // made by then.
    PersistenceFacade::instance()->Save_Request(true);
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
        if (const Ptr<MenuDragonScroller> scroller = menu->dragonScroller()) scroller->LaunchDisguisePurchasedFX();
}

void DisguisesScreenController::OnOfferButton() {
    if (!m_linkedOffer) return;
    if (const Ptr<PopupController> popup = PopupShopOfferPack::LoadPopupForOfferPack(m_linkedOffer)) popup->Open();
}

// When nothing can be equipped, neither the save nor the hiding takes place.
void DisguisesScreenController::OnEquipButton() {
    if (!EquipSelectedPill()) return;
    PersistenceFacade::instance()->Save_Request(false);
    if (const Ptr<ShowHideAnimator> equip = AnimOf(m_equipButton)) equip->Hide(true);
}

// Does nothing while the screen is off, though the repeated call may still be running. When the
// linked offer has ended, Refresh searches the active offers again and lays out the buttons by the
// result.
void DisguisesScreenController::PeriodicRefresh() {
    if (!object().activeInHierarchy() || !enabled()) return;
    if (m_offerPill) m_offerPill->RefreshTimer();
    if (!m_linkedOffer || !m_linkedOffer->isActive()) Refresh();
}

// Ends the trying on: the equipped pill's skin is given back to the dragon, this time to be kept.
// A player who wears A and leaves while looking at B sees the dragon in A again.
void DisguisesScreenController::OnHidePreAnimation(ShowHideAnimator*) {
    const Ptr<UserProfile> user = User();
    if (m_equippedPill && m_equippedPill->def() && m_dragonData && user &&
        user->EquipDisguise(m_dragonData->sku(), m_equippedPill->def()->sku(), true))
        Messenger::Broadcast<MessengerEvents::MENU_DRAGON_DISGUISE_CHANGE>(m_dragonData->sku());
    PersistenceFacade::instance()->Save_Request(false);
    if (m_powerSlotAnim) m_powerSlotAnim->Hide(true);
    if (m_title && m_title->showHideAnimator()) m_title->showHideAnimator()->Hide(true);
    CancelCall("offer");
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<MenuDragonPreview> preview = menu ? menu->selectedDragonPreview() : nullptr;
    // The pets hidden by OnFrame after the screen was shown are brought back.
    if (const Ptr<DragonEquip> equip = preview ? preview->equip() : nullptr) equip->TogglePets(true, true);
}

// DisguisePreviewRotation

Ptr<Transform> DisguisePreviewRotation::Target() {
    // Searched for until a preview exists, then kept. The rotation found at that moment is stored,
    // so it must be read before Apply turns the dragon for the first time.
    if (!m_dragonWorldTransform) {
        const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
        if (const Ptr<MenuDragonPreview> preview = menu ? menu->selectedDragonPreview() : nullptr) {
            m_dragonWorldTransform = &preview->transform();
            m_restRotation = preview->transform().localRotation();
            m_defaultAngle = m_restRotation.euler().y;
        }
    }
    return m_dragonWorldTransform;
}

void DisguisePreviewRotation::OnEnable() {
    // Another dragon may have been selected since the last time, so the old transform is dropped
    // and looked up anew. Target also sets the default angle, which is why m_angle is taken after
    // it.
    m_dragonWorldTransform = nullptr;
    Target();
    m_angle = m_defaultAngle;
    Apply(0.f);
}

void DisguisePreviewRotation::OnDisable() {
    m_dragging = false;
    // The preview belongs to the menu and goes on being used there, so it gets back the local
    // rotation it had before.
    if (m_dragonWorldTransform) m_dragonWorldTransform->setLocalRotation(m_restRotation);
    m_dragonWorldTransform = nullptr;
}

// Sets the world rotation from m_angle plus a passing offset without changing m_angle. Angles are
// kept within one turn: 350 and an offset of 30 give 20, and -370 gives -10, which points the same
// way.
void DisguisePreviewRotation::Apply(float offset) {
    if (const Ptr<Transform> target = Target())
        target->setRotation(Quat::Euler({0.f, std::fmod(m_angle + offset, 360.f), 0.f}));
}

void DisguisePreviewRotation::OnFrame() {
    if (m_dragging) return;
    // Uses unscaled time, so the dragon keeps turning when the game's time is slowed or stopped.
    m_angle = std::fmod(m_angle + Time::UnscaledDelta() * m_autoRotationSpeed, 360.f);
    Apply(0.f);
}

void DisguisePreviewRotation::OnBeginDrag(PointerEvent& event) {
    // Stops the automatic turning, and takes the dragon's actual angle and the pointer's place as
    // the base for the whole drag.
    m_dragging = true;
    m_pointerX = event.position.x;
    if (const Ptr<Transform> target = Target()) m_angle = target->rotation().euler().y;
}

void DisguisePreviewRotation::OnDrag(PointerEvent& event) {
    // Measured from where the drag began, not from the last event, so the offsets do not add up.
    // Moving from x 300 to 250 at a speed of 0.5 turns the dragon by 25 degrees.
    Apply(m_manualRotationSpeed * (m_pointerX - event.position.x));
}

void DisguisePreviewRotation::OnEndDrag(PointerEvent& event) {
    m_dragging = false;
    Apply(m_manualRotationSpeed * (m_pointerX - event.position.x));
    // The drag's offset is taken into m_angle, or the automatic turning would jump back to the
    // angle from before the drag.
    if (const Ptr<Transform> target = Target()) m_angle = target->rotation().euler().y;
}

// DisguiseChangeFX

void DisguiseChangeFX::OnCreate() {
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_DISGUISE_CHANGE>({this, &DisguiseChangeFX::OnDisguiseChanged});
}

void DisguiseChangeFX::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_DISGUISE_CHANGE>(
        {this, &DisguiseChangeFX::OnDisguiseChanged});
}

// The effect is instantiated at the first change and used again for later ones. Without a prefab
// nothing happens.
void DisguiseChangeFX::OnDisguiseChanged(const std::string&) {
    if (!m_fxInstance && m_prefab) m_fxInstance = m_prefab->Instantiate(&object()).get();
    if (!m_fxInstance) return;
    // Switched off and on again so that the effect starts over when the last change has left it
    // active.
    m_fxInstance->SetActive(false);
    m_fxInstance->SetActive(true);
    m_fxInstance->transform().setLocalScale(Vec3::one);
    if (const Ptr<ShowHideAnimator> flash = m_fxInstance->GetComponent<ShowHideAnimator>()) {
        flash->RestartShow();
        // On a quick second change the fade of the first one would cut the new flash short, so its
        // call is cancelled and the 0.6 seconds begin again.
        CancelCall("fade");
        CallAfter("fade", 0.6f,
                  {this, [this] {
                       if (m_fxInstance)
                           if (const Ptr<ShowHideAnimator> shown = m_fxInstance->GetComponent<ShowHideAnimator>())
                               shown->Hide(true);
                   }});
    }
}

void DisguiseChangeFX::StopFX() {
    // The instance is kept, and the next change of skin switches it on again.
    if (m_fxInstance) m_fxInstance->SetActive(false);
}

}  // namespace game
