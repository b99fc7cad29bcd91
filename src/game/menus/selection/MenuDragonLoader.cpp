/*
 * Turns a dragon sku into a dressed menu model below the loader's object. Requests for a dragon
 * end in the long LoadDragon, which drops the old model, resolves a template name and then either
 * instantiates at once or keeps a request that OnFrame polls. Both routes meet in InstantiateModel
 * and ConfigureInstance, so a model is dressed the same way however it was loaded. The stored sku
 * and skin decide whether a request is for the same dragon, and m_configured tells a dressed model
 * from one merely placed in the scene.
 */
#include "game/menus/selection/MenuDragonLoader.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/ActiveTournament.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/china/features/KPXModify.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/objects/ObjectUtil.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/fx/particles/ParticleScaler.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"

namespace game {

DESCRIBE(MenuDragonLoader, m_mode, m_dragonSku, m_disguiseSku, m_fireSku, m_hasFire, m_anim, m_resetDragonScale,
         m_showPets, m_hideResultsEquipment, m_removeFresnel, m_keepLayers, m_useResultsScreen, m_allowAltAnimations,
         m_altAnimationsMaxLevel, m_refreshOnEnable, m_loadAsync, m_useShadowMaterial, OnCompleteLoad)

namespace {

constexpr std::string_view MODEL_FOLDER = "Game/Dragons/";
constexpr int RESCALE_FRAMES = 2;

// Changes only the first match and returns the text as it came when there is none. The loader uses
// it to get a controller's name from a model's: PF_Dragon becomes AC_Dragon, and a folder in front
// is kept.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    if (const size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

Ptr<GVAddressablesManager> Addressables() {
    return GVAddressablesManager::Instance();
}

}  // namespace

void MenuDragonLoader::OnCreate() {
    // A model placed in the scene is shown as it is until it is dressed.
    m_dragonInstance = GetComponentInChildren<MenuDragonPreview>(true).get();
    // Marks the placed model as not dressed, so that the first LoadDragon for the same dragon and
    // skin dresses it in place instead of making a new one.
    m_configured = false;
}

void MenuDragonLoader::OnEnable() {
    if (m_mode != Mode::MANUAL && m_refreshOnEnable) {
        RefreshDragon(false);
    } else if (m_dragonInstance) {
        m_dragonInstance->SetAnim(m_anim);
    }
}

void MenuDragonLoader::setMode(Mode mode) {
    m_mode = mode;
    RefreshDragon(false);
}

void MenuDragonLoader::setDragonSku(std::string sku) {
    m_dragonSku = std::move(sku);
    RefreshDragon(false);
}

void MenuDragonLoader::setDisguiseSku(std::string sku) {
    m_disguiseSku = std::move(sku);
    RefreshDragon(false);
}

void MenuDragonLoader::setFireSku(std::string sku) {
    m_fireSku = std::move(sku);
    RefreshDragon(false);
}

void MenuDragonLoader::setUseShadowMaterial(bool use) {
    m_useShadowMaterial = use;
    if (m_dragonInstance) RefreshDragon(false);
}

void MenuDragonLoader::Setup(Mode mode, MenuDragonPreview::Anim initialAnim, bool resetScale) {
    m_mode = mode;
    m_anim = initialAnim;
    m_resetDragonScale = resetScale;
}

void MenuDragonLoader::LoadDragon(const std::string& sku) {
    LoadDragon(sku, {}, false, {});
}

std::string MenuDragonLoader::ModelId(std::string_view templateName) {
    if (Addressables()->ExistsResource(templateName)) return std::string(templateName);
    return std::string(MODEL_FOLDER) + std::string(templateName);
}

std::string MenuDragonLoader::TemplateOf(std::string_view sku, bool results) {
    const Definition definition =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, sku);
    if (!definition) return {};
    const std::string_view property = results ? "resultsPrefab" : "menuPrefab";
    // A special dragon takes its template from the definition of its base tier, not from its own;
    // without such a tier the result is empty, as for an unknown sku.
    if (definition->GetAsString("type", "") == "special") {
        const Definition tier = DragonDataSpecial::GetBaseDragonTierDef(sku);
        return tier ? tier->GetAsString(property, "") : std::string();
    }
    return definition->GetAsString(property, "");
}

std::string MenuDragonLoader::TemplateIdOf(std::string_view sku, bool results) {
    const std::string name = TemplateOf(sku, results);
    return name.empty() ? name : ModelId(name);
}

void MenuDragonLoader::LoadDragon(const std::string& sku, std::string disguiseSku, bool forceSync,
                                  const std::string& fireSku) {
    if (KPXModify::removeDragon(sku)) return;
    // A special dragon wears the skin of its own data, whatever the caller passed. This comes
    // before the comparison below, which must see the skin that will really be used.
    if (const auto data = DragonManager::GetDragonData(sku); data && data->type() == DragonType::SPECIAL)
        disguiseSku = data->disguise();

    // The same dragon and skin, shown or on its way, is not loaded again. With a model on show the
    // event is still sent, so that a caller waiting for it gets its answer; during a load nothing
    // is sent here, as OnFrame does it at the end.
    if ((m_dragonInstance || m_asyncRequest) && sku == m_dragonSku && disguiseSku == m_disguiseSku) {
        if (!m_asyncRequest && m_dragonInstance && !m_configured) ConfigureInstance(&m_dragonInstance->object(), {});
        if (m_dragonInstance) onDragonLoaded.Invoke(this);
        return;
    }

    // The old model goes before the new one is there, so an asynchronous load leaves the loader
    // empty meanwhile, and a dragon without a template leaves it empty for good.
    UnloadDragon();
    m_dragonSku = sku;
    m_disguiseSku = std::move(disguiseSku);
    m_fireSku = fireSku;

    m_loadingTemplateName = TemplateOf(sku, m_useResultsScreen);
    if (m_loadingTemplateName.empty()) return;

    const std::string modelId = ModelId(m_loadingTemplateName);
    if (m_loadAsync && !forceSync && FeatureSettingsManager::MenuDragonsAsyncLoading()) {
        // The skin's resources and the animator controller are requested along with the model,
        // because the model is instantiated and dressed in one go once the request is done.
        IdList ids = GVAddressablesManager::GetResourceIDsForDragonSkin(m_disguiseSku, false);
        ids.push_back(modelId);
        ids.push_back(Replaced(modelId, "PF_", "AC_"));
        m_asyncRequest = Addressables()->LoadDependencyIdsListAsync(Addressables()->GetDependencyIdsList(ids));
        m_requestedIn = Time::FrameCount();
        return;
    }
    if (InstantiateModel()) onDragonLoaded.Invoke(this);
}

bool MenuDragonLoader::InstantiateModel() {
    const Ptr<SceneObject> source = Addressables()->LoadTemplate(ModelId(m_loadingTemplateName));
    if (!source) return false;
    const Ptr<SceneObject> model = source->Instantiate(&object(), Keep::Local);
    if (!model) return false;
    ConfigureInstance(model, m_fireSku);
    return m_dragonInstance != nullptr;
}

void MenuDragonLoader::OnFrame() {
    if (!m_asyncRequest || Time::FrameCount() == m_requestedIn || !m_asyncRequest->isDone()) return;
    // Cleared before the events go out: a listener may ask for another dragon, and the request
    // which that stores must not be wiped afterwards.
    m_asyncRequest = nullptr;
    if (!InstantiateModel()) return;
    onDragonLoaded.Invoke(this);
    OnCompleteLoad.Invoke(this);
}

void MenuDragonLoader::ConfigureInstance(const Ptr<SceneObject>& model, const std::string& fireSku) {
    m_configured = true;
    if (const Ptr<Animator> animator = model->GetComponentInChildren<Animator>(true);
        animator && !animator->controller())
        animator->setController(Resources::Load<AnimatorController>(Replaced(m_loadingTemplateName, "PF_", "AC_")));
    model->transform().SetParent(&transform(), Keep::Local);
    // Starts from zero so that the preview's offset, added further down, is the model's whole
    // local position; dressing the same model twice does not add the offset twice.
    model->transform().setLocalPosition(Vec3());
    model->transform().setLocalRotation(Quat::identity);
    if (!m_keepLayers) Util::SetLayerRecursively(model.get(), object().layer());

    Ptr<MenuDragonPreview> preview = model->GetComponent<MenuDragonPreview>();
    if (!preview) preview = model->AddComponent<MenuDragonPreview>();
    if (preview->sku().empty()) preview->setSku(m_dragonSku);
    m_dragonInstance = preview.get();
    preview->SetAnim(m_anim);
    if (m_resetDragonScale) model->transform().setLocalScale(Vec3::one * preview->scaleModifier());
    model->transform().setLocalPosition(model->transform().localPosition() + preview->offsetModifier());

    if (const Ptr<DragonEquip> equip = preview->equip()) {
        equip->Init();
        equip->EquipPets(m_mode == Mode::TOURNAMENT);
        if (!m_disguiseSku.empty() && m_disguiseSku != equip->dragonDisguiseSku()) equip->EquipDisguise(m_disguiseSku);
        equip->TogglePets(m_showPets, false);
        if (m_hideResultsEquipment) equip->HideResultsEquipment();
    }
    if (m_removeFresnel) preview->SetFresnelColor(Color(0.f, 0.f, 0.f, 1.f));
    if (m_useShadowMaterial) {
        if (const Ptr<DragonEquip> equip = preview->equip()) equip->EquipDisguiseShadow();
    }
    preview->setAllowAltAnimations(m_allowAltAnimations);
    preview->setAltAnimationsMaxLevel(m_altAnimationsMaxLevel);

    RescaleParticles();
    // Some emitters only take their size once they have run a frame.
    Ref<MenuDragonLoader> self = this;
    Ref<MenuDragonPreview> shown = preview.get();
    // The handles are passed as parameters, not captured, because the lambda object is gone after
    // this statement while the routine lives on in its own frame. By the time it resumes, the
    // model may have been destroyed or replaced, hence the check that it is still the one on show.
    StartRoutine([](Ref<MenuDragonLoader> loader, Ref<MenuDragonPreview> target) -> Routine {
        for (int i = 0; i < RESCALE_FRAMES; ++i) co_await NextFrame();
        if (loader && target && loader->m_dragonInstance == target) loader->RescaleParticles();
    }(self, shown));

    preview->setHasFire(m_hasFire);
    // A breath skin overrides both m_hasFire and the initial animation: the model ends up
    // breathing fire whatever m_anim says.
    if (!fireSku.empty()) {
        preview->setHasFire(true);
        preview->OnFireChanged(preview->sku(), fireSku);
        preview->StartFlame();
        preview->SetAnim(MenuDragonPreview::Anim::FIRE_BREATH);
    }
}

void MenuDragonLoader::RefreshDragon(bool force) {
    std::string sku = m_dragonSku;
    std::string disguise = m_disguiseSku;
    std::string fire = m_fireSku;
    // The copies above keep the request while the members are cleared. With dragon_classic on show
    // in manual mode, LoadDragon then compares it with an empty sku, finds a difference and loads
    // the model anew.
    if (force) {
        m_dragonSku.clear();
        m_disguiseSku.clear();
        m_fireSku.clear();
    }
    switch (m_mode) {
        case Mode::CURRENT_DRAGON:
            if (const auto current = DragonManager::CurrentDragon())
                LoadDragon(current->sku(), current->disguise(), false, {});
            break;
        case Mode::SELECTED_DRAGON:
            if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
                LoadDragon(menu->selectedDragon());
            break;
        case Mode::MANUAL: LoadDragon(sku, std::move(disguise), false, fire); break;
        case Mode::TOURNAMENT: {
            const Ptr<const GVTournamentDefinition> tournament = ActiveTournament();
            const auto dragon = tournament ? tournament->dragonData() : nullptr;
            if (dragon) {
                LoadDragon(dragon->sku(), dragon->disguise(), false, {});
            } else {
                // An empty sku has no template, so the model of an earlier tournament is removed
                // and nothing takes its place.
                LoadDragon({}, {}, false, {});
            }
            break;
        }
    }
}

void MenuDragonLoader::Reload(bool forceSync) {
    if (m_dragonInstance || m_asyncRequest) return;
    const std::string sku = m_dragonSku;
    LoadDragon(sku, m_disguiseSku, forceSync, {});
}

void MenuDragonLoader::UnloadDragon() {
    // Letting go of the request is enough to keep its model from appearing, since OnFrame is the
    // only place that would instantiate it.
    m_asyncRequest = nullptr;
    m_dragonInstance = nullptr;
    m_configured = false;
    for (SceneObject* child : std::vector(object().children())) child->DestroyNow();
}

void MenuDragonLoader::SetViewPosition(Vec3 worldPosition) {
    if (!m_dragonInstance) return;
    const Ptr<SceneObject> view = m_dragonInstance->object().FindDescendant("view");
    if (!view) return;
    Transform& model = m_dragonInstance->transform();
    // Moves the root by the distance that the view is off. With the root at x 2, the view at 5 and
    // a target of 4, the root goes to 1 and the view lands on 4.
    model.setPosition(model.position() + (worldPosition - view->transform().position()));
}

void MenuDragonLoader::RescaleParticles() {
    if (!m_dragonInstance) return;
    for (ParticleScaler* scaler : m_dragonInstance->GetComponentsInChildren<ParticleScaler>(true)) scaler->DoScale();
}

}  // namespace game
