#pragma once

#include "engine/scene/Component.h"

namespace game {

/// What a loader shows while it waits.
class LoadingSymbol {
public:
    /// A copy of `source` under `parent`. With no source there is nothing to show.
    void Show(bool shown, const SceneObject* source, SceneObject& parent) {
        if (shown && !m_instance && source) m_instance = source->Instantiate(&parent);
        if (!shown && m_instance) std::exchange(m_instance, nullptr)->Destroy();
    }

private:
    Ref<SceneObject> m_instance;
};

}  // namespace game
