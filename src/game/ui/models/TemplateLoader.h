/*
 * Declares a component that owns at most one loaded instance and replaces it on each load.
 */
#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Keeps an instance of a template of the resources as its child.
class TemplateLoader : public Component {
    CLASS(TemplateLoader, Component)

public:
    const std::string& resourcePath() const { return m_resourcePath; }
    // Loads at once, even if the path is the same as before.
    void setResourcePath(std::string_view path) { Load(path); }
    bool resetScale() const { return m_resetScale; }
    // Read by the next Reload; the present instance keeps its scale.
    void setResetScale(bool reset) { m_resetScale = reset; }
    bool keepLayers() const { return m_keepLayers; }
    void setKeepLayers(bool keep) { m_keepLayers = keep; }
    /// May be none.
    Ptr<SceneObject> loadedInstance() const { return m_loadedInstance; }

    void Load(std::string_view path);
    void Load() { Reload(); }
    void Reload();
    void Unload();

private:
    void OnCreate() override;

    std::string m_resourcePath;
    bool m_resetScale = true;
    bool m_keepLayers = false;

    // Set by OnCreate from a matching child, or by Reload.
    Ref<SceneObject> m_loadedInstance;
};

}  // namespace game
