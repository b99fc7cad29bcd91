/*
 * Looks an icon up by its sku and shows one of three pictures: a sprite, a model or a default. A
 * sprite is loaded and finished within the call, while a model finishes later, through its
 * loader's event. Both ways end in the same step, which sets the render queue and tells the
 * listeners.
 */
#include "game/ui/icons/BaseIcon.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/ui/graphics/Image.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/fx/rendering/RenderQueueSetter.h"
#include "game/ui/UIConstants.h"
#include "game/ui/models/UI3DLoader.h"

namespace game {

DESCRIBE(BaseIcon, m_2dIcon, m_3dIcon, m_defaultImage, m_renderQueue, OnLoadFinished, LoadIcon)

std::optional<std::string> BaseIcon::PicturePathOf(std::string_view sku) {
    const Definition icon = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::ICONS, sku);
    if (!icon || icon->GetAsBool("icon3d")) return std::nullopt;
    return UIConstants::MISSION_ICONS_PATH() + icon->Get("asset");
}

void BaseIcon::LoadIcon(std::string_view sku) {
    const Definition icon = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::ICONS, sku);
    // None matches no part, so all three pictures are hidden.
    if (!icon) return ShowOnly(nullptr);
    m_is3DIcon = icon->GetAsBool("icon3d");
    const std::string asset = icon->Get("asset");

    if (!m_is3DIcon) {
        ShowOnly(m_2dIcon);
        if (!m_2dIcon) return;
        // The path cannot be empty here: the definition exists and is not a model, the two cases
        // in which none is given.
        m_2dIcon->setSprite(Resources::Load<Sprite>(*PicturePathOf(sku)));
        return Finish();
    }
    if (!m_3dIcon) return;
    ShowOnly(m_3dIcon);
    if (!GVAddressablesManager::Instance()->IsResourceAvailable(asset)) return ForceShowDefaultIcon();

    // Cleared before the load starts, so that a completion arriving during the call is not
    // overwritten.
    m_isLoadFinished = false;
    // The loader's event, unlike its operation's, comes when the model is there.
    m_3dIcon->OnLoadingComplete.Remove({this, &BaseIcon::OnModelLoaded});
    // Removing first keeps one registration however often models are loaded, so one completion
    // finishes once.
    m_3dIcon->OnLoadingComplete.Add({this, &BaseIcon::OnModelLoaded});
    m_3dIcon->LoadAsync(asset);
}

void BaseIcon::OnModelLoaded(GVAddressablesLoader&) {
    // A model that arrives after the icon has switched to a flat one is ignored.
    if (m_is3DIcon) Finish();
}

void BaseIcon::ForceShowDefaultIcon() {
    // Without a default picture, what is showing now stays.
    if (m_defaultImage) ShowOnly(m_defaultImage);
}

void BaseIcon::ShowOnly(const Component* picture) {
    for (const Component* part : std::initializer_list<const Component*>{m_2dIcon, m_3dIcon, m_defaultImage}) {
        if (part) part->object().SetActive(part == picture);
    }
}

void BaseIcon::Finish() {
    // Set before the event, so listeners that ask already see the load as finished.
    m_isLoadFinished = true;
    if (m_renderQueue != 0) {
        RenderQueueSetter::Apply(m_is3DIcon ? m_3dIcon->transform() : m_2dIcon->transform(), m_renderQueue, m_is3DIcon,
                                 !m_is3DIcon);
    }
    OnLoadFinished.Invoke();
}

}  // namespace game
