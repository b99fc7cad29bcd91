#include "game/menus/selection/MenuDragonPreview.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"

namespace game {

DESCRIBE(MenuDragonPreview, m_sku, m_offsetModifier, m_baseScaleModifier, m_allowAltAnimations, SetAnim)
DESCRIBE(MenuDragonLoader, m_dragonSku, m_loadOnEnable, m_followCurrentDragon, m_useResultsScreen, m_initialAnim,
         m_useShadowMaterial, m_shadowColor)

// MenuDragonPreview

void MenuDragonPreview::OnCreate() {
    m_animator = GetComponentInChildren<Animator>(true).get();
}

void MenuDragonPreview::SetAnim(Anim anim) {
    m_currentAnim = anim;
    const int index = static_cast<int>(anim);
    if (m_animator && index >= 0 && index < static_cast<int>(ANIM_TRIGGERS.size()))
        m_animator->SetTrigger(AnimatorName(ANIM_TRIGGERS[index]));
}

// MenuDragonLoader

void MenuDragonLoader::OnEnable() {
    if (m_followCurrentDragon) return RefreshDragon(false);
    if (m_loadOnEnable) Reload(false);
}

void MenuDragonLoader::RefreshDragon(bool force) {
    if (const auto current = DragonManager::CurrentDragon()) {
        if (force || current->sku() != m_dragonSku || !m_dragonInstance) {
            m_dragonSku = current->sku();
            Reload(true);
        }
    }
}

void MenuDragonLoader::LoadDragon(std::string_view sku) {
    if (sku == m_dragonSku && m_dragonInstance) return;
    m_dragonSku = sku;
    Reload(true);
}

void MenuDragonLoader::Reload(bool force) {
    if (m_dragonInstance && !force) return;
    UnloadDragon();
    const Definition definition =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, m_dragonSku);
    if (!definition) return;
    const std::string name = definition->Get(m_useResultsScreen ? "resultsPrefab" : "menuPrefab");
    const Ptr<SceneObject> prefab = GVAddressablesManager::Instance()->LoadTemplate(name);
    if (!prefab) {
        Log::Warning("{}: there is no model '{}' for {}", object().Path(), name, m_dragonSku);
        return;
    }
    const Ptr<SceneObject> model = prefab->Instantiate(&object(), Keep::Local);
    Ptr<MenuDragonPreview> preview = model->GetComponent<MenuDragonPreview>();
    if (!preview) preview = model->AddComponent<MenuDragonPreview>();
    preview->setSku(m_dragonSku);
    model->transform().setLocalPosition(preview->offsetModifier());
    model->transform().setLocalScale(Vec3::one * preview->scaleModifier());
    m_dragonInstance = preview.get();
    ApplyShadow();
    preview->SetAnim(m_initialAnim);
    onDragonLoaded.Invoke(this);
}

void MenuDragonLoader::UnloadDragon() {
    if (m_dragonInstance) m_dragonInstance->object().DestroyNow();
    m_dragonInstance = nullptr;
}

void MenuDragonLoader::setUseShadowMaterial(bool use) {
    if (m_useShadowMaterial == use) return;
    m_useShadowMaterial = use;
    ApplyShadow();
}

void MenuDragonLoader::ApplyShadow() {
    if (!m_dragonInstance) return;
    // An undiscovered dragon is a dark silhouette.
    for (Renderer* renderer : m_dragonInstance->GetComponentsInChildren<Renderer>(true)) {
        const auto& material = renderer->material();
        if (!material) continue;
        material->SetColor("_Tint", m_useShadowMaterial ? m_shadowColor : Color::white);
    }
}

}  // namespace game
