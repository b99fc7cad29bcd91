#pragma once

#include "engine/reflect/BoundEvent.h"
#include "game/assets/GVAddressablesLoader.h"
#include "game/ui/widgets/LoadingSymbol.h"

namespace engine {
class AssetLoad;
}  // namespace engine

namespace game {

class UI3DScaler;

/// Loads a model into a container of the interface. Only the latest request counts.
class UI3DLoader : public Component {
    CLASS(UI3DLoader, Component)

public:
    const std::string& resourcePath() const { return m_resourcePath; }
    void setResourcePath(std::string_view path) { m_resourcePath = path; }
    Ptr<SceneObject> container() const { return m_container; }
    void setContainer(SceneObject* container) { m_container = container; }
    // Each of these may be none.
    Ptr<UI3DScaler> scaler() const { return m_scaler; }
    void setScaler(UI3DScaler* scaler);
    const std::shared_ptr<AssetLoad>& loadingRequest() const { return m_loadingRequest; }
    Ptr<SceneObject> loadedInstance() const { return m_loadedInstance; }

    /// From the built-in resources.
    std::shared_ptr<AssetLoad> LoadAsync();
    /// At once, taking the path as an asset id. Gives the instance, or none.
    Ptr<SceneObject> Load();
    /// `source` may be none, which ends the load with nothing on show.
    void InstantiateTemplate(const SceneObject* source);
    void Unload();
    void ShowLoading(bool shown) { m_loadingSymbol.Show(shown, m_loadingTemplate, object()); }
    void RefreshScaler();

    /// Also after a load that found nothing.
    BoundEvent<UI3DLoader*> OnLoadingComplete;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override { Unload(); }
    void PrepareForShow(SceneObject& model) const;

    std::string m_resourcePath;
    bool m_loadOnAwake = false;
    Ref<SceneObject> m_container;
    Ref<UI3DScaler> m_scaler;
    Ref<SceneObject> m_loadingTemplate;

    std::shared_ptr<AssetLoad> m_loadingRequest;
    Ref<SceneObject> m_loadedInstance;
    LoadingSymbol m_loadingSymbol;
};

/// Loads a model by its asset id, and has its billboards face the interface's camera.
class UI3DAddressablesLoader : public GVAddressablesLoader {
    CLASS(UI3DAddressablesLoader, GVAddressablesLoader)

protected:
    void ProcessNewInstance() override;
};

}  // namespace game
