#pragma once

#include "game/assets/bundles/AssetBundlesManager.h"

namespace game {

/// Starts something for each bundle of a list, and ends when all have got there or one has failed.
class AssetBundleListOp : public AssetBundlesOp {
public:
    explicit AssetBundleListOp(IdList ids) : m_assetBundleIds(std::move(ids)) {}

private:
    virtual void Request(const std::string& id) const = 0;
    /// None while it is under way.
    virtual EResult ResultOf(const std::string& id) const = 0;

    void ExtendedPerform() override;
    void ExtendedUpdate() override;
    float ExtendedProgress() const override;

    IdList m_assetBundleIds;
};

class DownloadAssetBundleListOp : public AssetBundleListOp {
public:
    using AssetBundleListOp::AssetBundleListOp;

private:
    void Request(const std::string& id) const override;
    EResult ResultOf(const std::string& id) const override;
};

class LoadAssetBundleListOp : public AssetBundleListOp {
public:
    using AssetBundleListOp::AssetBundleListOp;

private:
    void Request(const std::string& id) const override;
    EResult ResultOf(const std::string& id) const override;
};

/// One operation of the engine on a bundle that is loaded.
class LoadedAssetBundleOp : public AssetBundlesOp {
public:
    LoadedAssetBundleOp(std::string_view bundleId, std::string_view name) : m_name(name), m_bundleId(bundleId) {}

    void setAllowSceneActivation(bool allow) override;

protected:
    /// Gives none when it has failed at once.
    virtual std::shared_ptr<Operation> Start(const Bundle& bundle) = 0;

    std::string m_name;

private:
    void ExtendedPerform() override;
    void ExtendedUpdate() override;
    float ExtendedProgress() const override { return m_operation ? m_operation->progress() : 0.f; }

    std::string m_bundleId;
    std::shared_ptr<Operation> m_operation;
};

class LoadAssetFromAssetBundleOp : public LoadedAssetBundleOp {
public:
    using LoadedAssetBundleOp::LoadedAssetBundleOp;

private:
    std::shared_ptr<Operation> Start(const Bundle& bundle) override { return bundle.LoadAssetAsync(m_name); }
};

class LoadSceneFromAssetBundleOp : public LoadedAssetBundleOp {
public:
    /// With no mode, it unloads the scene.
    LoadSceneFromAssetBundleOp(std::string_view bundleId, std::string_view sceneName, std::optional<Scenes::Mode> mode)
        : LoadedAssetBundleOp(bundleId, sceneName), m_loadSceneMode(mode) {}

private:
    std::shared_ptr<Operation> Start(const Bundle& bundle) override;

    std::optional<Scenes::Mode> m_loadSceneMode;
};

/// Downloads a bundle and those it depends on, loads them, and then performs the load of an asset or a scene.
class LoadResourceFromAssetBundlesFullOp : public AssetBundlesOp {
public:
    LoadResourceFromAssetBundlesFullOp(std::string_view bundleId, AssetBundlesOpRequest resourceLoad)
        : m_assetBundleId(bundleId), m_resourceLoad(std::move(resourceLoad)) {}

    void setAllowSceneActivation(bool allow) override;

private:
    enum class EStep { DownloadingAssetBundleAndDependencies, LoadingAssetBundleAndDependencies, LoadingResource };

    void ExtendedPerform() override;
    void ExtendedUpdate() override;
    float ExtendedProgress() const override;

    std::string m_assetBundleId;
    AssetBundlesOpRequest m_resourceLoad;
    EStep m_step = EStep::DownloadingAssetBundleAndDependencies;
    AssetBundlesOpRequest m_request;  // of the present step
};

/// Unloads some bundles at once, then loads those of another list that are on the device. It never fails. Its owner
/// updates it.
class UnloadAndLoadAssetBundlesOp : public PellAsyncOperation {
public:
    /// Starts over. `toLoad` must hold its dependencies too.
    void Setup(const IdList& toUnload, IdList toLoad, const IdList& mandatory, const Callback<>& onUnloadDone = {});
    /// The same between two groups, leaving alone what they share.
    void SetupWithGroups(std::string_view groupToUnload, std::string_view groupToLoad, bool mandatory,
                         const Callback<>& onUnloadDone = {});
    void Update();

    bool isDone() const override { return m_done; }
    float progress() const override { return m_done ? 1.f : m_request ? m_request->progress() : 0.f; }
    void Cancel() override;

private:
    AssetBundlesOpRequest m_request;
    IdList m_loading;
    bool m_done = false;
};

}  // namespace game
