#pragma once

#include "engine/base/Curve.h"
#include "engine/reflect/Asset.h"
#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine {
class Font;
class Text;
}  // namespace engine

namespace game {

/// Bold, outline and shadow, made of shifted copies of a graphic's triangles. Sizes are in canvas units.
class TextFX : public MeshModifier {
    CLASS(TextFX, MeshModifier)

public:
    enum class Quality { X4, X8 };

    bool highQuality() const { return m_outlineQuality == Quality::X8; }
    void ModifyMesh(UiMesh& mesh) override;

private:
    bool m_bold = false;
    float m_boldSize = 0.5f;
    bool m_outline = false;
    Quality m_outlineQuality = Quality::X4;
    float m_outlineSize = 3.f;
    Color m_outlineColor = Color::black;
    bool m_shadow = false;
    float m_shadowAngle = 315.f;
    float m_shadowSize = 5.f;
    Color m_shadowColor = Color::black;
};

/// Bends the text on its object along a curve.
class CurvedText : public Component {
    CLASS(CurvedText, Component)

public:
    Ptr<Text> text() const;
    void Apply();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;
    void OnValuesAnimated() override { SetDirty(); }
    void SetDirty() { m_dirty = true; }

    Curve m_curve{{{0.f, -1.f}, {0.5f, 1.f}, {1.f, -1.f}}};
    float m_curveScale = 1.f;  // 1 on the curve is a tenth of the width, times this
    float m_verticalPivot = 0.5f;
    float m_verticalOffset = 0.f;
    bool m_useCustomReferenceSize = false;
    float m_customReferenceSize = 200.f;

    bool m_dirty = true;
};

/// Lets a clip drive the material of the text on its object. A value counts while its toggle is on.
class TextMaterialAnimator : public Component {
    CLASS(TextMaterialAnimator, Component)

private:
    void OnFrame() override;
    template <class T>
    void Drive(Material& material, std::string_view property, bool toggled, T value);

    bool m_faceColorToggle = false;
    Color m_faceColor = Color::white;
    bool m_faceSoftnessToggle = false;
    float m_faceSoftness = 0.f;
    bool m_faceDilateToggle = false;
    float m_faceDilate = 0.f;
    bool m_outlineColorToggle = false;
    Color m_outlineColor = Color::black;
    bool m_outlineThicknessToggle = false;
    float m_outlineThickness = 0.f;
    bool m_underlayColorToggle = false;
    Color m_underlayColor{0.f, 0.f, 0.f, 0.5f};
    bool m_underlayOffsetXToggle = false;
    float m_underlayOffsetX = 0.f;
    bool m_underlayOffsetYToggle = false;
    float m_underlayOffsetY = 0.f;
    bool m_underlayDilateToggle = false;
    float m_underlayDilate = 0.f;
    bool m_underlaySoftnessToggle = false;
    float m_underlaySoftness = 0.f;

    std::map<std::string_view, Vec4> m_originalValues;  // of the properties being driven
};

/// Moves the graphics on and below its object to a late render queue.
class TextOverlaySetter : public Component {
    CLASS(TextOverlaySetter, Component)

private:
    void OnFrame() override;

    bool m_Overlay = false;

    std::optional<bool> m_lastOverlay;  // none before the first frame
};

/// Opens the web link under a tap on its text.
class TextLinkOpener : public Component, public IPointerClickHandler {
    CLASS(TextLinkOpener, Component)

public:
    /// Texts come from servers too, so a link to anything but a web page is left alone.
    static bool IsWebAddress(std::string_view address);

    void OnPointerClick(PointerEvent& event) override;

private:
    void OnCreate() override;
};

/// For authoring tools: which font takes the place of which when texts are converted.
class TextToMeshText : public Asset {
    CLASS(TextToMeshText, Asset)

public:
    struct FontReplacement {
        RECORD(FontReplacement)

        std::shared_ptr<Font> sourceFont;
        std::shared_ptr<Font> targetFont;
        std::vector<int> sizes;
    };

private:
    std::vector<FontReplacement> m_fontReplacements;
};

}  // namespace game
