#pragma once

#include "game/assets/addressables/AddressablesManager.h"
#include "game/assets/bundles/BundleOperations.h"

namespace game {

/// Swaps every loaded bundle for those of a batch, and then loads a scene in place of all others.
class GVAddressablesAreaLoader : public PellAsyncOperation {
public:
    /// `onUnloaded` is called inside this call, between the old bundles and the new.
    void Setup(const AddressablesBatchHandle& batch, std::string sceneToLoad, const Callback<>& onUnloaded);
    void Update();

    bool isDone() const override { return m_step == EStep::Done; }
    float progress() const override;
    void Cancel() override;

private:
    enum class EStep { None, DealingWithDependencies, LoadingScene, Done };

    EStep m_step = EStep::None;
    std::string m_sceneToLoad;
    UnloadAndLoadAssetBundlesOp m_dependenciesOp;
    Shared<AddressablesOp> m_loadingSceneOp;
};

}  // namespace game
