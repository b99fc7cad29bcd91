#pragma once

#include "engine/ui/RectTransform.h"

namespace game {

/// Scales and centres the renderers below it to a rectangle of the interface.
class UI3DScaler : public Component {
    CLASS(UI3DScaler, Component)

public:
    enum class FitType { FIT, ENVELOPE };

    FitType fitType() const { return m_fitType; }
    void setFitType(FitType type) { m_fitType = type; }
    void SetConstantUpdateBounds(bool constant) { m_constantUpdateBounds = constant; }

    /// Says which of the model and the rectangle are measured again.
    void Refresh(bool updateBounds = true, bool updateRect = true);

private:
    void OnEnable() override { Refresh(); }
    void OnAfterFrame() override;
    void MeasureModel();

    Ref<RectTransform> m_rect;
    FitType m_fitType = FitType::FIT;
    bool m_constantUpdateRect = true;
    bool m_constantUpdateBounds = false;

    // Both in the parent's space, so that they hold while a popup springs or the window is resized.
    Bounds m_modelBounds;  // unturned, and at scale 1
    Rect m_area;
};

}  // namespace game
