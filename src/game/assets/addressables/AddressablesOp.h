#pragma once

#include "engine/base/Shared.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/Class.h"
#include "game/assets/bundles/AssetBundlesOp.h"

namespace engine {
class SceneObject;
}

namespace game {

struct AddressablesError {
    enum class EType { Error_Manager_Not_initialized, Error_Invalid_Scene, Error_Asset_Bundles };

    std::string ToString() const;

    EType type;
    AssetBundlesOp::EResult assetBundlesError = AssetBundlesOp::EResult::None;
};

/// A request made by addressable id. Poll it, or give it a callback. Held as `Shared<AddressablesOp>`.
class AddressablesOp : public PellAsyncOperation {
public:
    using OnDoneCallback = Callback<AddressablesOp&>;

    float progress() const override { return ShownProgress(ExtendedProgress()); }
    /// None while it runs, and after a success.
    virtual std::optional<AddressablesError> error() const { return std::nullopt; }
    /// Calls back at once if it is done already.
    void setOnDone(OnDoneCallback onDone);
    /// For whoever sees it end. The callback is called once.
    void NotifyDone() { std::exchange(m_onDone, {})(*this); }

    /// What a load of an asset has brought. None if it failed, or if that is no `T`.
    template <class T = Asset>
    std::shared_ptr<T> GetAsset() const {
        return std::static_pointer_cast<T>(FindAsset(T::StaticClass()));
    }
    /// The same for a template: its root, to instantiate.
    Ptr<SceneObject> GetTemplate() const;

protected:
    virtual float ExtendedProgress() const = 0;
    virtual std::shared_ptr<Asset> FindAsset(const Class& type) const { return nullptr; }

private:
    OnDoneCallback m_onDone;
};

/// Done from the start.
class AddressablesResultOp : public AddressablesOp {
public:
    explicit AddressablesResultOp(std::optional<AddressablesError> error = {}) : m_error(error) {}

    bool isDone() const override { return true; }
    std::optional<AddressablesError> error() const override { return m_error; }

private:
    float ExtendedProgress() const override { return 1.f; }

    std::optional<AddressablesError> m_error;
};

/// Loads a built-in resource when it is asked for it.
class AddressablesLoadFromResourcesOp : public AddressablesResultOp {
public:
    explicit AddressablesLoadFromResourcesOp(std::string path) : m_path(std::move(path)) {}

private:
    std::shared_ptr<Asset> FindAsset(const Class& type) const override;

    std::string m_path;
};

/// Follows another operation. With none, it is done.
class AddressablesAsyncOp : public AddressablesOp {
public:
    explicit AddressablesAsyncOp(std::shared_ptr<PellAsyncOperation> operation) : m_operation(std::move(operation)) {}
    explicit AddressablesAsyncOp(std::shared_ptr<Operation> operation);

    void setAllowSceneActivation(bool allow) override;
    bool isDone() const override { return !m_operation || m_operation->isDone(); }
    void Cancel() override;

private:
    float ExtendedProgress() const override { return m_operation ? m_operation->progress() : 1.f; }

    std::shared_ptr<PellAsyncOperation> m_operation;
};

class AddressablesFromAssetBundlesOp : public AddressablesAsyncOp {
public:
    /// Only the load of an asset has the two names.
    explicit AddressablesFromAssetBundlesOp(AssetBundlesOpRequest request, std::string bundleId = {},
                                            std::string assetName = {});

    std::optional<AddressablesError> error() const override;

private:
    std::shared_ptr<Asset> FindAsset(const Class& type) const override;

    AssetBundlesOpRequest m_request;
    std::string m_bundleId;
    std::string m_assetName;
};

}  // namespace game
