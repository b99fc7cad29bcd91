/*
 * Loads a sprite by asset id, at once or over several frames, and shows a loading symbol until
 * there is something to show. An asynchronous load is polled each frame, and its result goes
 * through the same step as a direct load, a failure or a sprite handed in. That step falls back to
 * the failure picture when it gets no sprite.
 */
#include "game/ui/icons/UISpriteAddressablesLoader.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "game/assets/GVAddressablesManager.h"

namespace game {

DESCRIBE(UISpriteAddressablesLoader, m_assetId, m_loadOnAwake, m_image, m_loadingTemplate, m_assetLoadFailedImage)

// Its owner may have loaded a sprite before it was first active.
void UISpriteAddressablesLoader::OnCreate() {
    // The symbol is left off then, so that it does not cover that sprite.
    ShowLoading(!m_shown);
    if (m_loadOnAwake) LoadAsync();
}

bool UISpriteAddressablesLoader::IsVisible() const {
    return m_image && m_image->enabled();
}

void UISpriteAddressablesLoader::setIsVisible(bool visible) {
    if (m_image) m_image->setEnabled(visible);
}

Shared<AddressablesOp> UISpriteAddressablesLoader::LoadAsync(std::string_view assetId) {
    m_assetId = assetId;
    return LoadAsync();
}

Shared<AddressablesOp> UISpriteAddressablesLoader::LoadAsync() {
    // Must come first: it also empties the request, so an empty id returns none and not the
    // previous load.
    Cancel();
    m_shown = false;
    m_image->setEnabled(false);
    // The old sprite is taken away, so making the image visible during the load cannot bring it
    // back.
    m_image->setSprite(nullptr);
    ShowLoading(!m_assetId.empty());
    if (m_assetId.empty()) {
        ShowFailImage();
    } else {
        m_loadingRequest = GVAddressablesManager::Instance()->LoadAssetAsync(m_assetId);
    }
    return m_loadingRequest;
}

void UISpriteAddressablesLoader::Load(std::string_view assetId) {
    m_assetId = assetId;
    Load();
}

void UISpriteAddressablesLoader::Load() {
    m_loadingRequest = nullptr;
    m_image->setEnabled(false);
    ShowSprite(GVAddressablesManager::Instance()->LoadAsset<Sprite>(m_assetId));
}

void UISpriteAddressablesLoader::OnFrame() {
    // The request is taken out before its result is used, so each one is handled once, even if it
    // failed and there is no failure picture.
    if (m_loadingRequest && m_loadingRequest->isDone())
        ShowSprite(std::exchange(m_loadingRequest, {})->GetAsset<Sprite>());
}

void UISpriteAddressablesLoader::ShowFailImage() {
    ShowSprite(nullptr);
}

void UISpriteAddressablesLoader::Show(std::shared_ptr<Sprite> sprite) {
    Cancel();
    // The id no longer describes what is shown.
    m_assetId.clear();
    ShowSprite(std::move(sprite));
}

void UISpriteAddressablesLoader::ShowSprite(std::shared_ptr<Sprite> sprite) {
    if (!sprite) sprite = m_assetLoadFailedImage;
    // With no failure picture either, the image stays as it is and the symbol is not switched off.
    if (!sprite) return;
    // A request still pending is dropped here, so its result cannot later replace this sprite.
    m_loadingRequest = nullptr;
    m_shown = true;
    m_image->setSprite(std::move(sprite));
    m_image->setEnabled(true);
    ShowLoading(false);
}

void UISpriteAddressablesLoader::Cancel() {
    if (m_loadingRequest) std::exchange(m_loadingRequest, {})->Cancel();
}

}  // namespace game
