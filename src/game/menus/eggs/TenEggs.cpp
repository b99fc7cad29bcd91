/*
 * Sells a draw of ten eggs and plays back its results. The button starts a ResourcesFlow, and on
 * success rolls the results and hands them to the popup before opening it. The popup walks through
 * them with pet_index: FillEachPill fills a pill and starts its show animation, and the end of
 * that animation calls FillEachPill for the next. A celebrated pet interrupts this loop until
 * showAnim is called for its pill. The end of the last pill's animation brings up the closing
 * buttons.
 */
#include "game/menus/eggs/TenEggs.h"

#include "engine/audio/AudioController.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/events/CNEventData.h"
#include "game/china/features/events/CNEventManager.h"
#include "game/china/features/hall/HallData.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/pets/PetPill.h"
#include "game/menus/rewards/PendingRewardScreen.h"
#include "game/meta/rewards/Reward.h"
#include "game/profile/Currency.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupLauncher.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(BuyTenEggsButton, m_priceText, OnBuyEgg)
DESCRIBE(PopupTenEggs, m_pillPrefabs, ButtonGroup, BigButton, m_grey, GenerateRewards, OnBigButtonClicked)

namespace {

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

/// The price as the labels write it, with its half gem: "427.5".
std::string PriceText(double price) {
    // One decimal is always written and a zero one is cut off: 427.5 gives "427.5", while 450
    // gives "450.0" and then "450".
    std::string text = fmt::format("{:.1f}", price);
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return UIConstants::GetIconString(text, UIConstants::IconType::PC, UIConstants::IconAlignment::LEFT);
}

// Yields null for an empty pill as well as for a missing descendant, and SetActive accepts null,
// so calls can be nested without checks.
Ptr<SceneObject> Child(const Ref<SceneObject>& pill, std::string_view name) {
    return pill ? pill->FindDescendant(name) : nullptr;
}

void SetActive(const Ptr<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

Ptr<ShowHideAnimator> AnimatorOf(const Ref<SceneObject>& pill) {
    return pill ? pill->GetComponent<ShowHideAnimator>() : nullptr;
}

}  // namespace

// BuyTenEggsButton

void BuyTenEggsButton::OnStart() {
    // Points the info button beside this one at the egg view popup. Any link missing from the
    // chain leaves the launcher as it was.
    if (const Ptr<SceneObject> parent = object().parent())
        if (const Ptr<SceneObject> info = parent->Find("InfoBtn"))
            if (const Ptr<PopupLauncher> launcher = info->GetComponent<PopupLauncher>())
                launcher->ChangePath("Popups/PF_PopupEggView");
}

void BuyTenEggsButton::OnEnable() {
    // Listens only while enabled. A language change in between is made good by the refresh that
    // follows on the next enabling.
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    RefreshLabel();
}

void BuyTenEggsButton::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void BuyTenEggsButton::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED) RefreshLabel();
}

void BuyTenEggsButton::RefreshLabel() {
    // The price is read anew on each refresh, so the label and tenEggPrice() agree.
    m_tenEggPrice = TenEggDraw::Price();
    if (m_priceText) m_priceText->setText(Localized("TID_CN_PET_BUYTEN_BTNMSG01") + "\n" + PriceText(m_tenEggPrice));
}

void BuyTenEggsButton::OnBuyEgg(bool close) {
    // Done ahead of the checks, so the popups go even when the purchase is then refused.
    if (close) PopupManager::Clear(true);
    // Stops a second tap from starting another purchase while the first is unresolved.
    if (m_transactionInProgress) return;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu || !menu->transitionManager() || !menu->transitionManager()->transitionAllowed()) return;
    const Definition egg =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::EGGS, TenEggDraw::EGG_SKU);
    if (!egg) return;
    // Set only after the last early return. From here only OnPurchaseFinished clears it, so a
    // return placed between this line and Begin would leave the button dead.
    m_transactionInProgress = true;
    m_tenEggPrice = TenEggDraw::Price();
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("BUY_TEN_EGGS");
    flow->setConfirmationPopupBehaviour(ConfirmationPopupBehaviour::IGNORE_THRESHOLD);
    flow->OnSuccess.Add({this, &BuyTenEggsButton::OnPurchaseSuccess});
    flow->OnFinished.Add({this, &BuyTenEggsButton::OnPurchaseFinished});
    // The half gem of the price shown is not charged.
    flow->Begin(TenEggDraw::Charge(), Currency::HARD, EEconomyGroup::TEN_LOTTERY_DRAW, egg, true);
}

void BuyTenEggsButton::OnPurchaseSuccess(ResourcesFlow&) {
    CNEventManager::SharedInstance()->UpdateCNEvent(CNSubEventType::EVENT_TYPE_OPEN_PREMIUM_EGG, TenEggDraw::EGGS);
    KPXDragonHallManager::instance()->UpdateDragonHallMission(HallMissionType::OPEN_EGG, TenEggDraw::EGGS);
    AudioController::Play("UI_Buy");
    // Paid, so granted at once: the popup only shows what came out.
    std::vector<PetDrawResult> results = TenEggDraw::Roll();
    // The old popups are cleared before the new one is loaded; the other way round, the clearing
    // could take the new one with it.
    PopupManager::Clear(true);
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupTenEggs::PATH);
    if (!popup) return;
    // The results go in before Open, because GenerateRewards does nothing with an empty list.
    if (const Ptr<PopupTenEggs> draw = popup->GetComponent<PopupTenEggs>()) draw->Init(std::move(results));
    popup->Open();
}

// PopupTenEggs

void PopupTenEggs::OnStart() {
    PopupTenEggs_object = &object();
    tenEggPrice = TenEggDraw::Price();
    if (BigButton) BigButton->onClick().Add({this, &PopupTenEggs::OnBigButtonClicked});
    // Sized before Refresh, which calls StopListening for each pill; that method ignores indices
    // outside m_listening.
    m_listening.assign(m_pillPrefabs.size(), false);
    Refresh();
    // The last pill has its own handler: its animation ends the reveal instead of asking for
    // another pill. With fewer than PILLS prefabs there is no such pill, and nothing is hooked up.
    if (std::ssize(m_pillPrefabs) >= PILLS)
        if (const Ptr<ShowHideAnimator> last = AnimatorOf(m_pillPrefabs[PILLS - 1]))
            last->OnShowPostAnimation.Add({this, &PopupTenEggs::ShowButtonAnim});
}

void PopupTenEggs::OnDestroy() {
    // Also works if OnStart never ran: m_listening is then empty and each call returns at once.
    for (int i = 0; i < std::ssize(m_pillPrefabs); ++i) StopListening(i);
    if (std::ssize(m_pillPrefabs) >= PILLS)
        if (const Ptr<ShowHideAnimator> last = AnimatorOf(m_pillPrefabs[PILLS - 1]))
            last->OnShowPostAnimation.Remove({this, &PopupTenEggs::ShowButtonAnim});
    if (BigButton) BigButton->onClick().Remove({this, &PopupTenEggs::OnBigButtonClicked});
}

void PopupTenEggs::Init(std::vector<PetDrawResult> results) {
    PetDrawResultList = std::move(results);
}

// Puts the popup back to its state before a reveal: pills and closing buttons hidden, skip flag
// off, index at zero. PetDrawResultList is left alone, so results given to Init before OnStart
// survive this call.
void PopupTenEggs::Refresh() {
    needToSkip = false;
    soul_text = "   " + LocalizationManager::ReplaceParameters(Localized("TID_CN_PET_REPEAT"), {"+1"});
    rarity_list.clear();
    for (int i = 0; i < std::ssize(m_pillPrefabs); ++i) {
        // Listeners go before ForceHide, so a pill left over from an earlier reveal cannot call
        // back into FillEachPill.
        StopListening(i);
        for (const std::string_view name : {"EquippedFrame", "icon_soul", "icon_newpet"})
            SetActive(Child(m_pillPrefabs[i], name), false);
        if (const Ptr<ShowHideAnimator> anim = AnimatorOf(m_pillPrefabs[i])) anim->ForceHide(false, false);
    }
    SetActive(BigButton ? BigButton->object().FindDescendant("bigbutton") : nullptr, true);
    if (ButtonGroup) ButtonGroup->ForceHide(false);
    pet_index = 0;
}

void PopupTenEggs::GenerateRewards() {
    if (!PetDrawResultList.empty()) FillEachPill();
}

// m_listening keeps a pill from being subscribed twice, which would make the end of one animation
// advance the reveal twice.
void PopupTenEggs::ListenToShowEnd(int index) {
    if (index < 0 || index >= std::ssize(m_pillPrefabs) || m_listening[index]) return;
    if (const Ptr<ShowHideAnimator> anim = AnimatorOf(m_pillPrefabs[index])) {
        anim->OnShowPostAnimation.Add({this, &PopupTenEggs::onPetPillPostShow});
        m_listening[index] = true;
    }
}

void PopupTenEggs::StopListening(int index) {
    if (index < 0 || index >= std::ssize(m_listening) || !m_listening[index]) return;
    if (const Ptr<ShowHideAnimator> anim = AnimatorOf(m_pillPrefabs[index]))
        anim->OnShowPostAnimation.Remove({this, &PopupTenEggs::onPetPillPostShow});
    m_listening[index] = false;
}

// Continues from pet_index and returns as soon as a pill has to animate or be celebrated. While
// skipping, it loops on through the pills that need neither. pet_index moves on only when a pill
// is shown, either here or in showAnim.
void PopupTenEggs::FillEachPill() {
    const auto pets = DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::PETS);
    // Bounded by the pill count, the results and the prefabs, so a short list ends the loop
    // without reading past it.
    while (pet_index < PILLS && pet_index < std::ssize(PetDrawResultList) && pet_index < std::ssize(m_pillPrefabs)) {
        const PetDrawResult& result = PetDrawResultList[pet_index];
        const Ref<SceneObject>& pill = m_pillPrefabs[pet_index];
        m_pet_sku = result.Pet_Sku;
        // A sku that matches no pet definition, including that of an egg that gave something else,
        // leaves def null and takes the first branch below.
        const auto found = std::ranges::find(pets, result.Pet_Sku, [](const Definition& def) { return def->sku(); });
        const Definition def = found == pets.end() ? nullptr : *found;
        if (const Ptr<PetPillTenEgg> view = pill->GetComponent<PetPillTenEgg>()) view->Init(def, nullptr);
        SetActive(Child(pill, "PetPreview"), def != nullptr);
        const Ptr<SceneObject> name = Child(pill, "PetName");
        const Ptr<Text> nameText = name ? name->GetComponent<Text>() : nullptr;
        bool celebrate = false;
        if (!def) {
            // An egg that held no pet gave what it gave instead, and the reveal says so and goes on.
            if (nameText && result.other)
                nameText->setText(result.other->currency() == Currency::NONE
                                      ? Localized(result.other->GetTID(false))
                                      : UIConstants::GetIconString(result.other->amount(), result.other->currency(),
                                                                   UIConstants::IconAlignment::LEFT));
            SetActive(name, true);
        } else if (result.isNew) {
            // With isNew set, the pill gets the repeat text in grey and the soul icon. This branch
            // never celebrates and adds nothing to rarity_list.
            if (nameText) {
                nameText->setColor(m_grey);
                nameText->setText(soul_text);
            }
            SetActive(name, true);
            SetActive(Child(pill, "icon_soul"), true);
        } else {
            SetActive(Child(pill, "icon_newpet"), true);
            if (nameText) {
                nameText->setColor(Color::yellow);
                // The numbered pets have their names under padded ids; a pet named otherwise, such as a baby
                // pet, keeps its own.
                const bool numbered = result.Pet_Sku == "pet_" + std::to_string(std::atoi(result.Pet_Number.c_str()));
                nameText->setText(Localized(numbered ? "TID_PET_" + result.Pet_Number + "_NAME" : def->Get("tidName")));
            }
            SetActive(name, true);
            const Rarity rarity = Metagame::Reward::SkuToRarity(def->Get("rarity"));
            rarity_list.push_back(rarity);
            // Skipping passes over a rare pet but not an epic one, so a skipped reveal can still
            // stop here several times.
            celebrate = rarity == Rarity::EPIC || (rarity == Rarity::RARE && !needToSkip);
        }
        if (celebrate) {
            // The pill shows when the reward screen comes back (showAnim), and the reveal goes on from there.
            if (pet_index < PILLS - 1) ListenToShowEnd(pet_index);
            StartRoutine(CelebrateOnRewardScreen(def));
            return;
        }
        // Even when skipping, the last pill is animated, since the end of its animation is what
        // calls ShowButton. If pill 3 is animating when the player taps, pills 4 to 8 then appear
        // at once and pill 9 plays, unless an epic pet comes between.
        if (!needToSkip || pet_index == PILLS - 1) {
            // Has to come before showAnim, which increments pet_index; afterwards the index would
            // name the next pill. The last pill is left out, as OnStart hooked it already.
            if (pet_index < PILLS - 1) ListenToShowEnd(pet_index);
            showAnim();
            return;
        }
        // Shown without a listener, because this loop itself goes on to the next pill.
        if (const Ptr<ShowHideAnimator> anim = AnimatorOf(pill)) anim->ForceShow(false);
        ++pet_index;
    }
}

// Runs beside the reveal, which FillEachPill has already suspended. The reward is pushed first,
// the popups are moved away, the pending reward screen is prepared, and only then does the menu go
// there.
Routine PopupTenEggs::CelebrateOnRewardScreen(Definition pet) {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user || !user->PushReward(TenEggDraw::ShownPetReward(pet)))
        co_return;  // nothing to show: the reveal stands at this pill
    co_await RealSeconds(0.7f);
    // The whole popup layer goes out of sight while the reward screen plays; the screen brings this popup back.
    if (const Ptr<SceneObject> layer = object().parent())
        for (SceneObject* const child : layer->children()) {
            // Only the height is changed, and the popups stay active, so this coroutine and the
            // state of the reveal are kept.
            Vec3 position = child->transform().position();
            position.y = 10000.f;
            child->transform().setPosition(position);
        }
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu) co_return;
    if (ScreenData* const screen = menu->GetScreenData(MenuScreen::PENDING_REWARD); screen && screen->ui)
        if (const Ptr<PendingRewardScreen> pending = screen->ui->GetComponent<PendingRewardScreen>())
            pending->StartFlow(false);
    co_await RealSeconds(0.5f);
    menu->GoToScreen(MenuScreen::PENDING_REWARD);
}

// Shows the pill that FillEachPill has just filled and steps past it. It is to be called once per
// filled pill: a second call would step over a pill that has not been filled.
void PopupTenEggs::showAnim() {
    if (pet_index >= PILLS || pet_index >= std::ssize(m_pillPrefabs)) return;
    if (const Ptr<PetPillTenEgg> view = m_pillPrefabs[pet_index]->GetComponent<PetPillTenEgg>()) view->Animate(1);
    ++pet_index;
}

// The animator passed in identifies the pill. Its listener is dropped first, so showing that pill
// again later does not advance the reveal.
void PopupTenEggs::onPetPillPostShow(ShowHideAnimator* animator) {
    for (int i = 0; i < std::ssize(m_pillPrefabs); ++i)
        if (AnimatorOf(m_pillPrefabs[i]).get() == animator) StopListening(i);
    FillEachPill();
}

void PopupTenEggs::OnBigButtonClicked() {
    SetActive(BigButton ? BigButton->object().FindDescendant("bigbutton") : nullptr, false);
    // Only sets the flag, which FillEachPill reads at its next pill. The animation now playing
    // still runs to its end and carries the reveal on.
    needToSkip = true;
}

// Ends the reveal: the skip button goes, since there is nothing left to skip, and the closing
// buttons appear with the price read in OnStart.
void PopupTenEggs::ShowButton() {
    SetActive(BigButton ? BigButton->object().FindDescendant("bigbutton") : nullptr, false);
    if (BigButton) BigButton->object().SetActive(false);
    if (ButtonGroup) {
        ButtonGroup->ForceShow(true);
        if (const Ptr<SceneObject> price = ButtonGroup->object().FindDescendant("TextPrice"))
            if (const Ptr<Text> text = price->GetComponent<Text>())
                text->setText(Localized("TID_CN_PET_BUYTEN_BTN") + "\n" + PriceText(tenEggPrice));
    }
    // Only pills that have a "PetPillButton" get the bounce.
    for (const Ref<SceneObject>& pill : m_pillPrefabs)
        if (const Ptr<SceneObject> button = Child(pill, "PetPillButton"))
            if (const Ptr<PetPillTenEgg> view = pill->GetComponent<PetPillTenEgg>()) view->LaunchBounceAnim();
}

}  // namespace game
