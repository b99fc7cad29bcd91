#pragma once

namespace game {

/// Starts the content: the rules, then the languages, then the content deltas. From DEFINITIONS_LOADED on, any code may
/// read definitions.
class ContentManager {
public:
    /// With content deltas on, the content becomes ready when the delta manager says so, which may be inside this call.
    /// Tools and tests that want no server pass false, and are ready at once.
    static void InitContent(bool configureServerManager = true);
    static bool ready() { return m_ready; }
    /// Forgets the downloaded deltas, when the game restarts. The content stays ready.
    static void Reset();
    /// Sets up again everything that was built from the rules, after the customiser has changed them.
    static void OnRulesUpdated();

    static bool UseDeltaContent();
    static bool UseCachedAssetsLUTFromServer();
    static std::string_view GetAssetsLUTPlatform() { return "Android"; }

private:
    class ContentDeltaDelegate;

    static void InitDefinitions();
    static void InitLanguages();
    static void InitContentDeltaManager();
    static void OnContentReady();

    static inline bool m_ready = false;
};

}  // namespace game
