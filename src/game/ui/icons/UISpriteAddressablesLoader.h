#pragma once

#include "engine/base/Shared.h"
#include "game/ui/widgets/LoadingSymbol.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class AddressablesOp;

/// Fills an image with a sprite loaded by its asset id.
class UISpriteAddressablesLoader : public Component {
    CLASS(UISpriteAddressablesLoader, Component)

public:
    Ptr<SceneObject> loadingTemplate() const { return m_loadingTemplate; }
    void setLoadingTemplate(SceneObject* source) { m_loadingTemplate = source; }
    /// None unless one is pending.
    const Shared<AddressablesOp>& loadingRequest() const { return m_loadingRequest; }
    bool IsVisible() const;
    void setIsVisible(bool visible);

    /// Cancels a load that is pending. With an empty id it fails at once, and gives none.
    Shared<AddressablesOp> LoadAsync();
    Shared<AddressablesOp> LoadAsync(std::string_view assetId);
    void Load();
    void Load(std::string_view assetId);
    /// Shows a picture made elsewhere in place of a loaded one, cancelling a load that is pending.
    void Show(std::shared_ptr<Sprite> sprite);
    void ShowLoading(bool shown) { m_loadingSymbol.Show(shown, m_loadingTemplate, object()); }
    /// Without such a picture it goes on looking as if it were loading.
    void ShowFailImage();

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override { Cancel(); }
    void Cancel();
    /// None is a failure.
    void ShowSprite(std::shared_ptr<Sprite> sprite);

    std::string m_assetId;
    bool m_loadOnAwake = false;
    Ref<Image> m_image;
    Ref<SceneObject> m_loadingTemplate;
    std::shared_ptr<Sprite> m_assetLoadFailedImage;

    Shared<AddressablesOp> m_loadingRequest;
    LoadingSymbol m_loadingSymbol;
    bool m_shown = false;
};

}  // namespace game
