/*
 * Moves the game to another area in two steps: a swap of bundles, then the load of one scene.
 * Setup arms the first step, and each Update moves at most one step on, so nothing happens after
 * Setup unless Update keeps being called, as GVAddressablesManager::Update does. Cancel brings it
 * back to None from any step.
 */
#include "game/assets/GVAddressablesAreaLoader.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "game/assets/GVAddressablesManager.h"

namespace game {

void GVAddressablesAreaLoader::Setup(const AddressablesBatchHandle& batch, std::string sceneToLoad,
                                     const Callback<>& onUnloaded) {
    Cancel();
    m_dependenciesOp.Setup(AssetBundlesManager::Instance()->GetLoadedAssetBundleIds(), batch.dependencyIds(),
                           batch.mandatoryDependencyIds(), onUnloaded);
    m_sceneToLoad = std::move(sceneToLoad);
    m_step = EStep::DealingWithDependencies;
}

void GVAddressablesAreaLoader::Update() {
    if (m_step == EStep::DealingWithDependencies) {
        m_dependenciesOp.Update();
        if (!m_dependenciesOp.isDone()) return;
        // Asked for only once the swap is done. No variant or mode is given, so the scene comes in
        // its default variant and replaces the others.
        m_loadingSceneOp = GVAddressablesManager::Instance()->LoadSceneAsync(m_sceneToLoad);
        m_step = EStep::LoadingScene;
    } else if (m_step == EStep::LoadingScene && m_loadingSceneOp->isDone()) {
        const auto error = m_loadingSceneOp->error();
        // Only bundle errors are logged. The step becomes Done whatever the error, so isDone does
        // not tell that the scene is there.
        if (error && error->type == AddressablesError::EType::Error_Asset_Bundles)
            Log::Error("The scene {} did not load. {}", m_sceneToLoad, error->ToString());
        m_step = EStep::Done;
    }
}

float GVAddressablesAreaLoader::progress() const {
    constexpr float PERCENT_PROGRESS_FOR_DEPENDENCIES = 0.2f;
    switch (m_step) {
        case EStep::DealingWithDependencies: return PERCENT_PROGRESS_FOR_DEPENDENCIES * m_dependenciesOp.progress();
        case EStep::LoadingScene:
            // A half-loaded scene gives 0.2 + 0.5 * 0.8 = 0.6.
            return Math::Lerp(PERCENT_PROGRESS_FOR_DEPENDENCIES, 1.f, m_loadingSceneOp->progress());
        default: return isDone() ? 1.f : 0.f;
    }
}

void GVAddressablesAreaLoader::Cancel() {
    m_dependenciesOp.Cancel();
    if (m_loadingSceneOp) std::exchange(m_loadingSceneOp, {})->Cancel();
    m_step = EStep::None;
}

}  // namespace game
