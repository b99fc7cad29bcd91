#include "game/menus/popups/PopupDragonInfo.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesLoader.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/objects/ObjectUtil.h"
#include "game/core/text/StringUtils.h"
#include "game/fx/camera/CameraCompanions.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/info/MenuDragonInfo.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(PopupTierPreyInfo, m_tierIconContainer, m_layoutContainer, m_layoutTemplates, m_timeBetweenLoaders,
         m_framesBetweenLoaders)
DESCRIBE(PopupDragonInfo, m_dragonNameText, m_dragonDescText, m_dragonIcon, m_healthText, m_energyText, m_speedText,
         m_tierInfoText)
DESCRIBE(PopupClassicDragonInfo, m_dragonLevelText)
DESCRIBE(PopupDragonInfoInitializer, m_targetDragon, m_dragonSku, InitPopup)

namespace {

constexpr float SPEED_FACTOR = 10.f;  // the speed as the player reads it
constexpr float DEFAULT_FURY_MULTIPLIER = 2.f;

std::string FileName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// PopupTierPreyInfo

void PopupTierPreyInfo::OnCreate() {
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) {
        popup->OnOpenPostAnimation.Add({this, &PopupTierPreyInfo::OnOpenPostAnimation});
        popup->OnClosePreAnimation.Add({this, &PopupTierPreyInfo::OnClosePreAnimation});
    }
}

void PopupTierPreyInfo::OnDestroy() {
    for (const Ref<GVAddressablesLoader>& loader : m_loaders) {
        if (loader) loader->OnLoadingComplete.Remove({this, &PopupTierPreyInfo::OnLoaderCompleted});
    }
    if (m_layoutInstance) m_layoutInstance->Destroy();
}

void PopupTierPreyInfo::Init(DragonTier tier) {
    m_targetTier = tier;
    m_targetTierDef = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGON_TIERS,
                                                                          IDragonData::TierToSku(tier));
    Refresh();
}

void PopupTierPreyInfo::Refresh() {
    if (m_targetTier == m_loadedTier) return;
    if (m_tierIconContainer) {
        for (SceneObject* child : std::vector(m_tierIconContainer->object().children())) child->DestroyNow();
        if (const Ptr<SceneObject> icon = UIConstants::GetTierIcon(m_targetTier))
            icon->Instantiate(&m_tierIconContainer->object(), Keep::Local);
    }
    LoadLayout(m_targetTier);
    m_loadedTier = m_targetTier;
}

void PopupTierPreyInfo::LoadLayout(DragonTier tier) {
    if (!m_layoutContainer) return;
    if (m_layoutInstance) m_layoutInstance->DestroyNow();
    m_layoutInstance = nullptr;
    m_loaders.clear();
    const auto index = static_cast<size_t>(tier);
    if (index >= m_layoutTemplates.size() || m_layoutTemplates[index].empty()) return;
    const Ptr<SceneObject> source = Resources::LoadTemplate(m_layoutTemplates[index]);
    if (!source) return;
    m_layoutInstance = source->Instantiate(&m_layoutContainer->object(), Keep::Local).get();
    Util::SetLayerRecursively(m_layoutInstance.get(), m_layoutContainer->object().layer());
    for (GVAddressablesLoader* loader : m_layoutInstance->GetComponentsInChildren<GVAddressablesLoader>(true))
        m_loaders.emplace_back(loader);
    m_loaderDelayCoroutine.Stop();
    m_loaderIdx = 0;
    m_loaderDelayCoroutine = StartRoutine(StartLoader(0));
    for (const Ref<GVAddressablesLoader>& loader : m_loaders) loader->setEnabled(m_openAnimFinished);
}

Routine PopupTierPreyInfo::StartLoader(int index) {
    if (index < 0 || index >= static_cast<int>(m_loaders.size()) || !m_loaders[index]) co_return;
    co_await RealSeconds(m_timeBetweenLoaders);
    for (int i = 0; i < m_framesBetweenLoaders; ++i) co_await EndOfFrame();
    const Ref<GVAddressablesLoader> loader = m_loaders[index];
    if (!loader) co_return;
    loader->OnLoadingComplete.Add({this, &PopupTierPreyInfo::OnLoaderCompleted});
    loader->LoadAsync();
}

void PopupTierPreyInfo::OnLoaderCompleted(GVAddressablesLoader& loader) {
    if (const Ptr<SceneObject> model = loader.loadedInstance()) {
        // Shown, not simulated: the creature's behaviours go, its parts face the popup's camera and it animates on.
        for (Component* component : std::vector(model->components())) {
            if (!dynamic_cast<Transform*>(component) && !dynamic_cast<Renderer*>(component) &&
                !dynamic_cast<Animator*>(component))
                component->DestroyNow();
        }
        const Ptr<Canvas> canvas = PopupManager::canvas();
        for (LookAtMainCamera* look : model->GetComponentsInChildren<LookAtMainCamera>(true))
            look->setOverrideCamera(canvas ? canvas->worldCamera().get() : nullptr);
        for (Collider* collider : model->GetComponentsInChildren<Collider>(true)) collider->setEnabled(false);
        for (Animator* animator : model->GetComponentsInChildren<Animator>(true)) animator->setUnscaledTime(true);
    }
    loader.OnLoadingComplete.Remove({this, &PopupTierPreyInfo::OnLoaderCompleted});
    ++m_loaderIdx;
    m_loaderDelayCoroutine = StartRoutine(StartLoader(m_loaderIdx));
}

void PopupTierPreyInfo::OnOpenPostAnimation() {
    m_openAnimFinished = true;
    for (const Ref<GVAddressablesLoader>& loader : m_loaders) {
        if (loader) loader->setEnabled(true);
    }
}

// PopupDragonInfo

Ptr<PopupDragonInfo> PopupDragonInfo::OpenPopupForDragon(const std::shared_ptr<IDragonData>& dragon,
                                                         std::string_view trackingLocation) {
    if (!dragon) return nullptr;
    const std::string_view path = dragon->type() == DragonType::SPECIAL ? SPECIAL_PATH : CLASSIC_PATH;
    // TODO(shop): PopupSpecialDragonInfo with SpecialDragonBar and its upgrades; until then a special dragon opens
    // nothing.
    if (!Resources::LoadTemplate(path)) return nullptr;
    const Ptr<PopupController> popup = PopupManager::LoadPopup(path);
    const Ptr<PopupDragonInfo> info = popup->GetComponent<PopupDragonInfo>();
    if (info) info->Init(dragon);
    popup->Open();
    if (!trackingLocation.empty()) GVTrackingManager::Instance()->Notify_InfoPopup(FileName(path), trackingLocation);
    return info;
}

void PopupDragonInfo::Init(const std::shared_ptr<IDragonData>& dragon) {
    m_dragonData = dragon;
    if (m_dragonData) PopupTierPreyInfo::Init(m_dragonData->tier());
}

void PopupDragonInfo::Refresh() {
    PopupTierPreyInfo::Refresh();
    if (!m_dragonData) return;
    const Definition& def = m_dragonData->def();
    if (m_dragonNameText) m_dragonNameText->Localize(def->Get("tidName"));
    if (m_dragonDescText) m_dragonDescText->Localize(def->Get("tidDesc"));
    if (m_dragonIcon) {
        if (const Definition skin = IDragonData::GetDefaultDisguise(m_dragonData->sku())) {
            if (const auto sprite = GVAddressablesManager::Instance()->LoadAsset<Sprite>(skin->Get("icon")))
                m_dragonIcon->setSprite(sprite);
        }
    }
    if (m_healthText) m_healthText->setText(StringUtils::FormatNumber(m_dragonData->maxHealth(), 0));
    if (m_energyText) m_energyText->setText(StringUtils::FormatNumber(m_dragonData->baseEnergy(), 0));
    if (m_speedText) m_speedText->setText(StringUtils::FormatNumber(m_dragonData->maxSpeed() * SPEED_FACTOR, 0));
    if (m_tierInfoText) {
        const int slots = static_cast<int>(m_dragonData->pets().size());
        const Ptr<LocalizationManager> texts = LocalizationManager::SharedInstance();
        m_tierInfoText->Localize(
            "TID_DRAGON_INFO_TIER_DESCRIPTION",
            {UIConstants::GetTierTag(m_dragonData->tierDef()), texts->Get(slots < 2 ? "TID_PET" : "TID_PET_PLURAL"),
             StringUtils::FormatNumber(slots),
             "x" + StringUtils::FormatNumber(def->GetAsFloat("furyScoreMultiplier", DEFAULT_FURY_MULTIPLIER), 0)});
    }
}

// PopupClassicDragonInfo

void PopupClassicDragonInfo::Refresh() {
    PopupDragonInfo::Refresh();
    if (m_dragonLevelText && dragonData()) MenuDragonInfo::FormatLevel(dragonData().get(), m_dragonLevelText.get());
}

// PopupDragonInfoInitializer

void PopupDragonInfoInitializer::InitPopup(PopupController* popup) {
    if (!popup) return;
    std::shared_ptr<IDragonData> dragon;
    switch (m_targetDragon) {
        case Dragon::CUSTOM: dragon = DragonManager::GetDragonData(m_dragonSku); break;
        case Dragon::SELECTED:
            if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
                dragon = menu->selectedDragonData();
            break;
        case Dragon::CURRENT: dragon = DragonManager::CurrentDragon(); break;
    }
    if (const Ptr<PopupDragonInfo> info = popup->GetComponent<PopupDragonInfo>()) info->Init(dragon);
}

}  // namespace game
