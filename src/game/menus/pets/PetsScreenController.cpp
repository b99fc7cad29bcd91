/*
 * Runs the pets screen: the selected dragon's pet slots, the list of all pets, the counter of
 * owned ones and the taps on them. Initialize reads the selected dragon and hands it to the list
 * and the slots, and each PetSlot passes its pet to the name plate, the power icon and the
 * preview. A tap only asks the user profile to equip or unequip; the slots are redrawn when
 * MENU_DRAGON_PET_CHANGE arrives. The screen's show and hide animations start the set-up, the
 * focus on a first pet and the hiding of the dragon's own pets.
 */
#include "game/menus/pets/PetsScreenController.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/flow/AssetsDownloadFlow.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/core/values/Colors.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/fx/particles/ParticleScaler.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/info/PowerIcon.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/pets/PetScrollRect.h"
#include "game/menus/pets/PopupPetInfo.h"
#include "game/menus/popups/PopupInfoBabyPets.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {

DESCRIBE(PetSlotInfo, m_emptySlotAnim, m_equippedSlotAnim, m_nameText, m_rarityIcon, OnEmptySlotTap, OnEquippedSlotTap,
         OnUnequipButton)
DESCRIBE(PetSlot, m_slotInfo, m_powerIcon, m_petLoader, m_equippedAnim, m_emptyAnim)
DESCRIBE(PetsScreenController, m_petScrollRect, m_counterText, m_petSlots)

namespace {

// Compared both with the sku of the filter's category and with a pet's "category" field, so the
// two must use the same name.
constexpr std::string_view BABY_CATEGORY = "baby";
constexpr std::string_view TEN_EGGS_BUTTON_PATH = "prefab/PF_BtnBuyTenEggs";
constexpr Vec3 TEN_EGGS_BUTTON_PLACE{-50.f, 270.f, 0.f};
// The right-hand stand grows upwards to hold the ten eggs' button, and its ornament goes up with it.
constexpr Vec2 RIGHT_STAND_TOP_RIGHT{150.f, 250.f};
constexpr float RIGHT_ORNAMENT_Y = 530.f;

// None before the users manager exists, so callers must check it.
Ptr<UserProfile> User() {
    return UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
}

// An empty sku stands for a free slot and gives no definition, without a lookup.
Definition Pet(std::string_view sku) {
    if (sku.empty()) return {};
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, sku);
}

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

/// At a point of the canvas that holds `on`, as the pets screen tells of what a tap did.
void Feedback(const Component& on, std::string_view text, Vec2 viewportPoint) {
    const Ptr<Canvas> canvas = on.GetComponentInParents<Canvas>();
    RectTransform* root = canvas ? canvas->GetComponent<RectTransform>().get() : nullptr;
    // Without a canvas above the component the message is silently left out.
    if (!root) return;
    if (const Ptr<UIFeedbackText> feedback = UIFeedbackText::CreateAndLaunch(text, viewportPoint, root))
        feedback->object().setName("UIFeedbackText");
}

// None while the menu or the pets screen's data or interface is not there.
Ptr<PetsScreenController> PetsScreen() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    ScreenData* const data = menu ? menu->GetScreenData(MenuScreen::PETS) : nullptr;
    return data && data->ui ? data->ui->GetComponent<PetsScreenController>() : nullptr;
}

}  // namespace

// PetSlotInfo

Ptr<ShowHideAnimator> PetSlotInfo::anim() {
    // Looked up on first use and kept.
    if (!m_anim) m_anim = GetComponent<ShowHideAnimator>().get();
    return m_anim;
}

void PetSlotInfo::Refresh(const std::shared_ptr<IDragonData>& dragonData, bool animate) {
    m_dragonData = dragonData;
    // A slot shows only if the dragon has one at that index: a dragon with two slots uses 0 and 1,
    // and the plate of index 2 is hidden.
    const bool active = dragonData && m_slotIdx < std::ssize(dragonData->pets());
    object().SetActive(active);
    if (active) Refresh(dragonData->pets()[m_slotIdx], animate);
}

void PetSlotInfo::Refresh(std::string_view sku, bool animate) {
    Refresh(Pet(sku), animate);
}

void PetSlotInfo::Refresh(const Definition& def, bool animate) {
    if (m_equippedSlotAnim) m_equippedSlotAnim->ForceSet(def != nullptr, animate);
    if (m_emptySlotAnim) m_emptySlotAnim->ForceSet(def == nullptr, animate);
    // A free slot keeps the last name and rarity icon, so the plate still carries them while it
    // animates out.
    if (!def) return;
    if (m_nameText) m_nameText->Localize(def->Get("tidName"));
    if (m_rarityIcon) {
        const int rarity = static_cast<int>(Metagame::Reward::SkuToRarity(def->Get("rarity")));
        const auto& icons = UIConstants::RARITY_ICONS();
        // A rarity without an icon gives no sprite, and the image is then hidden rather than left
        // with the previous pet's icon.
        const std::shared_ptr<Sprite> sprite = rarity >= 0 && rarity < std::ssize(icons) ? icons[rarity] : nullptr;
        m_rarityIcon->setSprite(sprite);
        m_rarityIcon->object().SetActive(sprite != nullptr);
    }
}

void PetSlotInfo::OnEmptySlotTap() {
    Feedback(*this, Localized("TID_PET_EMPTY_SLOT_INFO"), {0.5f, 0.4f});
}

void PetSlotInfo::OnEquippedSlotTap() {
    // Checked again at the tap: the slot may never have been given a dragon, or the index may lie
    // past its pets.
    if (!m_dragonData || m_slotIdx >= std::ssize(m_dragonData->pets())) return;
    // Goes through the screen, since the plate has no link to the list. A sku that the current
    // filter does not list scrolls nowhere.
    if (const Ptr<PetsScreenController> screen = PetsScreen())
        screen->ScrollToPet(m_dragonData->pets()[m_slotIdx], false, 0.f);
}

// Changes the profile only; the plate itself is redrawn when the screen refreshes its slots.
void PetSlotInfo::OnUnequipButton() {
    if (const Ptr<UserProfile> user = User(); user && m_dragonData) user->UnequipPet(m_dragonData->sku(), m_slotIdx);
}

// PetSlot

void PetSlot::OnCreate() {
    // Parts that are not linked already are looked up among the children.
    if (!m_slotInfo) m_slotInfo = GetComponentInChildren<PetSlotInfo>(true).get();
    if (!m_powerIcon) m_powerIcon = GetComponentInChildren<PowerIcon>(true).get();
    if (!m_petLoader) m_petLoader = GetComponentInChildren<MenuPetLoader>(true).get();
    if (!m_petLoader || !m_slotInfo) return;
    // The name plate's springing scales the preview, and its particles follow only while it moves.
    if (const Ptr<ParticleScaler> scaler = m_petLoader->pscaler()) {
        // While enabled, the scaler works all the time, so the plate's animation events switch it
        // on and off to limit that work.
        scaler->m_whenScale = ScalerBase::WhenScale::ALWAYS;
        if (const Ptr<ShowHideAnimator> plate = m_slotInfo->equippedSlotAnim()) {
            // Off until the first animation starts. Without a plate animator it is left as it was,
            // since nothing would ever switch it on again.
            scaler->setEnabled(false);
            plate->OnShowPreAnimation.Add({this, &PetSlot::OnPlateAnimationStarts});
            plate->OnHidePreAnimation.Add({this, &PetSlot::OnPlateAnimationStarts});
            plate->OnShowPostAnimation.Add({this, &PetSlot::OnPlateAnimationEnds});
            plate->OnHidePostAnimation.Add({this, &PetSlot::OnPlateAnimationEnds});
        }
    }
}

void PetSlot::OnDestroy() {
    // The delayed unload calls back into this slot, so it must be stopped before the slot goes.
    StopPendingUnload();
    if (!m_slotInfo) return;
    if (const Ptr<ShowHideAnimator> plate = m_slotInfo->equippedSlotAnim()) {
        plate->OnShowPreAnimation.Remove({this, &PetSlot::OnPlateAnimationStarts});
        plate->OnHidePreAnimation.Remove({this, &PetSlot::OnPlateAnimationStarts});
        plate->OnShowPostAnimation.Remove({this, &PetSlot::OnPlateAnimationEnds});
        plate->OnHidePostAnimation.Remove({this, &PetSlot::OnPlateAnimationEnds});
    }
}

// Bound to the start of both showing and hiding, as the plate changes scale in either case.
void PetSlot::OnPlateAnimationStarts(ShowHideAnimator*) {
    if (m_petLoader)
        if (const Ptr<ParticleScaler> scaler = m_petLoader->pscaler()) scaler->setEnabled(true);
}

void PetSlot::OnPlateAnimationEnds(ShowHideAnimator*) {
    if (m_petLoader)
        if (const Ptr<ParticleScaler> scaler = m_petLoader->pscaler()) scaler->setEnabled(false);
}

bool PetSlot::unloadPending() const {
    return m_unloadPetCoroutine.running();
}

// Replaces the handle too, so that unloadPending() starts from a clean state.
void PetSlot::StopPendingUnload() {
    m_unloadPetCoroutine.Stop();
    m_unloadPetCoroutine = {};
}

void PetSlot::Init(int slotIdx) {
    m_slotIdx = slotIdx;
    if (m_slotInfo) m_slotInfo->Init(slotIdx);
    // Drops the delayed unload of the earlier state. The refresh that follows in Initialize
    // decides anew, and unloads at once if the slot is free.
    StopPendingUnload();
}

// Main entry for a slot: decides whether the dragon has it at all, then shows the pet in it, or
// the empty look for a free one.
void PetSlot::Refresh(const std::shared_ptr<IDragonData>& dragonData, bool animate) {
    m_dragonData = dragonData;
    const bool active = dragonData && m_slotIdx < std::ssize(dragonData->pets());
    object().SetActive(active);
    if (active) {
        // Gives the plate the dragon, which its tap handlers need; the call below reaches the
        // plate again with the pet alone.
        if (m_slotInfo) m_slotInfo->Refresh(dragonData, animate);
        Refresh(dragonData->pets()[m_slotIdx], animate);
    } else if (m_powerIcon) {
        // Hidden at once, with no animation, as the whole slot is gone.
        if (const Ptr<ShowHideAnimator> icon = m_powerIcon->GetComponent<ShowHideAnimator>()) icon->ForceHide(false);
    }
}

void PetSlot::Refresh(std::string_view sku, bool animate) {
    Refresh(Pet(sku), animate);
}

// Brings every part of the slot to the given pet, or to the empty look when there is none.
// Repeating it with the same pet does not load the model again.
void PetSlot::Refresh(const Definition& def, bool animate) {
    m_petDef = def;
    if (m_powerIcon) {
        m_powerIcon->object().SetActive(true);
        // Shown for a free slot too: the icon is then set up with no power.
        if (const Ptr<ShowHideAnimator> icon = m_powerIcon->GetComponent<ShowHideAnimator>()) icon->ForceShow(false);
        m_powerDef = def ? DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS,
                                                                               def->Get("powerup"))
                         : nullptr;
        m_powerIcon->InitFromDefinition(m_powerDef, def, false, animate);
    }
    if (m_equippedAnim) m_equippedAnim->ForceSet(def != nullptr, animate);
    if (m_emptyAnim) m_emptyAnim->ForceSet(def == nullptr, animate);

    if (m_petLoader) {
        if (def) {
            // Showing a pet keeps it, even the one whose unload is pending: equipped again within the delay, it stays.
            StopPendingUnload();
            // A model under the canvas draws in the canvas's order, so it needs no queue of its own.
            if (m_petLoader->petSku() != def->sku() || (!m_petLoader->petInstance() && !m_petLoader->isLoading()))
                m_petLoader->Load(def->sku());
        } else if (m_petLoader->petInstance() || m_petLoader->isLoading()) {
            // Another refresh of a slot that is already emptying starts the delay afresh instead
            // of leaving two unloads pending.
            StopPendingUnload();
            // The delay leaves time for the leaving animation, so it is used only when there is a
            // model to animate. A model still loading, or a refresh without animation, is unloaded
            // at once.
            if (animate && m_petLoader->petInstance()) {
                m_petLoader->petInstance()->SetAnim(MenuPetPreview::Anim::OUT);
                m_unloadPetCoroutine = RoutineRunner::DelayedCall({this,
                                                                   [this] {
                                                                       // Cleared first, so that the slot no longer counts
                                                                       // an unload as pending once it happens.
                                                                       m_unloadPetCoroutine = {};
                                                                       if (m_petLoader) m_petLoader->Unload();
                                                                   }},
                                                                  UNLOAD_DELAY_SECONDS, true);
            } else {
                m_petLoader->Unload();
            }
        }
    }
    if (m_slotInfo) m_slotInfo->Refresh(def, animate);
}

// PetsScreenController

Ptr<NavigationShowHideAnimator> PetsScreenController::animator() {
    if (!m_animator) m_animator = GetComponent<NavigationShowHideAnimator>().get();
    return m_animator;
}

// Binds the listeners that stay for the screen's whole life; those needed only while it is enabled
// are bound in OnEnable.
void PetsScreenController::OnCreate() {
    ApplyChinaLayout();
    if (const Ptr<NavigationShowHideAnimator> anim = animator()) {
        anim->OnShowPreAnimation.Add({this, &PetsScreenController::OnShowPreAnimation});
        anim->OnShowPostAnimation.Add({this, &PetsScreenController::OnShowPostAnimation});
        anim->OnHidePreAnimation.Add({this, &PetsScreenController::OnHidePreAnimation});
    }
    if (m_petScrollRect) {
        m_petScrollRect->OnFilterChanged.Add({this, &PetsScreenController::OnFilterChanged});
        m_petScrollRect->OnPillTapped.Add({this, &PetsScreenController::OnPillTapped});
    }
    Messenger::AddListener<MessengerEvents::CP_BOOL_CHANGED>({this, &PetsScreenController::OnControlPanelBool});
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (const Ptr<MenuHUD> hud = menu ? menu->hud() : nullptr; hud && hud->assetsDownloadFlow())
        hud->assetsDownloadFlow()->InitWithHandle(GVAddressablesManager::Instance()->GetHandleForAllDownloadables());
}

// Adjusts the layout in code, finding the parts by name: a renamed object in the prefab is skipped
// without a message. Without "RightAction" the stand, the ornament and the button are all left
// out.
void PetsScreenController::ApplyChinaLayout() {
    if (const Ptr<SceneObject> bottom = object().FindDescendant("BottomGroup"))
        KPXTool::matchNotchSafeZone(RectTransform::Of(*bottom));
    const Ptr<SceneObject> rightAction = object().FindDescendant("RightAction");
    if (!rightAction) return;
    if (const Ptr<SceneObject> stand = rightAction->FindDescendant("Bg_hud_bottom"))
        if (const Ptr<RectTransform> rect = RectTransform::Of(*stand)) rect->setOffsetMax(RIGHT_STAND_TOP_RIGHT);
    if (const Ptr<SceneObject> ornament = rightAction->FindDescendant("Ornament_top")) {
        // Only the height changes; the ornament keeps its x and z.
        Vec3 place = ornament->transform().localPosition();
        place.y = RIGHT_ORNAMENT_Y;
        ornament->transform().setLocalPosition(place);
    }
    if (const Ptr<SceneObject> source = Resources::LoadTemplate(TEN_EGGS_BUTTON_PATH)) {
        const Ptr<SceneObject> button = source->Instantiate(rightAction.get());
        // Scale and place are set after the button is under its parent, because both are relative
        // to it.
        button->transform().setLocalScale(Vec3::one);
        button->transform().setLocalPosition(TEN_EGGS_BUTTON_PLACE);
        button->SetActive(true);
    }
}

void PetsScreenController::OnDestroy() {
    // Uses the field that OnCreate filled, so nothing is looked up during destruction.
    if (m_animator) {
        m_animator->OnShowPreAnimation.Remove({this, &PetsScreenController::OnShowPreAnimation});
        m_animator->OnShowPostAnimation.Remove({this, &PetsScreenController::OnShowPostAnimation});
        m_animator->OnHidePreAnimation.Remove({this, &PetsScreenController::OnHidePreAnimation});
    }
    if (m_petScrollRect) {
        m_petScrollRect->OnFilterChanged.Remove({this, &PetsScreenController::OnFilterChanged});
        m_petScrollRect->OnPillTapped.Remove({this, &PetsScreenController::OnPillTapped});
    }
    Messenger::RemoveListener<MessengerEvents::CP_BOOL_CHANGED>({this, &PetsScreenController::OnControlPanelBool});
}

// Binds the events that matter while the screen is enabled, makes room for a notch and moves the
// guide on. It can run many times, so each step must bear repeating.
void PetsScreenController::OnEnable() {
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_PET_CHANGE>({this, &PetsScreenController::OnPetChanged});
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    const Ptr<PlatformChannelSDKManager> channel = PlatformChannelSDKManager::ShareInstance();
    if (channel && channel->IsNotchInScreen()) {
        // Each side gets the margin on its outer edge only: the left slots on the left, the right
        // slots on the right.
        for (const auto& [path, left] : {std::pair{"LeftSlots/Layout", true}, std::pair{"RightSlots/Layout", false}}) {
            const Ptr<SceneObject> found = object().Find(path);
            const Ptr<LayoutGroup> layout = found ? found->GetComponent<LayoutGroup>() : nullptr;
            if (!layout) continue;
            // Edits a copy and sets it back whole, so the other margins stay as they are.
            Margins padding = layout->padding();
            (left ? padding.left : padding.right) = KPXTool::NOTCH_MARGIN;
            layout->setPadding(padding);
        }
    }
    // The guide speaks of the pet that the free egg held, when the player comes here; the menu also wakes every screen
    // once as it loads.
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (menu && menu->currentScreen() == MenuScreen::PETS &&
        CNTutorialManager::SharedInstance().currentStep() == CNTutorialStep::CNTUTORIAL_TIP_EGG_2) {
        // Set before the step is shown, so that it is in place when ShowTutorial runs.
        CNTutorialManager::dialogue = "TID_CNTUTORIAL_TALK_EGG_1";
        CNTutorialManager::SharedInstance().ShowTutorial(CNTutorialStep::CNTUTORIAL_TALK_EGG_1);
    }
}

void PetsScreenController::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_PET_CHANGE>({this, &PetsScreenController::OnPetChanged});
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

// The sku is only remembered here; the list goes to that pet when the show animation has ended.
void PetsScreenController::Initialize(const std::string& initialPetSku) {
    m_initialPetSku = initialPetSku;
    Initialize();
}

// Reads the selected dragon again and sets up the slots and the list from it. Run at each showing,
// and when the hidden pets setting changes, so it also returns the list to "all".
void PetsScreenController::Initialize() {
    // The set-up runs with the screen active, and its former state is put back at the end, so a
    // hidden screen does not stay visible.
    const bool wasActive = object().activeSelf();
    object().SetActive(true);
    // Comes before Refresh, which uses the index to find each slot's pet in the dragon's list.
    for (int i = 0; i < std::ssize(m_petSlots); ++i)
        if (m_petSlots[i]) m_petSlots[i]->Init(i);
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    m_dragonData = menu ? DragonManager::GetDragonData(menu->selectedDragon()) : nullptr;
    if (m_petScrollRect) m_petScrollRect->Setup(m_dragonData);
    Refresh(false);
    object().SetActive(wasActive);
}

void PetsScreenController::Refresh(bool animate) {
    // Without a dragon the slots keep what they last showed.
    if (!m_dragonData) return;
    for (const Ref<PetSlot>& slot : m_petSlots)
        if (slot) slot->Refresh(m_dragonData, animate);
}

// The last argument is ignored: the list does its own scrolling.
void PetsScreenController::ScrollToPet(const std::string& petSku, bool showUnlockAnim, float) {
    if (m_petScrollRect) m_petScrollRect->FocusOn(petSku, showUnlockAnim);
}

// Gives the first owned pet among the pills created so far, in the order of their creation and not
// of the list. None before the list has made a pill for an owned pet.
Ptr<PetPill> PetsScreenController::GetTutorialPetPill() const {
    const Shared<PetCollection> pets = PetPill::petCollection();
    if (!m_petScrollRect || !pets) return nullptr;
    for (const Ref<PetPill>& pill : m_petScrollRect->petPillList())
        if (pill && pill->def() && pets->IsPetUnlocked(pill->def()->sku())) return pill.get();
    return nullptr;
}

// Waits for the dragon's preview, which may arrive later than the screen. The flag stays up until
// there is one, then the dragon's own pets are hidden once.
void PetsScreenController::OnFrame() {
    if (!m_waitingForDragonPreviewToLoad) return;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<MenuDragonPreview> preview = menu ? menu->selectedDragonPreview() : nullptr;
    if (!preview) return;
    if (const Ptr<DragonEquip> equip = preview->equip()) equip->TogglePets(false, true);
    // Lowered even when the preview has no equipment, as there is then nothing to hide.
    m_waitingForDragonPreviewToLoad = false;
}

// Initialises on every showing, since the selected dragon may have changed since the last one.
void PetsScreenController::OnShowPreAnimation(ShowHideAnimator*) {
    Initialize();
    m_waitingForDragonPreviewToLoad = true;
}

void PetsScreenController::OnShowPostAnimation(ShowHideAnimator*) {
    // The focus waits until the screen has settled, so that the unlock animation is seen. The sku
    // is then forgotten, or the next showing would play it again.
    if (!m_initialPetSku.empty()) {
        if (m_petScrollRect) m_petScrollRect->FocusOn(m_initialPetSku, true);
        m_initialPetSku.clear();
    }
    // Having seen the screen once is enough to complete this step.
    const Ptr<UserProfile> user = User();
    if (user && !user->IsTutorialStepCompleted(TutorialStep::PETS_INFO))
        user->SetTutorialStepCompleted(TutorialStep::PETS_INFO, true);
}

// Undoes what OnFrame did: the dragon shows its pets again as the screen leaves.
void PetsScreenController::OnHidePreAnimation(ShowHideAnimator*) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<MenuDragonPreview> preview = menu ? menu->selectedDragonPreview() : nullptr;
    if (const Ptr<DragonEquip> equip = preview ? preview->equip() : nullptr) equip->TogglePets(true, true);
}

// Writes how many pets of the current filter are owned, out of how many listed. With 5 owned of 12
// the text gets "5", "12", the category's name and its colour. It may also bring up the baby pets'
// popup, so a call made just to redraw the text can do so too.
void PetsScreenController::RefreshCounter() {
    if (!m_petScrollRect || !m_counterText) return;
    const Shared<PetCollection> pets = PetPill::petCollection();
    const PetScrollRect::Items& items = m_petScrollRect->filteredDefs();
    // Counts in the filtered list, not the whole collection; without a collection nothing counts
    // as owned.
    const auto owned = std::ranges::count_if(
        items, [&](const auto& item) { return pets && pets->IsPetUnlocked(item.data.def->sku()); });
    std::string categoryName;
    std::string categorySku;
    // "all" is no category of the content, so it has its own text and leaves categorySku empty.
    if (m_petScrollRect->currentFilter() == PetScrollRect::ALL_FILTERS) {
        categoryName = Localized("TID_PET_CATEGORY_ALL");
    } else if (const Definition category = DefinitionsManager::SharedInstance()->GetDefinition(
                   DefinitionsCategory::PET_CATEGORIES, m_petScrollRect->currentFilter())) {
        categorySku = category->sku();
        categoryName = Localized(category->Get("tidName"));
    } else {
        categoryName = "UNKNOWN CATEGORY!";
    }
    if (categorySku == BABY_CATEGORY) ShowBabyPetsInfo();
    m_counterText->Localize("TID_PET_COUNTER",
                            {StringUtils::FormatNumber(owned), StringUtils::FormatNumber(std::ssize(items)),
                             categoryName, Colors::ToHexString(UIConstants::GetPetCategoryColor(categorySku))});
    // Plays the counter's entrance again, to draw the eye to the new numbers.
    if (const Ptr<ShowHideAnimator> anim = m_counterText->GetComponent<ShowHideAnimator>()) anim->RestartShow();
}

void PetsScreenController::ShowBabyPetsInfo() {
    const Ptr<UserProfile> user = User();
    // Nothing here completes the step, so the popup comes up at each call until it is marked as
    // completed.
    if (!user || user->IsTutorialStepCompleted(TutorialStep::BABY_PETS_INFO)) return;
    PopupInfoBabyPets::ShowPopup();
}

// An owned pet is equipped or taken off; one not owned opens its information. Without a dragon or
// a user the tap does nothing, and gives no soul either.
void PetsScreenController::OnPillTapped(PetPill* pill) {
    if (!pill || !pill->def() || !m_dragonData) return;
    const Ptr<UserProfile> user = User();
    if (!user) return;
    const std::string sku = pill->def()->sku();
    // Every tap, on a pet owned or not, gives it a soul.
    PetSoulManager::instance()->AddSoulForPet(sku, 1, false);
    if (!user->petCollection()->IsPetUnlocked(sku)) {
        if (const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupPetInfo::PATH)) {
            // Filled before it opens, as with any popup here.
            if (const Ptr<PopupPetInfo> info = popup->GetComponent<PopupPetInfo>()) info->InitPet(pill->def(), false);
            popup->Open();
        }
    } else {
        // A slot of 0 or more means that the pet is equipped, so the tap takes it off; a negative
        // one means that it is not.
        if (pill->slot() >= 0) {
            user->UnequipPet(m_dragonData->sku(), sku);
        } else {
            const int result = user->EquipPet(m_dragonData->sku(), sku);
            // A negative result is a failure: -4 is told as a lack of slots, any other as an
            // unknown error. A successful equip needs no message.
            if (result == -4) {
                Feedback(*this, Localized("TID_PET_NO_SLOTS"), {0.5f, 0.5f});
            } else if (result < 0) {
                Feedback(*this, Colors::OpenTag(Color::red) + Localized("Unknown error!") + Colors::CloseTag(),
                         {0.5f, 0.5f});
            }
        }
        // Comes up for taking a baby pet off as well as for equipping one, and after a failed
        // attempt.
        if (pill->def()->Get("category") == BABY_CATEGORY) ShowBabyPetsInfo();
    }
    // Any tap on a pill, the pet owned or not, moves the guide on from its pet tip.
    if (CNTutorialManager::SharedInstance().currentStep() == CNTutorialStep::CNTUTORIAL_TIP_EGG_3) {
        // Set before the step is shown, as in OnEnable.
        CNTutorialManager::dialogue = "TID_CNTUTORIAL_TALK_EGG_3";
        CNTutorialManager::SharedInstance().ShowTutorial(CNTutorialStep::CNTUTORIAL_TALK_EGG_3);
    }
}

// Which dragon, slot or pet changed is not looked at: every slot is refreshed, and those whose
// model is already right do not load it again.
void PetsScreenController::OnPetChanged(const std::string&, int, const std::string&) {
    Refresh(true);
    PersistenceFacade::instance()->Save_Request();
}

void PetsScreenController::OnControlPanelBool(const std::string& key, bool) {
    // The setting is read in the list's Setup, so the whole screen is set up again to apply it.
    if (key == "SHOW_HIDDEN_PETS") Initialize();
}

// Names and the counter hold text already translated, so they are written again in the new
// language, without animating the slots.
void PetsScreenController::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType != BroadcastEventType::LANGUAGE_CHANGED) return;
    Refresh(false);
    RefreshCounter();
}

}  // namespace game
