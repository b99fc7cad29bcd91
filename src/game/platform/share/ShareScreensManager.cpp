/*
 * Turns a share location into a ready screen and keeps the screens and capture textures for reuse.
 * GetShareScreen reads the template's name from the location's definition, looks in the pool and
 * falls back on InstantiateShareScreen, which adds what it makes. The textures are made on demand
 * and dropped together with the screens in ClearAll.
 */
#include "game/platform/share/ShareScreensManager.h"

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "game/content/DefinitionsManager.h"
#include "game/platform/share/IShareScreen.h"
#include "game/ui/UIConstants.h"

namespace game {

DESCRIBE(ShareScreensManager)

Ptr<IShareScreen> ShareScreensManager::GetShareScreen(std::string_view shareLocationSku) {
    const Ptr<ShareScreensManager> self = instance();
    const Definition def =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHARE_LOCATIONS, shareLocationSku);
    const std::string prefab = def ? def->Get("prefab") : std::string();
    Ptr<IShareScreen> screen;
    // Locations that name the same prefab share one screen. An entry whose screen is gone counts
    // as a miss, and the new screen replaces it.
    if (const auto found = self->m_pool.find(prefab); found != self->m_pool.end() && found->second)
        screen = found->second;
    else
        screen = self->InstantiateShareScreen(prefab);
    if (screen) screen->object().SetActive(true);
    return screen;
}

Ptr<IShareScreen> ShareScreensManager::InstantiateShareScreen(const std::string& prefab) {
    if (prefab.empty()) return nullptr;
    const Ptr<SceneObject> source = Resources::LoadTemplate(UIConstants::SHARE_SCREENS_PATH() + prefab);
    if (!source) {
        Log::Error("The share screen \"{}{}\" has no template", UIConstants::SHARE_SCREENS_PATH(), prefab);
        return nullptr;
    }
    const Ptr<SceneObject> made = source->Instantiate(Vec3::zero, Quat::identity);
    made->setName(source->name());
    const Ptr<IShareScreen> screen = made->GetComponent<IShareScreen>();
    if (!screen) {
        Log::Error("The template \"{}{}\" carries no share screen", UIConstants::SHARE_SCREENS_PATH(), prefab);
        // Without its component the copy is of no use, and it would otherwise stay in the scene.
        made->Destroy();
        return nullptr;
    }
    // Stored under the template's object name but looked up by prefab, so a screen is found again
    // only if the two are equal.
    m_pool[made->name()] = screen;
    return screen;
}

void ShareScreensManager::Clear() {
    if (isInstanceCreated()) instance()->ClearAll();
}

void ShareScreensManager::ClearAll() {
    // The pool is emptied before the screens are destroyed, so a RemoveScreen call made meanwhile
    // can't alter the map being walked.
    const auto cached = std::exchange(m_pool, {});
    for (const auto& [name, screen] : cached) {
        if (screen) screen->object().Destroy();
    }
    m_captureTex.reset();
    m_renderTex.reset();
}

void ShareScreensManager::OnDestroy() {
    ClearAll();
}

// Only forgets the screen; destroying it is left to others.
void ShareScreensManager::RemoveScreen(IShareScreen* screen) {
    if (!isInstanceCreated()) return;
    std::erase_if(instance()->m_pool, [screen](const auto& entry) { return entry.second.get() == screen; });
}

// The reference is to the member itself, which ClearAll resets; a caller that needs the texture
// for longer must copy the shared pointer.
const std::shared_ptr<Texture>& ShareScreensManager::captureTex() {
    const Ptr<ShareScreensManager> self = instance();
    if (!self->m_captureTex) self->m_captureTex = std::make_shared<Texture>(CAPTURE_SIZE, CAPTURE_SIZE);
    return self->m_captureTex;
}

const std::shared_ptr<RenderTexture>& ShareScreensManager::renderTex() {
    const Ptr<ShareScreensManager> self = instance();
    if (!self->m_renderTex) self->m_renderTex = std::make_shared<RenderTexture>(CAPTURE_SIZE, CAPTURE_SIZE);
    return self->m_renderTex;
}

}  // namespace game
