/*
 * Warms up the listed shaders ahead of their use, loading one after another in a routine, and
 * tells a listener how far it has got. With nothing to warm up, `Initialise` reports the end at
 * once, so the listener has to be set before it.
 */
#include "game/app/display/ShadersPreloaderManager.h"

#include "engine/base/Preferences.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/view/ShaderWarmUp.h"
#include "engine/resources/Resources.h"
#include "game/content/settings/KestioSettings.h"
#include "game/core/framework/GameContext.h"
#include "game/core/framework/KestioUtils.h"

namespace game {

DESCRIBE(ShadersPreloaderManager)

Ptr<ShadersPreloaderManager> ShadersPreloaderManager::SharedInstance() {
    return GameContext::MainComponent<ShadersPreloaderManager>();
}

void ShadersPreloaderManager::Initialise() {
    if (!BeginProcessShadersPreload() && m_listener) m_listener->onShadersPreloaded();
    m_initialised = true;
}

bool ShadersPreloaderManager::BeginProcessShadersPreload() {
    const std::shared_ptr<KestioSettings> settings = KestioSettings::Load();
    if (!settings || settings->m_kGameShaders.m_kGameShadersInfo.empty()) return false;
    // A second call drops a warm-up that is still running and starts from the first shader, so two
    // never report progress side by side.
    StopAllRoutines();
    // The routine takes the list by value, since it goes on after `settings` has left scope here.
    StartRoutine(WarmUp(settings->m_kGameShaders.m_kGameShadersInfo));
    return true;
}

bool ShadersPreloaderManager::GetShadersAreCached() {
    // Tells of a finished preload, also one from an earlier launch. The warm-up does not ask this
    // and runs again regardless.
    return Preferences::Has(KEY_SHADERS_CACHED);
}

Routine ShadersPreloaderManager::WarmUp(std::vector<KestioShaderInfo> shaders) {
    // The warm-up does not hold the materials that it is given.
    std::vector<std::shared_ptr<Material>> variants;
    for (size_t index = 0; index < shaders.size(); ++index) {
        const std::shared_ptr<AssetLoad> load = KestioUtils::LoadPrioAsync(
            shaders[index].m_strShaderPath, KestioUtils::ELoadPrioAsyncType::E_PRIO_ASYNC_SHADER);
        co_await load;
        const std::shared_ptr<Shader> shader = load->asset<Shader>();
        // A shader that did not load also skips its report. Of four with the second missing,
        // progress goes 0.25, 0.75, 1. With the last one missing it ends below 1, so take
        // `onShadersPreloaded` as the end.
        if (!shader) continue;
        for (const KestioShaderToCompile& combination : shaders[index].m_kShaderCombinationsToCompile) {
            // Keywords are set on a material, so each combination needs one of its own.
            Material& variant = *variants.emplace_back(std::make_shared<Material>(shader));
            for (const std::string& keyword : combination.m_kKeywords) variant.EnableKeyword(keyword);
            ShaderWarmUp::Add(variant);
        }
        if (m_listener)
            m_listener->onUpdateProgress(static_cast<float>(index + 1) / static_cast<float>(shaders.size()));
    }
    // `variants` lives in the routine, which keeps the materials alive over this frame.
    co_await NextFrame();
    if (!m_listener) co_return;
    Preferences::SetInt(KEY_SHADERS_CACHED, 1);
    Preferences::Flush();
    m_listener->onShadersPreloaded();
}

}  // namespace game
