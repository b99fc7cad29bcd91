#pragma once

#include "game/app/SceneController.h"
#include "game/app/startup/CountryCheck.h"
#include "game/app/startup/SceneWarmUp.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class AssetsDownloadFlow;

/// Starts the game, at launch and after each restart of the flow: content, consent, managers, the save and any missing
/// downloads, and then on to the menu. It must be standalone.
class LoadingSceneController : public SceneController {
    CLASS(LoadingSceneController, SceneController)

public:
    static constexpr std::string_view NAME = "SC_Loading";

    /// In the order in which they come.
    enum class State {
        NONE,
        WAITING_FOR_RULES,
        LOADING_RULES,
        WAITING_COUNTRY_CODE,
        WAITING_TERMS,
        CREATING_SINGLETONS,
        WAITING_ADDRESSABLES,
        WAITING_SAVE_FACADE,
        DOWNLOADING_MISSING_BUNDLES,
        DONE,
    };

    State state() const { return m_state; }

    static void OnDynamicLinksDataReceived(const std::map<std::string, std::string>& parameters);
    /// The parameters of a link such as "gorvland://invite?invitedby=7"; none without a query, and none left empty.
    static std::map<std::string, std::string> LinkParameters(std::string_view link);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void SetState(State newState);
    void HoldShaderWarmUp() const;

    void UpdateUserIdTxt();
    void StartLoadFlow();
    void OnProfileLoaded();
    void UpdateLoadingBar();
    void StartMissingDownloads();

    // These two are filled but hidden.
    Ref<Text> m_userIdTxt;
    Ref<Text> m_versionTxt;
    Ref<AssetsDownloadFlow> m_downloadFlow;
    // Either may be none.
    Ref<Text> m_loadingTxt;
    Ref<Slider> m_loadingBar;

    State m_state = State::NONE;
    float m_timer = 0.f;  // game time in this state
    bool m_loadingDone = false;
    CountryCheck m_countryCheck;
    SceneWarmUp m_menuWarmUp;  // while the bar fills
};

}  // namespace game
