/*
 * Runs the popups shown when a purchase lacks coins, gems or golden fragments, and the one that
 * confirms a large gem price. The caller passes the amounts to Init, and the player's choice goes
 * back through events such as OnAccept, OnCancel and OnFinish. The gem popup also keeps its
 * happy-hour panel current on a timer, and the fragment popup starts a purchase flow of its own
 * for an egg. The confirmation popup places extra rows in OnCreate, which Init then shows or
 * hides.
 */
#include "game/menus/popups/ResourcesFlowPopups.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Toggle.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/core/time/TimeUtils.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/currency/CurrencyCounters.h"
#include "game/menus/shop/OfferPopups.h"
#include "game/menus/shop/ShopPills.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupLauncher.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(ResourcesFlowMissingSCPopup, m_pcButton, m_missingCoinsText, OnAcceptButton, OnCancelButton)
DESCRIBE(ResourcesFlowMissingPCPopup, m_pill, m_messageText, m_happyHourPanel, m_happyHourBackground,
         m_happyHourBadgeText, m_happyHourTimer, OnMoreOffersButton, OnCancelButton)
DESCRIBE(ResourcesFlowMissingGFPopup, m_missingAmountText, m_openEggButtonText, OnBuyEggButton, OnCancelButton)
DESCRIBE(ResourcesFlowBigAmountConfirmationPopup, m_messageText, m_buttonText, m_dontShowAgainGroup,
         m_dontShowAgainToggle, OnAcceptButton, OnCancelButton, OnDontShowAgainToggled)

namespace {

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

// May be empty when the content has no such egg, so callers test it before reading the price.
Definition PremiumEggDef() {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::EGGS, Egg::SKU_PREMIUM_EGG);
}

/// A template of the built-in resources under `parent`, at a local place, with unit scale.
Ptr<SceneObject> PlaceTemplate(std::string_view path, SceneObject& parent, Vec3 localPosition) {
    // A missing template gives null; the callers then go on without that row.
    const Ptr<SceneObject> source = Resources::LoadTemplate(path);
    if (!source) return nullptr;
    const Ptr<SceneObject> copy = source->Instantiate(&parent, Keep::Local);
    // Names the copy after the last part of the path: "CN/Prefabs/IngameRuler" gives
    // "IngameRuler". A path without a slash is used whole, because npos + 1 wraps to 0.
    copy->setName(std::string(path.substr(path.rfind('/') + 1)));
    copy->transform().setLocalPosition(localPosition);
    copy->transform().setLocalScale(Vec3::one);
    return copy;
}

}  // namespace

// Missing coins

void ResourcesFlowMissingSCPopup::Init(int64_t coinsToBuy, int64_t pricePC) {
    if (m_missingCoinsText)
        m_missingCoinsText->setText(UIConstants::GetIconString(
            StringUtils::FormatNumber(coinsToBuy), UIConstants::IconType::COINS, UIConstants::IconAlignment::LEFT));
    // The price is passed on as a float, which holds whole numbers exactly up to 16,777,216.
    if (m_pcButton) m_pcButton->SetAmount(static_cast<float>(pricePC), Currency::HARD);
}

void ResourcesFlowMissingSCPopup::OnFrame() {
    if (m_antiSpamTimer > 0.f) m_antiSpamTimer -= Time::Delta();
}

// Lets one press through and then refuses others until OnFrame has run the timer down. Accept and
// cancel share the timer, so a quick tap on one after the other cannot fire both.
bool ResourcesFlowMissingSCPopup::PassAntiSpam() {
    if (m_antiSpamTimer > 0.f) return false;
    m_antiSpamTimer = ANTI_SPAM_SECONDS;
    return true;
}

void ResourcesFlowMissingSCPopup::OnAcceptButton() {
    if (PassAntiSpam()) OnAccept.Invoke();
}

void ResourcesFlowMissingSCPopup::OnCancelButton() {
    if (PassAntiSpam()) OnCancel.Invoke();
}

// Missing gems

void ResourcesFlowMissingPCPopup::Init(Definition recommendedPackDef, int64_t missingPC) {
    // Set before PeriodicRefresh runs below, which needs both the pack and the happy hour to fill
    // the panel.
    m_packDef = std::move(recommendedPackDef);
    m_happyHour = &HappyHourManager::instance()->happyHour();
    if (m_messageText) m_messageText->Localize(m_messageText->tid(), {StringUtils::FormatNumber(missingPC)});
    if (m_pill) {
        m_pill->InitFromDef(m_packDef);
        // Removing before adding keeps a single subscription when Init is called again, so one
        // purchase is reported once.
        m_pill->OnPurchaseSuccess.Remove({this, &ResourcesFlowMissingPCPopup::OnPillPurchased});
        m_pill->OnPurchaseSuccess.Add({this, &ResourcesFlowMissingPCPopup::OnPillPurchased});
    }
    PeriodicRefresh();
}

// The pill may outlive this popup, and its event would then call a destroyed object.
void ResourcesFlowMissingPCPopup::OnDestroy() {
    if (m_pill) m_pill->OnPurchaseSuccess.Remove({this, &ResourcesFlowMissingPCPopup::OnPillPurchased});
}

void ResourcesFlowMissingPCPopup::OpenPCShop(Callback<bool> onClosed) {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupShop::PATH);
    const Ptr<PopupShop> shop = popup ? popup->GetComponent<PopupShop>() : nullptr;
    // The caller gets its answer even when the shop cannot be loaded; it counts as nothing bought.
    if (!shop) return onClosed(false);
    shop->Init(ShopMode::PC_ONLY, "Missing_Resources");
    shop->setCloseAfterPurchase(true);
    popup->OnClose.Add([shop = Ref<PopupShop>(shop), onClosed = std::move(onClosed)](PopupController*) {
        // Reports true only if the shop still exists at closing and at least one pack was bought.
        // It is attached before the popup opens, so no closing can be missed.
        onClosed(shop && !shop->packsPurchased().empty());
    });
    popup->Open();
}

void ResourcesFlowMissingPCPopup::OnEnable() {
    // Starts a full period, as the refresh that follows has just brought the panel up to date.
    m_refreshTimer = REFRESH_FREQUENCY;
    PeriodicRefresh();
}

void ResourcesFlowMissingPCPopup::OnFrame() {
    // Unscaled time keeps the countdown going when the game's time is slowed or stopped.
    m_refreshTimer -= Time::UnscaledDelta();
    if (m_refreshTimer > 0.f) return;
    // Adding the period keeps the overshoot: with a period of 1 and the timer at -0.1, the next
    // wait is 0.9, so refreshes do not drift.
    m_refreshTimer += REFRESH_FREQUENCY;
    PeriodicRefresh();
}

void ResourcesFlowMissingPCPopup::PeriodicRefresh() {
    // OnEnable may run before Init has set the pack; the panel is then simply hidden.
    const bool affected = m_packDef && HappyHourManager::instance()->IsPackAffected(m_packDef);
    if (m_happyHourPanel) m_happyHourPanel->SetActive(affected);
    if (m_happyHourBackground) m_happyHourBackground->SetActive(affected);
    if (!affected || !m_happyHour) return;
    if (m_happyHourBadgeText) {
        // Rounded before the cast, which would cut off the fraction: a factor of 0.29 as a float
        // gives about 28.999999, shown as 29% and not 28%.
        const double percent = std::nearbyint(static_cast<double>(m_happyHour->extraGemsFactor()) * 100.0);
        m_happyHourBadgeText->setText(
            Localized("TID_SHOP_BONUS_AMOUNT", {fmt::format("{}%", static_cast<int64_t>(percent))}));
    }
    if (m_happyHourTimer)
        m_happyHourTimer->setText(
            TimeUtils::FormatTime(m_happyHour->TimeLeftSecs(), TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES, 3));
}

// Missing golden fragments

void ResourcesFlowMissingGFPopup::OnCreate() {
    // Definition and price are read together once, so the price that Init shows is the one that
    // OnBuyEggButton charges.
    m_buyEggDef = PremiumEggDef();
    m_buyEggPricePC = m_buyEggDef ? m_buyEggDef->GetAsLong("pricePC", 0) : 0;
    // The egg's information button, beside the price, shows the China edition's egg view.
    if (!m_openEggButtonText) return;
    // Climbs two levels from the label, as "InfoBtn" is looked for under its grandparent. If a
    // step is missing, the launcher keeps its own path.
    const SceneObject* above = m_openEggButtonText->object().parent();
    above = above ? above->parent() : nullptr;
    if (const Ptr<SceneObject> info = above ? above->Find("InfoBtn") : nullptr)
        if (const Ptr<PopupLauncher> launcher = info->GetComponent<PopupLauncher>())
            launcher->ChangePath(EGG_VIEW_POPUP);
}

void ResourcesFlowMissingGFPopup::Init(int64_t missingGF) {
    if (m_missingAmountText)
        m_missingAmountText->Localize(m_missingAmountText->tid(), {StringUtils::FormatNumber(missingGF)});
    if (m_openEggButtonText)
        m_openEggButtonText->Localize(m_openEggButtonText->tid(), {StringUtils::FormatNumber(m_buyEggPricePC)});
}

void ResourcesFlowMissingGFPopup::OnBuyEggButton() {
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("BUY_EGG");
    // Attached before Begin, so a purchase that succeeds at once is still heard.
    flow->OnSuccess.Add({this, &ResourcesFlowMissingGFPopup::OnEggPurchased});
    flow->Begin(m_buyEggPricePC, Currency::HARD, EEconomyGroup::BUY_EGG, m_buyEggDef, true);
}

void ResourcesFlowMissingGFPopup::OnEggPurchased(ResourcesFlow& flow) {
    // Taken before OnFinish runs, whose listeners may close this popup. Nothing after that call
    // uses the flow or a member of the popup.
    const Definition eggDef = flow.itemDef();
    OnFinish.Invoke();
    AudioController::Play("UI_Buy");
    const Shared<Egg> egg = Egg::CreateFromDef(eggDef);
    if (!egg) return;
    // The egg is made ready before the menu starts the opening flow with it.
    egg->ChangeState(EggState::READY);
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) menu->StartOpenEggFlow(egg);
}

// Big amount

void ResourcesFlowBigAmountConfirmationPopup::OnCreate() {
    // This edition never offers to stop asking.
    if (m_dontShowAgainToggle) m_dontShowAgainToggle->object().SetActive(false);
    // Without the group both extra rows stay empty, which is why Init tests each before use.
    if (!m_dontShowAgainGroup) return;
    if (const Ptr<SceneObject> text = m_dontShowAgainGroup->Find("DontShowAgainText")) text->SetActive(false);
    m_ruler = PlaceTemplate(RULER_PATH, *m_dontShowAgainGroup, {300.f, 24.f, 0.f}).get();
    if (m_ruler)
        if (const Ptr<RectTransform> rect = m_ruler->GetComponent<RectTransform>()) {
            rect->setSizeDelta({0.f, 90.f});
            rect->setAnchoredPosition({275.f, -24.f});
        }
    m_goon = PlaceTemplate(GO_ON_BUYING_PATH, *m_dontShowAgainGroup, {0.f, 17.f, 0.f}).get();
    if (!m_goon) return;
    if (const Ptr<RectTransform> rect = m_goon->GetComponent<RectTransform>()) rect->setSizeDelta({0.f, 0.f});
    if (const Ptr<Localizer> text = m_goon->GetComponentInChildren<Localizer>(true)) {
        // Counts down to the rare egg: with EGGS_TO_RARE at 10 and a counter of 3 the line would
        // say 7. It is worked out at creation and not again in Init.
        const int left = EGGS_TO_RARE - UsersManager::currentUser()->cnEggRare;
        text->Localize(text->tid(), {StringUtils::FormatNumber(left)});
    }
}

// Needs OnCreate to have placed the rows. It ends in one of three ways: no egg hides both, one egg
// shows both, ten eggs show the ruler alone.
void ResourcesFlowBigAmountConfirmationPopup::Init(int64_t amountPC, bool isEgg) {
    const std::string amount = StringUtils::FormatNumber(amountPC);
    if (m_messageText) m_messageText->Localize(m_messageText->tid(), {amount});
    if (m_buttonText) m_buttonText->Localize(m_buttonText->tid(), {amount});
    // The line on the eggs' odds belongs to a purchase of eggs alone.
    if (m_ruler) m_ruler->SetActive(isEgg);
    if (!isEgg) {
        if (m_goon) m_goon->SetActive(false);
        return;
    }
    if (m_goon) m_goon->SetActive(true);
    if (!m_messageText) return;
    const Definition egg = PremiumEggDef();
    // Any price above that of a single egg is taken for the ten-egg purchase: at 50 gems an egg,
    // 50 means one and 450 means ten. If the definition is missing the single price counts as 0,
    // so any positive amount means ten.
    const bool tenEggs = amountPC > (egg ? egg->GetAsLong("pricePC", 0) : 0);
    if (tenEggs && m_goon) m_goon->SetActive(false);
    const std::string tip = Localized(tenEggs ? "TID_CN_PET_BUYTEN_POPMSG" : "TID_HIGHRARERATE");
    const Ref<Localizer> message = m_messageText;
    // Appends the tip to what the label reads when the delay ends, not to what it read in Init.
    // The label is tested then, as it may have gone by that time.
    RoutineRunner::DelayedCall({this,
                                [message, tip] {
                                    if (message && message->text()) message->Set(message->text()->text() + "\n" + tip);
                                }},
                               0.2f, true);
}

void ResourcesFlowBigAmountConfirmationPopup::OnDontShowAgainToggled(bool value) {
    // The toggle says "do not show" while the setting says "show", hence the negation.
    GameSettings::Set(GameSettings::SHOW_BIG_AMOUNT_CONFIRMATION_POPUP, !value);
}

}  // namespace game
