#pragma once

#include "game/core/singletons/SingletonComponent.h"

namespace engine {
class RenderTexture;
class Texture;
}  // namespace engine

namespace game {

class IShareScreen;

/// Makes each share screen from its template on first use and keeps it, one per template, for later pictures; owns the
/// picture that every capture fills and the target it is drawn into.
class ShareScreensManager : public SingletonComponent<ShareScreensManager> {
    CLASS(ShareScreensManager, SingletonComponent<ShareScreensManager>)

public:
    static constexpr int CAPTURE_SIZE = 512;  // pixels a side

    /// The share screen of a SHARE_LOCATIONS sku, made on first use and activated; none when its template is missing.
    static Ptr<IShareScreen> GetShareScreen(std::string_view shareLocationSku);
    /// Drops every share screen and both textures. Every scene switch calls it.
    static void Clear();
    static void RemoveScreen(IShareScreen* screen);

    /// Made on first use.
    static const std::shared_ptr<Texture>& captureTex();
    static const std::shared_ptr<RenderTexture>& renderTex();

private:
    void OnDestroy() override;
    void ClearAll();
    Ptr<IShareScreen> InstantiateShareScreen(const std::string& prefab);

    std::map<std::string, Ref<IShareScreen>, std::less<>> m_pool;
    std::shared_ptr<Texture> m_captureTex;
    std::shared_ptr<RenderTexture> m_renderTex;
};

}  // namespace game
