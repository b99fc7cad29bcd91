#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Fades everything on and below its object, or keeps it from being used or hit.
class CanvasGroup : public Component {
    CLASS(CanvasGroup, Component)

public:
    float alpha() const { return m_alpha; }
    void setAlpha(float alpha) {
        m_alpha = std::clamp(alpha, 0.f, 1.f);
        transform().NoteChange();
    }
    /// While false, controls look and act disabled.
    bool interactable() const { return m_interactable; }
    void setInteractable(bool interactable) {
        m_interactable = interactable;
        transform().NoteChange();
    }
    /// While false, pointers pass through.
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void setBlocksRaycasts(bool blocks) {
        m_blocksRaycasts = blocks;
        transform().NoteChange();
    }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void setIgnoreParentGroups(bool ignore) {
        m_ignoreParentGroups = ignore;
        transform().NoteChange();
    }

    /// What the enabled groups on and above an object add up to.
    struct Effect {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;

        bool operator==(const Effect&) const = default;
    };
    static Effect EffectOn(const SceneObject& object);
    /// This group's effect, given that of the groups above it.
    Effect Within(const Effect& above) const;

private:
    // Whatever draws it learns of a change only through these and the setters.
    void OnValuesAnimated() override { transform().NoteChange(); }
    void OnAfterLoad() override { transform().NoteChange(); }

    float m_alpha = 1.f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
