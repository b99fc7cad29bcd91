#pragma once

#include "engine/scene/Component.h"
#include "game/content/settings/KestioShaderCollection.h"

namespace game {

/// A service of the framework that this game does not start: it compiles the shader variants that the framework's
/// settings list, one shader a frame. A shader has a single pass here, so a variant is just its keywords.
class ShadersPreloaderManager : public Component {
    CLASS(ShadersPreloaderManager, Component)

public:
    static constexpr std::string_view KEY_SHADERS_CACHED = "ShaderPreloader.Cached";

    class ShadersPreloaderListenerBase : public Trackable {
    public:
        /// 0..1.
        virtual void onUpdateProgress(float progress) {}
        virtual void onShadersPreloaded() {}
    };

    static Ptr<ShadersPreloaderManager> SharedInstance();

    /// With nothing to compile, the listener hears at once that it is done.
    void Initialise();
    bool CheckIfInitialised() const { return m_initialised; }
    /// False when there is nothing to compile.
    bool BeginProcessShadersPreload();
    /// Whether a listener has ever seen it through.
    static bool GetShadersAreCached();

    Ptr<ShadersPreloaderListenerBase> GetListener() const { return m_listener; }
    void SetListener(ShadersPreloaderListenerBase* listener) { m_listener = listener; }

private:
    Routine WarmUp(std::vector<KestioShaderInfo> shaders);

    Ref<ShadersPreloaderListenerBase> m_listener;
    bool m_initialised = false;
};

}  // namespace game
