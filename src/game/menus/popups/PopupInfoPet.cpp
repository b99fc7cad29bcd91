/*
 * Shows one pet on a card and lets the player step through a list of them. Init hands the list to
 * the scroller and calls Refresh, which fills the card from m_petDef and does nothing without one.
 * From then on a new selection goes to OnPetSelected, which stores the pet, and on to LaunchAnim,
 * which slides the panel and calls Refresh while it is faded out. The Halloween popup calls Init
 * itself with one fixed pet, and hides the menu's canvas while it is open.
 */
#include "game/menus/popups/PopupInfoPet.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/fx/camera/CameraCompanions.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/info/PowerTooltips.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/pets/PetsScreenController.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/fx/UIGradient.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/DragControl.h"

namespace game {

DESCRIBE(PopupInfoPetScroller)
DESCRIBE(PopupHalloweenPetInfo, OnClosePreAnimation)
DESCRIBE(PopupInfoPet, m_preview, m_rotationController, m_nameText, m_powerInfo, m_rarityText, m_rarityIcon,
         m_ownedInfo, m_lockedInfo, m_basicLock, m_unlockInfoText, m_panel, m_arrowAnimPrev, m_arrowanimNext,
         m_scroller, OnNextPet, OnPreviousPet, OnOpenPreAnimation, OnClosePostAnimation)

void PopupInfoPet::OnEnable() {
    if (m_scroller) m_scroller->OnSelectionIndexChanged.Add({this, &PopupInfoPet::OnPetSelected});
}

void PopupInfoPet::OnDisable() {
    if (m_scroller) m_scroller->OnSelectionIndexChanged.Remove({this, &PopupInfoPet::OnPetSelected});
}

void PopupInfoPet::OnDestroy() {
    // Refresh makes this subscription, not OnEnable, so it outlasts a disable and ends here. The
    // slide is kept alive between runs and has to be killed by hand.
    if (m_preview) m_preview->OnLoadingComplete.Remove({this, &PopupInfoPet::OnLoadingComplete});
    if (m_scrollSequence) m_scrollSequence.Kill();
}

void PopupInfoPet::Init(const Definition& petDef) {
    Init(petDef, {petDef});
}

void PopupInfoPet::Init(const Definition& petDef, const std::vector<Definition>& scrollDefs) {
    if (!petDef) return;
    m_petDef = petDef;
    if (m_scroller) {
        // Events stay off until the card is filled, so that selecting the first pet does not reach
        // OnPetSelected and start a slide the player did not ask for.
        m_scroller->setEnableEvents(false);
        m_items.clear();
        // The scroller gets raw pointers to items that m_items owns. Whoever clears m_items must
        // give the scroller a new list, as is done here.
        std::vector<PetScrollerItem*> items;
        int selected = 0;
        // An empty list becomes the pet alone. If the pet is not in the list, the scroller starts
        // at index 0 while the card still shows the pet; if it is there twice, the last place
        // counts.
        const std::vector<Definition> defs = scrollDefs.empty() ? std::vector{petDef} : scrollDefs;
        for (int i = 0; i < std::ssize(defs); ++i) {
            auto& item = m_items.emplace_back(std::make_unique<PetScrollerItem>());
            item->def = defs[i];
            items.push_back(item.get());
            if (defs[i] == petDef) selected = i;
        }
        m_scroller->Init(std::move(items));
        m_scroller->SelectItem(selected);
    }
    Refresh();
    if (m_scroller) m_scroller->setEnableEvents(true);
}

void PopupInfoPet::Refresh() {
    if (!m_petDef) return;
    if (m_preview) {
        // One preview serves all the pets of the list, so the turn given to the last one is undone
        // before the next loads.
        if (m_rotationController) {
            m_rotationController->setTarget(&m_preview->transform());
            m_rotationController->RestoreOriginalValue(false);
        }
        // Removing before adding keeps a single subscription however often Refresh runs. It is in
        // place before Load, so a load that ends at once is still heard.
        m_preview->OnLoadingComplete.Remove({this, &PopupInfoPet::OnLoadingComplete});
        m_preview->OnLoadingComplete.Add({this, &PopupInfoPet::OnLoadingComplete});
        m_preview->Load(m_petDef->sku());
    }
    if (m_nameText) m_nameText->Localize(m_petDef->Get("tidName"));

    const std::string raritySku = m_petDef->Get("rarity");
    const Rarity rarity = Metagame::Reward::SkuToRarity(raritySku);
    // The sku has to come back unchanged from its conversion to a rarity and back, which keeps an
    // unrecognised one from passing for a real rarity. Common pets show neither icon nor label.
    const bool known = rarity != Rarity::UNKNOWN && raritySku == Metagame::Reward::RarityToSku(rarity);
    const bool shown = known && rarity != Rarity::COMMON;
    if (m_rarityIcon) {
        const auto& icons = UIConstants::RARITY_ICONS();
        const int index = static_cast<int>(rarity);
        if (shown && index < std::ssize(icons)) m_rarityIcon->setSprite(icons[index]);
        m_rarityIcon->object().SetActive(shown);
    }
    if (m_rarityText) {
        m_rarityText->object().SetActive(shown);
        if (shown) {
            if (const Definition def =
                    DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::RARITIES, raritySku))
                m_rarityText->Localize(def->Get("tidName"));
            if (const Ptr<Text> text = m_rarityText->text()) text->setColor(Color::white);
            if (const Ptr<UIGradient> gradient = m_rarityText->GetComponent<UIGradient>())
                gradient->setGradient(UIConstants::GetRarityTextGradient(rarity));
        }
    }

    if (m_powerInfo) {
        const Definition power = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS,
                                                                                     m_petDef->Get("powerup"));
        m_powerInfo->InitTooltip(power, m_petDef, PowerIcon::Mode::PET, PowerIcon::DisplayMode::PREVIEW);
        if (const Ptr<ShowHideAnimator> anim = m_powerInfo->animator()) anim->ForceShow(false);
    }

    // With no profile at hand the pet counts as not owned, and the card shows it locked.
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    const bool owned = user && user->petCollection()->IsPetUnlocked(m_petDef->sku());
    if (m_ownedInfo) m_ownedInfo->SetActive(owned);
    if (m_lockedInfo) m_lockedInfo->SetActive(!owned);
    if (!owned) {
        if (m_basicLock) m_basicLock->SetActive(true);
        if (m_unlockInfoText) m_unlockInfoText->Localize("TID_PET_UNLOCK_INFO");
    } else if (m_basicLock) {
        m_basicLock->SetActive(false);
    }

    if (m_scroller) {
        const int count = static_cast<int>(m_scroller->items().size());
        const int index = m_scroller->selectedIdx();
        // With 3 pets, index 0 has only the next arrow, index 1 has both and index 2 only the
        // previous one. A single pet has none.
        if (m_arrowAnimPrev) m_arrowAnimPrev->Set(count > 1 && index > 0);
        if (m_arrowanimNext) m_arrowanimNext->Set(count > 1 && index < count - 1);
    }
}

void PopupInfoPet::OnLoadingComplete(MenuPetLoader* loader) {
    const Ptr<Canvas> canvas = PopupManager::canvas();
    Camera* camera = canvas ? canvas->worldCamera().get() : nullptr;
    if (!loader || !camera) return;
    // The model is seen through the popup canvas's camera, so its parts that turn to the main
    // camera are pointed at that one instead, inactive parts included.
    for (LookAtMainCamera* look : loader->GetComponentsInChildren<LookAtMainCamera>(true))
        look->setOverrideCamera(camera);
}

void PopupInfoPet::OnPetSelected(int oldIdx, int newIdx, bool looped) {
    if (!m_scroller) return;
    // The pet changes at once, but the card keeps showing the old one until the slide calls
    // Refresh.
    if (PetScrollerItem* item = m_scroller->GetItem(newIdx)) m_petDef = item->def;
    m_hasScrolled = true;
    // A wrap around the end of the list turns the comparison over. Of 5 pets, going on from 4 to 0
    // has a lower index but is looped, so it plays forwards; going back from 0 to 4 plays
    // backwards.
    LaunchAnim((newIdx < oldIdx) != looped);
}

void PopupInfoPet::LaunchAnim(bool backwards) {
    if (!m_scroller || !m_panel) return;
    if (!m_scrollSequence) {
        Transform* panel = &m_panel->transform();
        Ptr<CanvasGroup> group = m_panel->GetComponent<CanvasGroup>();
        if (!group) group = m_panel->AddComponent<CanvasGroup>();
        // Built once and replayed: the panel leaves towards -SLIDE_DISTANCE, fading in the second
        // half, is refilled at zero alpha, jumps to the other side and slides home. Played in
        // reverse, the same steps make it leave and enter by the opposite sides. It runs on
        // unscaled time.
        m_scrollSequence =
            Tween::Sequence(this)
                .Append(Tweens::MoveLocalAxis(panel, 0, -SLIDE_DISTANCE, SLIDE_SECONDS).Ease(Ease::InCubic))
                .Insert(SLIDE_SECONDS / 2, Tweens::Fade(group, 0.f, SLIDE_SECONDS / 2))
                .AppendCall({this, [this] { Refresh(); }})
                .Append(Tweens::MoveLocalAxis(panel, 0, SLIDE_DISTANCE, 0.01f))
                .Append(Tweens::MoveLocalAxis(panel, 0, 0.f, SLIDE_SECONDS).Ease(Ease::OutCubic))
                .Join(Tweens::Fade(group, 1.f, SLIDE_SECONDS / 2))
                .OnComplete({this,
                             [this] {
                                 if (m_scroller) m_scroller->setEnabled(true);
                             }})
                .OnRewind({this,
                           [this] {
                               if (m_scroller) m_scroller->setEnabled(true);
                           }})
                .Unscaled()
                .KeepAlive()
                .Pause();
    }
    // The scroller is off during the slide. A forward run turns it on again through OnComplete, a
    // backward one, which ends at the start, through OnRewind; both are needed.
    m_scroller->setEnabled(false);
    if (backwards) {
        // Playing backwards has to begin from the end, where the panel is at rest just as it is at
        // the start.
        m_scrollSequence.GoTo(m_scrollSequence.duration());
        m_scrollSequence.PlayBackwards();
    } else {
        m_scrollSequence.Restart();
    }
}

void PopupInfoPet::OnNextPet() {
    if (m_scroller) m_scroller->SelectNextItem();
}

void PopupInfoPet::OnPreviousPet() {
    if (m_scroller) m_scroller->SelectPreviousItem();
}

void PopupInfoPet::OnOpenPreAnimation() {
    m_hasScrolled = false;
}

void PopupInfoPet::OnClosePostAnimation() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // Only when the popup closes over the pets screen does that screen scroll to the pet last
    // selected here.
    if (!menu || menu->currentScreen() != MenuScreen::PETS || !m_scroller) return;
    PetScrollerItem* item = m_scroller->selectedItem();
    ScreenData* const data = menu->GetScreenData(MenuScreen::PETS);
    const Ptr<PetsScreenController> screen =
        data && data->ui ? data->ui->GetComponent<PetsScreenController>() : nullptr;
    if (item && item->def && screen) screen->ScrollToPet(item->def->sku(), false, 0.15f);
}

void PopupInfoPet::ShowMenuScreens(bool shown) {
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
        if (const Ptr<SceneObject> canvas = menu->GetUICanvasGO()) canvas->SetActive(shown);
}

// PopupHalloweenPetInfo

void PopupHalloweenPetInfo::OnCreate() {
    // Should the sku have no definition, Init returns at once and the card keeps its template's
    // content.
    Init(DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, PET_SKU));
}

void PopupHalloweenPetInfo::OnOpenPreAnimation() {
    PopupInfoPet::OnOpenPreAnimation();
    ShowMenuScreens(false);
}

// The menu's canvas comes back as the closing starts, not when it ends. It undoes
// OnOpenPreAnimation, without which the canvas would stay inactive.
void PopupHalloweenPetInfo::OnClosePreAnimation() {
    PopupInfoPet::OnClosePostAnimation();
    ShowMenuScreens(true);
}

}  // namespace game
