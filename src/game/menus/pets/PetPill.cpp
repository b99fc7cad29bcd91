/*
 * Shows one pet in a pooled pill and keeps that view current. InitWW does the work that depends on
 * the pet alone, such as picture, rarity and season, then calls Refresh for what can change while
 * the pet stays: ownership, slot, download state, texts and souls. OnFrame polls the picture
 * requests and the download handle, while messages trigger Refresh for changes of slots and souls.
 * Taps leave through OnPillTapped. The ten-egg pill reuses this without souls, and PetShortInfo
 * shares the portrait and power lookups.
 */
#include "game/menus/pets/PetPill.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Image.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/flow/AssetsDownloadFlow.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/time/RoutineRunner.h"
#include "game/dragon/powerups/DragonPowerUp.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/menus/pets/PetPortraits.h"
#include "game/menus/pets/PetSoulItem.h"
#include "game/menus/pets/PetsScreenController.h"
#include "game/menus/popups/PopupInfoPet.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/fx/UIColorFX.h"
#include "game/ui/fx/UIGradient.h"
#include "game/ui/icons/UISpriteAddressablesLoader.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(PetShadowEffect, brightness, saturation, contrast)
DESCRIBE(PetPill, m_preview, m_powerIcon, m_shortDescriptionText, m_equippedFrame, m_equippedPowerFrame,
         m_downloadPetGroup, m_downloadButton, m_assetsDownloadFlow, m_seasonalIcon, m_seasonalIconRoot,
         m_seasonalParticlesOrigin, m_rarityDecorations, m_rarityFrameColors, m_rarityFrameGradient, m_frameColorFX,
         m_colorFX, m_shadowEffect, OnTap, OnInfoButton)
DESCRIBE(PetPillTenEgg)
DESCRIBE(PetShortInfo, m_nameText, m_powerDescText, m_iconLoader)

namespace {

constexpr float TAP_BLOCK_SECONDS = 0.25f;
constexpr float ENTRANCE_STEP_SECONDS = 0.0375f;
constexpr Vec2 SEASON_BADGE_WITH_SOULS{-80.f, 230.f};
constexpr Vec2 SOUL_BADGE_PLACE{0.f, -115.f};

// An empty sku gives an empty definition without asking the manager, so callers have to test the
// result.
Definition Find(std::string_view category, std::string_view sku) {
    if (sku.empty()) return {};
    return DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
}

Definition PowerOf(const Definition& pet) {
    return pet ? Find(DefinitionsCategory::POWERUPS, pet->Get("powerup")) : Definition{};
}

void SetEffect(UIColorFX* fx, float brightness, float saturation, float contrast) {
    if (!fx) return;
    fx->setBrightness(brightness);
    fx->setSaturation(saturation);
    fx->setContrast(contrast);
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// Null while there is no user manager or no current user; callers have to test it.
Shared<PetCollection> PetPill::petCollection() {
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    return user ? user->petCollection() : nullptr;
}

// Looked up at first use and kept. A failed lookup leaves the member empty, so the next call
// searches again.
Ptr<PetsScreenController> PetPill::parentScreen() {
    if (!m_parentScreen) m_parentScreen = GetComponentInParents<PetsScreenController>().get();
    return m_parentScreen;
}

Ptr<ShowHideAnimator> PetPill::animator() {
    if (!m_animator) m_animator = GetComponent<ShowHideAnimator>().get();
    return m_animator;
}

// Both lists are indexed by the number of the rarity, so they are brought to one entry per rarity;
// missing entries become empty ones, which SetActive passes over.
void PetPill::OnCreate() {
    m_rarityDecorations.resize(static_cast<size_t>(Rarity::COUNT));
    m_rarityFrameColors.resize(static_cast<size_t>(Rarity::COUNT));
}

// This listener stays until OnDestroy, so a disabled pill still changes language. The pet listener
// lasts only while the pill is enabled, and the Refresh in OnEnable makes up for changes missed in
// between.
void PetPill::OnStart() {
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PetPill::OnEnable() {
    // Allowed anew here, so a pill disabled during the pause after a tap does not come back
    // blocked.
    m_tapAllowed = true;
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_PET_CHANGE>({this, &PetPill::OnPetChanged});
    Refresh();
}

void PetPill::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_PET_CHANGE>({this, &PetPill::OnPetChanged});
}

void PetPill::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    // Added by InitPetSoulItem rather than OnEnable, so it lasts until here, through any
    // disabling.
    Messenger::RemoveListener<MessengerEvents::PET_SOUL_UPDATE>({this, &PetPill::OnPetSoulUpdate});
    if (m_previewRequest) m_previewRequest->Cancel();
}

void PetPill::InitWithData(const PetPillData& data) {
    // Named after its pet, which the list's pooled pills change.
    if (data.def) object().setName(data.def->sku());
    InitWW(data.def, data.dragon);
    InitPetSoulItem();
    // Animate hides the pill until its delayed call runs, so a pill taken up again for another
    // entry is shown at once.
    if (const Ptr<ShowHideAnimator> anim = animator()) anim->ForceShow(false);
}

void PetPill::Init(const Definition& petDef, std::shared_ptr<IDragonData> dragonData) {
    InitWW(petDef, std::move(dragonData));
    InitPetSoulItem();
}

void PetPill::InitWW(const Definition& petDef, std::shared_ptr<IDragonData> dragonData) {
    m_dragonData = std::move(dragonData);
    // For the same pet only the dragon is replaced, and its slots are read at the next Refresh.
    // This spares a pooled pill from loading its picture again.
    if (petDef == m_def) return;
    m_def = petDef;
    if (!m_def) return;
    const Rarity rarity = Metagame::Reward::SkuToRarity(m_def->Get("rarity"));
    const int rarityIndex = static_cast<int>(rarity);

    GVAddressablesManager& assets = *GVAddressablesManager::Instance();
    // A null handle means that the pet's resources are there already. Otherwise the handle covers
    // all downloadables, not this pet alone, and OnFrame watches it.
    m_petHandle = assets.AreResourcesForPetAvailable(m_def->sku()) ? nullptr : assets.GetHandleForAllDownloadables();
    // An empty state differs from any real one, so the first poll in OnFrame always leads to a
    // Refresh.
    m_downloadState.reset();

    if (m_preview) {
        m_preview->setSprite(nullptr);
        m_preview->setEnabled(false);
        // Without the cancel and the cleared member, the last pet's icon could finish later and be
        // shown by OnFrame on this pet.
        if (m_previewRequest) std::exchange(m_previewRequest, {})->Cancel();
        m_portraitAwaited = false;
        if (const std::shared_ptr<Sprite> portrait = PetPortraits::Of(m_def, true)) {
            m_preview->setSprite(portrait);
            m_preview->setEnabled(true);
        } else {
            // The icon shows until the portrait's turn comes, if it is to come.
            m_portraitAwaited = PetPortraits::Awaited(m_def);
            // With asynchronous loading the image stays disabled until OnFrame sees the request
            // done; otherwise the icon is set within this call.
            if (m_useAsycLoading) {
                m_previewRequest = assets.LoadAssetAsync(m_def->Get("icon"));
            } else if (auto sprite = assets.LoadAsset<Sprite>(m_def->Get("icon"))) {
                m_preview->setSprite(sprite);
                m_preview->setEnabled(true);
            }
        }
    }

    const Definition power = PowerOf(m_def);
    if (m_powerIcon) {
        m_powerIcon->setSprite(nullptr);
        m_powerIcon->setEnabled(false);
        // The mini icons are built in, so they come at once.
        if (power)
            if (auto sprite = Resources::Load<Sprite>(UIConstants::POWER_MINI_ICONS_PATH() + power->Get("miniIcon"))) {
                m_powerIcon->setSprite(sprite);
                m_powerIcon->setEnabled(true);
            }
    }

    for (int i = 0; i < std::ssize(m_rarityDecorations); ++i) SetActive(m_rarityDecorations[i], i == rarityIndex);
    // A rarity outside the list leaves the gradient as it was instead of reading past the end.
    if (m_rarityFrameGradient && rarityIndex >= 0 && rarityIndex < std::ssize(m_rarityFrameColors)) {
        m_rarityFrameGradient->setGradient(m_rarityFrameColors[rarityIndex]);
        m_rarityFrameGradient->setEnabled(false);
        m_rarityFrameGradient->setEnabled(true);
    }

    // A pet without the field counts as "none", the same as one that names no season.
    const std::string season = m_def->GetAsString("associatedSeason", "none");
    if (season == "none") {
        m_seasonDef = nullptr;
        SetActive(m_seasonalIconRoot, false);
    } else {
        m_seasonDef = Find(DefinitionsCategory::SEASONS, season);
        if (m_seasonDef) {
            SetActive(m_seasonalIconRoot, true);
            if (m_seasonalIcon)
                if (auto sprite = Resources::Load<Sprite>(UIConstants::SEASON_ICONS_PATH() + m_seasonDef->Get("icon")))
                    m_seasonalIcon->setSprite(sprite);
            // Particles belong to the active season alone. An instance made for an earlier pet is
            // kept if this pet's season is active, and destroyed if the pet belongs to another
            // known season.
            if (m_seasonDef->sku() == SeasonManager::activeSeason()) {
                if (!m_seasonParticlesInstance && m_seasonalParticlesOrigin)
                    if (const Ptr<SceneObject> particles = Resources::LoadTemplate(
                            UIConstants::SEASONAL_PARTICLES_PATH() + m_seasonDef->Get("pillParticles"))) {
                        m_seasonParticlesInstance = particles->Instantiate(m_seasonalParticlesOrigin.get()).get();
                        m_seasonParticlesInstance->SetActive(true);
                    }
            } else if (m_seasonParticlesInstance) {
                std::exchange(m_seasonParticlesInstance, {})->Destroy();
            }
        }
    }
    Refresh();
    RefreshTexts();
}

void PetPill::OnFrame() {
    // The portrait is checked before the icon request. When it arrives, the request is dropped, so
    // an icon that finishes in the same frame or later cannot replace it.
    if (m_portraitAwaited && m_preview) {
        if (const std::shared_ptr<Sprite> portrait = PetPortraits::Of(m_def, true)) {
            m_portraitAwaited = false;
            if (m_previewRequest) std::exchange(m_previewRequest, {})->Cancel();
            m_preview->setSprite(portrait);
            m_preview->setEnabled(true);
        } else {
            // Once the portrait is no longer to come, the pill stops asking and the icon stays.
            m_portraitAwaited = PetPortraits::Awaited(m_def);
        }
    }
    if (m_previewRequest && m_previewRequest->isDone()) {
        // Taken out of the member first, so a finished request is handled once.
        const Shared<AddressablesOp> done = std::exchange(m_previewRequest, {});
        if (m_preview) {
            m_preview->setSprite(done->GetAsset<Sprite>());
            m_preview->setEnabled(true);
        }
    }
    // The handle is polled, and a Refresh follows only when its state differs from the last one
    // seen, not in each frame.
    if (m_petHandle) {
        const auto state = m_petHandle->GetState();
        if (state != m_downloadState) {
            m_downloadState = state;
            Refresh();
        }
    }
}

void PetPill::RefreshWW() {
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    // Without a user, dragon or pet everything below keeps its last value. A pill shown for no
    // dragon therefore stays at m_locked true and slot -1 if it never had one.
    if (!user || !m_dragonData || !m_def) return;
    m_locked = !user->petCollection()->IsPetUnlocked(m_def->sku());
    m_slot = user->GetPetSlot(m_dragonData->sku(), m_def->sku());
    // A locked pet's frame loses 0.25 of brightness and saturation. Contrast is passed back
    // unchanged, and it is read here, before SetEffect makes its own null test, hence the test in
    // the argument.
    SetEffect(m_frameColorFX.get(), m_locked ? -0.25f : 0.f, m_locked ? -0.25f : 0.f,
              m_frameColorFX ? m_frameColorFX->contrast() : 0.f);
    SetActive(m_equippedFrame, m_slot >= 0);
    SetActive(m_equippedPowerFrame, m_slot >= 0);
    if (m_preview) m_preview->setColor(Color::white);
    if (m_locked) {
        SetEffect(m_colorFX.get(), m_shadowEffect.brightness, m_shadowEffect.saturation, m_shadowEffect.contrast);
    } else {
        SetEffect(m_colorFX.get(), 0.f, 0.f, 0.f);
    }
    // With nothing left to download, the picture returns and the download group goes, which also
    // undoes what an earlier pet or state set below.
    if (!m_petHandle || m_petHandle->IsAvailable()) {
        SetActive(m_downloadPetGroup, false);
        if (m_preview) m_preview->object().SetActive(true);
        return;
    }
    if (m_preview) m_preview->object().SetActive(false);
    // This must come after the frame was set from the slot above: an equipped pet that is not
    // downloaded shows no equipped frame, though its power frame stays.
    SetActive(m_equippedFrame, false);
    SetActive(m_downloadPetGroup, true);
    // The button and the download flow exclude each other: while permission is still to be asked
    // the button shows, afterwards the flow with its progress from the handle.
    if (m_petHandle->NeedsToRequestPermission()) {
        SetActive(m_downloadButton, true);
        if (m_assetsDownloadFlow) m_assetsDownloadFlow->object().SetActive(false);
    } else {
        SetActive(m_downloadButton, false);
        if (m_assetsDownloadFlow) {
            m_assetsDownloadFlow->object().SetActive(true);
            m_assetsDownloadFlow->InitWithHandle(m_petHandle);
        }
    }
}

// RefreshWW may return early for want of a dragon or user, but texts and souls need just the pet,
// so they are updated regardless.
void PetPill::Refresh() {
    RefreshWW();
    if (!m_def) return;
    RefreshTexts();
    if (petSoulGO)
        if (const Ptr<PetSoulItem> souls = petSoulGO->GetComponent<PetSoulItem>())
            souls->InitData(PetSoulManager::instance()->GetPetSoulDataWithSku(m_def->sku()));
}

std::string PetPill::TextSku() const {
    return m_def ? m_def->sku() : std::string();
}

void PetPill::RefreshTexts() {
    if (!m_shortDescriptionText) return;
    // A pooled pill passes from pet to pet: one whose pet has no power must not keep the last pet's line.
    const Definition power = PowerOf(m_def);
    m_shortDescriptionText->setText(power ? DragonPowerUp::GetDescription(power, true, true, TextSku()) : "");
}

// PetPillTenEgg

void PetPillTenEgg::InitWithData(const PetPillData& data) {
    // This calls the Init of PetPillTenEgg, which hides the base one and skips InitPetSoulItem.
    // Init is not virtual, so a call through a PetPill reference would run the base version and
    // could add the souls.
    Init(data.def, data.dragon);
    if (const Ptr<ShowHideAnimator> anim = animator()) anim->ForceShow(false);
}

// Runs its body once per pill: petSoulGO is kept when the pet changes, and testing it also
// prevents a second soul listener. If the tutorial is not finished or the template does not load,
// a later Init tries again.
void PetPill::InitPetSoulItem() {
    // Souls are for later: not while the guide leads.
    if (petSoulGO || !m_def || !CNTutorialManager::SharedInstance().IsStepFinish(CNTutorialStep::END)) return;
    const Ptr<SceneObject> source = Resources::LoadTemplate(PetSoulItem::PATH);
    if (!source) return;
    // The season badge moves only once the soul template has loaded, to make room for the soul
    // badge.
    if (m_seasonalIconRoot)
        if (RectTransform* rect = RectTransform::Of(*m_seasonalIconRoot))
            rect->setAnchoredPosition(SEASON_BADGE_WITH_SOULS);
    petSoulGO = source->Instantiate(&object()).get();
    if (RectTransform* rect = RectTransform::Of(*petSoulGO)) rect->setAnchoredPosition(SOUL_BADGE_PLACE);
    petSoulGO->transform().setLocalScale(Vec3::one);
    Messenger::AddListener<MessengerEvents::PET_SOUL_UPDATE>({this, &PetPill::OnPetSoulUpdate});
    // The Refresh inside InitWW ran before petSoulGO existed, so the new badge gets its data here.
    Refresh();
}

void PetPill::Animate(int index) {
    const Ptr<ShowHideAnimator> anim = animator();
    if (!anim) return;
    anim->ForceHide(false, false);
    CancelCall("entrance");
    RoutineRunner::DelayedCall({this,
                                [this] {
                                    if (const Ptr<ShowHideAnimator> shown = animator()) shown->RestartShow();
                                }},
                               static_cast<float>(index + 1) * ENTRANCE_STEP_SECONDS, true);
}

void PetPill::OnTap() {
    if (!m_tapAllowed) return;
    // For a pet still to be downloaded the tap first offers the download popup. If one opens, the
    // tap ends there and listeners do not hear of it; if none opens, it goes on as a normal tap.
    if (m_petHandle && !m_petHandle->IsAvailable() && m_assetsDownloadFlow) {
        m_assetsDownloadFlow->InitWithHandle(m_petHandle);
        if (m_assetsDownloadFlow->OpenPopupByState(AssetsDownloadFlow::PopupType::ANY,
                                                   AssetsDownloadFlow::Context::PLAYER_CLICKS_ON_PET, false))
            return;
    }
    OnPillTapped.Invoke(this);
    // Further taps are ignored for TAP_BLOCK_SECONDS, so a quick double tap reaches the listeners
    // once.
    m_tapAllowed = false;
    RoutineRunner::DelayedCall({this, [this] { m_tapAllowed = true; }}, TAP_BLOCK_SECONDS, true);
}

void PetPill::OnInfoButton() {
    if (const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupInfoPet::PATH))
        if (const Ptr<PopupInfoPet> info = popup->GetComponent<PopupInfoPet>()) info->Init(m_def, {});
}

// The effect becomes a child of the pill and no reference is kept. PetCategoryTab calls this
// before its scroll starts and LaunchUnlockAnim when it ends.
void PetPill::PrepareUnlockAnim() {
    if (const Ptr<SceneObject> effect = Resources::LoadTemplate(UNLOCK_EFFECT_PREFAB_PATH))
        effect->Instantiate(&object());
}

// Takes the dark effect off at once. As long as the PETS_EQUIP step is open, a highlight also
// follows after one second; the test for an existing one sits inside the delayed call, because two
// launches may both be waiting.
void PetPill::LaunchUnlockAnim() {
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    if (user && !user->IsTutorialStepCompleted(TutorialStep::PETS_EQUIP)) {
        RoutineRunner::DelayedCall(
            {this,
             [this] {
                 if (m_tutorialHighlightFX) return;
                 if (const Ptr<SceneObject> fx = Resources::LoadTemplate(TUTORIAL_HIGHLIGHT_PREFAB_PATH))
                     m_tutorialHighlightFX = fx->Instantiate(&object()).get();
             }},
            1.f, true);
    }
    SetEffect(m_colorFX.get(), 0.f, 0.f, 0.f);
}

// Two yoyo loops of 0.25 seconds each: up to a scale of 1.25, then back, half a second in all.
// Tweens already running on the transform are ended first so that they do not compete for the
// scale.
void PetPill::LaunchBounceAnim() {
    Tween::KillAll(&transform());
    Tweens::Scale(&transform(), 1.25f, 0.25f).Ease(Ease::OutCubic).Loops(2, TweenLoop::Yoyo);
}

void PetPill::OnPetChanged(const std::string&, int slot, const std::string& petSku) {
    // m_slot is still the slot from before the change. If pet B replaces pet A in slot 1, A's pill
    // matches by slot and loses its frame, while B's pill, at slot -1, matches by sku and gains
    // it.
    if (!m_def || (slot != m_slot && petSku != m_def->sku())) return;
    Refresh();
    // The first matching change after the highlight appeared removes it and completes the step, so
    // LaunchUnlockAnim brings no further one.
    if (m_tutorialHighlightFX) {
        std::exchange(m_tutorialHighlightFX, {})->Destroy();
        if (const Ptr<UserProfile> user = UsersManager::currentUser())
            user->SetTutorialStepCompleted(TutorialStep::PETS_EQUIP, true);
    }
}

void PetPill::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED) RefreshTexts();
}

// PetShortInfo

void PetShortInfo::OnCreate() {
    if (!m_iconLoader) m_iconLoader = GetComponentInChildren<UISpriteAddressablesLoader>(true).get();
}

void PetShortInfo::InitWithPet(const Definition& petDef) {
    if (!petDef) return;
    if (m_iconLoader) {
        // The portrait is used only if it is ready now. Nothing here asks again later, so
        // otherwise the icon stays until the next InitWithPet.
        if (const std::shared_ptr<Sprite> portrait = PetPortraits::Of(petDef)) {
            m_iconLoader->Show(portrait);
        } else {
            m_iconLoader->LoadAsync(petDef->Get("icon"));
        }
    }
    if (m_nameText) m_nameText->Localize(petDef->Get("tidName"));
    if (m_powerDescText)
        if (const Definition power = PowerOf(petDef))
            m_powerDescText->setText(DragonPowerUp::GetDescription(power, true, true, petDef->sku()));
}

}  // namespace game
