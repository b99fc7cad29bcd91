#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/assets/addressables/AddressablesOp.h"

namespace game {

/// Loads a template by its id and keeps one copy of it under a container.
class GVAddressablesLoader : public Component {
    CLASS(GVAddressablesLoader, Component)

public:
    /// The file's name, after up to `folderLevel` of its folders. The outermost folder is never one of them.
    static std::string GetAssetIdFromPath(std::string_view path, int folderLevel);

    Shared<AddressablesOp> LoadAsync();
    Shared<AddressablesOp> LoadAsync(std::string assetId);
    /// At once. Gives the copy, or none.
    Ptr<SceneObject> Load();
    void Unload();
    /// Does nothing for none.
    void InstantiateTemplate(const SceneObject* source);

    bool resetScale() const { return m_resetScale; }
    void setResetScale(bool reset) { m_resetScale = reset; }
    bool keepLayers() const { return m_keepLayers; }
    void setKeepLayers(bool keep) { m_keepLayers = keep; }
    Ptr<SceneObject> container() const { return m_container; }
    void setContainer(SceneObject* container) { m_container = container; }
    /// None unless one is pending.
    const Shared<AddressablesOp>& loadingRequest() const { return m_loadingRequest; }
    Ptr<SceneObject> loadedInstance() const { return m_loadedInstance; }

    /// After each template that has come, even if there is no container for it.
    Event<GVAddressablesLoader&> OnLoadingComplete;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    virtual void ProcessNewInstance() {}

    std::string m_assetId;
    bool m_loadOnAwake = false;
    bool m_resetScale = false;
    bool m_keepLayers = false;
    Ref<SceneObject> m_container;
    Ref<SceneObject> m_loadedInstance;

private:
    void Place(const SceneObject& source);

    Shared<AddressablesOp> m_loadingRequest;
};

}  // namespace game
