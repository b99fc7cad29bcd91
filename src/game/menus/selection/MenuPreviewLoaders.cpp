/*
 * Puts the menu models of dragons, pets, eggs and trophies under their loader objects. Each loader
 * clears its old model before it builds another, then zeroes the new one's local position and
 * rotation, so that the loader's own place decides where it stands. Dragons, eggs and trophies are
 * built within the call, whereas a pet is requested in Load and built by OnFrame once the request
 * is done. The egg and trophy loaders also build from a sku they already hold when they are
 * enabled with nothing on show. A pet's model carries a preview component that plays its
 * animations and tints its materials by rarity.
 */
#include "game/menus/selection/MenuPreviewLoaders.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/objects/ObjectUtil.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/fx/camera/CameraCompanions.h"
#include "game/fx/particles/ParticleScaler.h"
#include "game/live/leagues/GVLeagueData.h"
#include "game/menus/eggs/EggView.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/UIConstants.h"

namespace game {

DESCRIBE(MenuSelectedDragonLoader, m_initialAnim, m_resetDragonScale)
DESCRIBE(MenuPetPreview, m_sku, m_rootNode, ToggleRarityGlow)
DESCRIBE(MenuPetLoader, m_mode, m_petSku, m_anim, m_resetScale, m_keepLayers, OnLoadingComplete)
DESCRIBE(MenuEggLoader, m_eggSku, Reload)
DESCRIBE(MenuTrophyPreview)
DESCRIBE(MenuTrophyLoader, m_leagueSku, Unload)

namespace {

constexpr float PET_FRESNEL = 3.f;
// Indices into UIConstants::RARITY_COLORS(), whose size is checked before each use: the epic
// colour needs a list of at least three.
constexpr size_t RARE_COLOR = 1;
constexpr size_t EPIC_COLOR = 2;

Definition PetDefinition(std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, sku);
}

}  // namespace

// MenuSelectedDragonLoader

void MenuSelectedDragonLoader::OnCreate() {
    // A model already placed under the loader is adopted as the preview, so that the first load
    // destroys it instead of adding a second one beside it.
    if (!object().children().empty()) m_dragonPreview = object().children().front();
}

void MenuSelectedDragonLoader::OnEnable() {
    // Loaded at every enable, because a dragon confirmed while this was disabled was not heard of.
    LoadDragonPreview();
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_CONFIRMED>(
        {this, &MenuSelectedDragonLoader::OnDragonConfirmed});
}

void MenuSelectedDragonLoader::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_CONFIRMED>(
        {this, &MenuSelectedDragonLoader::OnDragonConfirmed});
}

void MenuSelectedDragonLoader::LoadDragonPreview() {
    // The old model goes before anything is looked up, so with no current dragon, definition or
    // template the loader stays empty.
    if (m_dragonPreview) m_dragonPreview->DestroyNow();
    m_dragonPreview = nullptr;
    const auto current = DragonManager::CurrentDragon();
    if (!current) return;
    const Definition definition =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, current->sku());
    if (!definition) return;
    const Ptr<SceneObject> source =
        GVAddressablesManager::Instance()->LoadTemplate(definition->GetAsString("menuPrefab", ""));
    if (!source) return;
    const Ptr<SceneObject> model = source->Instantiate();
    model->transform().SetParent(&transform(), Keep::World);
    model->transform().setLocalPosition(Vec3());
    model->transform().setLocalRotation(Quat::identity);
    if (const Ptr<Animator> animator = model->GetComponentInChildren<Animator>(true))
        animator->SetTrigger(AnimatorName(m_initialAnim));
    // Position and rotation are always reset, but the scale that results from the reparenting is
    // replaced only on request.
    if (m_resetDragonScale) model->transform().setLocalScale(Vec3::one);
    m_dragonPreview = model.get();
}

// MenuPetPreview

void MenuPetPreview::OnCreate() {
    m_animator = GetComponentInChildren<Animator>(true).get();
    m_renderers.clear();
    for (Renderer* renderer : GetComponentsInChildren<Renderer>(true)) m_renderers.emplace_back(renderer);
}

void MenuPetPreview::SetAnim(Anim anim) {
    const auto index = static_cast<size_t>(anim);
    // The enum value is the index into ANIM_TRIGGERS, so both must keep the same order: OUT is 2
    // and gives "out". COUNT is 3, the size of the array, and is refused here.
    if (!m_animator || index >= ANIM_TRIGGERS.size()) return;
    // A pet put on a dragon whose pets are hidden, as on the pets screen, springs in as they are shown again.
    if (!object().activeInHierarchy()) {
        // Only the latest request is kept: IN and then OUT while hidden plays just OUT.
        m_pendingAnim = anim;
        return;
    }
    m_pendingAnim.reset();
    m_animator->SetTrigger(AnimatorName(ANIM_TRIGGERS[index]));
}

void MenuPetPreview::OnFrame() {
    // Taken out before the call, since SetAnim may store it again if the pet is still not active
    // in the hierarchy.
    if (const std::optional<Anim> pending = std::exchange(m_pendingAnim, std::nullopt)) SetAnim(*pending);
}

void MenuPetPreview::setFresnelColor(Color color) {
    for (const Ref<Renderer>& renderer : m_renderers) {
        if (!renderer || !renderer->material()) continue;
        renderer->material()->SetFloat("_Fresnel", PET_FRESNEL);
        renderer->material()->SetColor("_FresnelColor", color);
    }
}

// The glow object is built at the first show and afterwards only switched on and off. Its
// template's name ends in the rarity, so "epic" loads "UI/Menu/Pets/PF_PetRarityGlow_epic". If
// that template is missing, the materials are not tinted either. Rarities other than "rare" and
// "epic" get a glow object but no tint.
void MenuPetPreview::ToggleRarityGlow(bool show) {
    if (show) {
        const Definition pet = PetDefinition(m_sku);
        if (!pet) return;
        const std::string rarity = pet->GetAsString("rarity", "");
        if (!m_rarityGlow) {
            const Ptr<SceneObject> source = Resources::LoadTemplate(std::string(RARITY_GLOW_TEMPLATE_PATH) + rarity);
            if (!source) return;
            Transform& parent = m_rootNode ? *m_rootNode : transform();
            m_rarityGlow = source->Instantiate(&parent.object(), Keep::Local).get();
            Util::SetLayerRecursively(m_rarityGlow.get(), parent.object().layer());
        }
        const auto& colors = UIConstants::RARITY_COLORS();
        if (rarity == "epic" && colors.size() > EPIC_COLOR) setFresnelColor(colors[EPIC_COLOR]);
        if (rarity == "rare" && colors.size() > RARE_COLOR) setFresnelColor(colors[RARE_COLOR]);
    } else {
        // Without a glow object nothing was tinted by this method, so there is nothing to undo.
        if (!m_rarityGlow) return;
        setFresnelColor(Color(0.f, 0.f, 0.f, 1.f));
    }
    if (m_rarityGlow) m_rarityGlow->SetActive(show);
}

// MenuPetLoader

void MenuPetLoader::OnCreate() {
    // Remembered for InstantiatePet, which hands it to the model's LookAtMainCamera components.
    // Without a canvas above the loader they keep their own camera.
    if (const Ptr<Canvas> canvas = GetComponentInParents<Canvas>()) m_uiCamera = canvas->worldCamera().get();
    m_petInstance = GetComponentInChildren<MenuPetPreview>(true).get();
    if (!m_petInstance && !object().children().empty())
        m_petInstance = SceneObjectExt::ForceGetComponent<MenuPetPreview>(object().children().front()).get();
}

void MenuPetLoader::OnDestroy() {
    if (m_loadingRequest) m_loadingRequest->Cancel();
    m_loadingRequest = nullptr;
}

void MenuPetLoader::setMode(Mode mode) {
    m_mode = mode;
    Load(m_petSku);
}

// Only stores the values. They are read when the model is built, so they still count for a load
// that is already under way.
void MenuPetLoader::Setup(Mode mode, MenuPetPreview::Anim initialAnim, bool resetScale) {
    m_mode = mode;
    m_anim = initialAnim;
    m_resetScale = resetScale;
}

// A scaler already on the object is used with its own settings. One added here is set to scale
// manually, which is why InstantiatePet calls DoScale itself.
Ptr<ParticleScaler> MenuPetLoader::pscaler() {
    if (!m_pscaler) m_pscaler = GetComponent<ParticleScaler>().get();
    if (!m_pscaler) {
        m_pscaler = object()
                        .AddComponent<ParticleScaler>([this](ParticleScaler& scaler) {
                            scaler.m_resetFirst = true;
                            scaler.m_whenScale = ScalerBase::WhenScale::MANUALLY;
                            scaler.m_scaleOrigin = ParticleScaler::ScaleOrigin::TRANSFORM_SCALE;
                            scaler.m_transform = &transform();
                        })
                        .get();
    }
    return m_pscaler;
}

void MenuPetLoader::Load(const std::string& sku) {
    // m_loadCalled tells a sku that was merely set beforehand from one that was really requested.
    // Unload resets it, so the same pet can be loaded again afterwards.
    if (sku == m_petSku && m_loadCalled) return;
    Unload();
    const Definition pet = PetDefinition(sku);
    // The loader has been emptied by now: an unknown sku leaves it without a pet, and
    // OnLoadingComplete is not raised.
    if (!pet) return;
    m_loadingRequest = GVAddressablesManager::Instance()->LoadAssetAsync(pet->GetAsString("menuPrefab", ""));
    m_petSku = sku;
    m_loadCalled = true;
}

void MenuPetLoader::OnFrame() {
    if (!m_loadingRequest || !m_loadingRequest->isDone()) return;
    // The request is taken out first, so that listeners of OnLoadingComplete see isLoading() as
    // false and may call Load without their new request being lost.
    const Shared<AddressablesOp> request = std::exchange(m_loadingRequest, nullptr);
    InstantiatePet(request->GetTemplate());
    // Raised even when there was no template to build from; petInstance() is null then, so
    // listeners must check it.
    OnLoadingComplete.Invoke(this);
}

void MenuPetLoader::InstantiatePet(const Ptr<SceneObject>& source) {
    if (!source) return;
    const Ptr<SceneObject> model = source->Instantiate();
    model->transform().SetParent(&transform(), Keep::World);
    model->transform().setLocalPosition(Vec3());
    model->transform().setLocalRotation(Quat::identity);
    if (!m_keepLayers) Util::SetLayerRecursively(model.get(), object().layer());
    const Ptr<MenuPetPreview> preview = SceneObjectExt::ForceGetComponent<MenuPetPreview>(model.get());
    m_petInstance = preview.get();
    preview->setSku(m_petSku);
    preview->SetAnim(m_anim);
    if (m_uiCamera) {
        for (LookAtMainCamera* look : model->GetComponentsInChildren<LookAtMainCamera>(true))
            look->setOverrideCamera(m_uiCamera.get());
    }
    if (m_resetScale) model->transform().setLocalScale(Vec3::one);
    // The scaler sits on the loader and outlasts each model, so it has to read its original data
    // anew before it scales. This comes after the model's own scale is settled.
    if (const Ptr<ParticleScaler> scaler = pscaler()) {
        scaler->ReloadOriginalData();
        scaler->DoScale();
    }
}

void MenuPetLoader::Unload() {
    // Goes through a copy, because DestroyNow changes the list of children during the loop.
    for (SceneObject* child : std::vector(object().children())) child->DestroyNow();
    m_petInstance = nullptr;
    m_loadCalled = false;
    m_petSku.clear();
    // A load still under way would otherwise put its pet back under the emptied loader.
    if (m_loadingRequest) m_loadingRequest->Cancel();
    m_loadingRequest = nullptr;
}

// MenuEggLoader

void MenuEggLoader::OnEnable() {
    if (!m_eggSku.empty() && !m_eggView) Load(m_eggSku);
}

void MenuEggLoader::Load(const std::string& eggSku) {
    if (m_eggView && eggSku == m_eggSku) return;
    Unload();
    m_eggView = EggView::CreateFromSku(eggSku).get();
    ResetView();
    // A sku for which no view could be made is forgotten, so OnEnable does not try it again.
    m_eggSku = m_eggView ? eggSku : std::string();
}

void MenuEggLoader::Load(const std::shared_ptr<Egg>& egg) {
    if (!egg) return Unload();
    // Compares the egg itself, not its kind: another egg with the same sku gets a new view.
    if (m_eggView && m_eggView->eggData() == egg) return;
    Unload();
    m_eggView = EggView::CreateFromData(egg).get();
    ResetView();
    m_eggSku = egg->def() ? egg->def()->sku() : std::string();
}

void MenuEggLoader::Reload() {
    const std::string sku = m_eggSku;
    // Needed because Load returns early while a view of the same sku is on show.
    Unload();
    Load(sku);
}

// Leaves m_eggSku alone, so that after the Unload in OnCreate, OnEnable still knows which egg to
// build.
void MenuEggLoader::Unload() {
    for (SceneObject* child : std::vector(object().children())) child->DestroyNow();
    m_eggView = nullptr;
}

void MenuEggLoader::ResetView() {
    if (!m_eggView) return;
    Transform& view = m_eggView->transform();
    view.SetParent(&transform(), Keep::Local);
    view.setLocalPosition(Vec3());
    view.setLocalRotation(Quat::identity);
    view.setLocalScale(Vec3::one);
    Util::SetLayerRecursively(&m_eggView->object(), object().layer());
    // This edition's eggs sit still in the menus: their first effect stays off.
    if (const Ptr<ParticleEmitter> first = m_eggView->GetComponentInChildren<ParticleEmitter>(true))
        first->object().SetActive(false);
}

// MenuTrophyLoader

void MenuTrophyLoader::OnEnable() {
    if (!m_leagueSku.empty() && !m_trophyInstance) Load(m_leagueSku, false);
}

void MenuTrophyLoader::Load(const std::string& leagueSku, bool force) {
    if (!force && !NeedsLoad(leagueSku)) return;
    if (const Definition league =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::LEAGUES, leagueSku))
        LoadTrophy(league->GetAsString("trophyPrefab"));
    m_leagueSku = leagueSku;
}

void MenuTrophyLoader::Load(const GVLeagueData& leagueData, bool force) {
    if (!force && !NeedsLoad(leagueData.sku())) return;
    LoadTrophy(leagueData.trophyTemplate());
    m_leagueSku = leagueData.sku();
}

// The sku stays, so the next OnEnable can bring the trophy back. The loop takes the first child
// until none is left and relies on DestroyNow removing it from the list at once.
void MenuTrophyLoader::Unload() {
    while (!object().children().empty()) object().children().front()->DestroyNow();
    m_trophyInstance = nullptr;
}

void MenuTrophyLoader::LoadTrophy(std::string_view templateName) {
    Unload();
    const Ptr<SceneObject> source =
        Resources::LoadTemplate(UIConstants::LEAGUE_ICONS_PATH() + std::string(templateName));
    if (!source) return;
    const Ptr<SceneObject> trophy = source->Instantiate(&object(), Keep::Local);
    trophy->transform().setLocalPosition(Vec3());
    trophy->transform().setLocalRotation(Quat::identity);
    Util::SetLayerRecursively(trophy.get(), object().layer());
    // A trophy without the MenuTrophyPreview marker is shown but leaves this null, so NeedsLoad
    // stays true and the next unforced Load builds it again.
    m_trophyInstance = trophy->GetComponentInChildren<MenuTrophyPreview>(true).get();
}

}  // namespace game
