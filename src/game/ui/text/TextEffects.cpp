/*
 * Changes how texts look and respond: one component layers copies of a mesh, one bends glyphs, one
 * drives material properties, one switches the render queue and one opens tapped links. They work
 * independently, on the graphics of their own object or below it. The bender starts from reset
 * glyphs and the material driver remembers the values it replaced, so neither builds on its own
 * earlier result. The material driver writes on every frame, while the bender waits for a dirty
 * flag and the queue switch for a change of its setting.
 */
#include "game/ui/text/TextEffects.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/text/Font.h"
#include "engine/text/Text.h"
#include "game/app/GameSettings.h"

namespace game {
namespace {

/// The even ones are the diagonals.
constexpr std::array<Vec2, 8> OFFSETS{{{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}}};
constexpr int OVERLAY_QUEUE = 3500;

}  // namespace

DESCRIBE(TextFX, m_bold, m_boldSize, m_outline, m_outlineQuality, m_outlineSize, m_outlineColor, m_shadow,
         m_shadowAngle, m_shadowSize, m_shadowColor)
DESCRIBE(CurvedText, m_curve, m_curveScale, m_verticalPivot, m_verticalOffset, m_useCustomReferenceSize,
         m_customReferenceSize)
DESCRIBE(TextMaterialAnimator, m_faceColorToggle, m_faceColor, m_faceSoftnessToggle, m_faceSoftness, m_faceDilateToggle,
         m_faceDilate, m_outlineColorToggle, m_outlineColor, m_outlineThicknessToggle, m_outlineThickness,
         m_underlayColorToggle, m_underlayColor, m_underlayOffsetXToggle, m_underlayOffsetX, m_underlayOffsetYToggle,
         m_underlayOffsetY, m_underlayDilateToggle, m_underlayDilate, m_underlaySoftnessToggle, m_underlaySoftness)
DESCRIBE(TextOverlaySetter, m_Overlay)
DESCRIBE(TextLinkOpener)
DESCRIBE(TextToMeshText::FontReplacement, sourceFont, targetFont, sizes)
DESCRIBE(TextToMeshText, m_fontReplacements)

void TextFX::ModifyMesh(UiMesh& mesh) {
    // The copies are appended from back to front: shadow, outline, bold, then the untouched text.
    // Changing that order would let an effect cover the letters.
    const std::vector<Vertex> source = mesh.ToTriangleList();
    std::vector<Vertex> output;
    // Appends the whole source once, shifted. Without a color the vertices keep their own; with
    // one, a vertex at half opacity gets 0.5 to the fourth power, 0.0625, of that color's alpha.
    const auto addCopy = [&](Vec2 shift, std::optional<Color> color) {
        for (Vertex vertex : source) {
            vertex.position += Vec3(shift);
            // What lies behind a fading text fades sooner, or it would show through.
            if (color) vertex.color = color->WithAlpha(color->a * std::pow(Color(vertex.color).a, 4.f));
            output.push_back(vertex);
        }
    };

    const float boldReach = m_bold ? m_boldSize : 0.f;
    // Each layer has to reach past the one in front of it to be seen. With bold 0.5, outline 3 and
    // shadow 5, the copies shift by 0.5, 3.5 and 8.5 units.
    const float outlineReach = boldReach + (m_outline ? m_outlineSize : 0.f);
    if (m_shadow && m_shadowSize != 0.f) {
        const float angle = m_shadowAngle * Math::DegToRad;
        addCopy(Vec2(std::cos(angle), std::sin(angle)) * (outlineReach + m_shadowSize),
                m_shadowColor.WithAlpha(m_shadowColor.a * m_outlineColor.a));
    }
    // Both quality levels share one table: a step of 2 takes the four diagonals, a step of 1 takes
    // all eight directions.
    for (size_t i = 0; m_outline && i < OFFSETS.size(); i += highQuality() ? 1 : 2) {
        addCopy(OFFSETS[i] * outlineReach, m_outlineColor);
    }
    for (size_t i = 0; m_bold && i < OFFSETS.size(); i += 2) addCopy(OFFSETS[i] * boldReach, {});
    addCopy({}, {});
    mesh.SetTriangleList(output);
}

Ptr<Text> CurvedText::text() const {
    return GetComponent<Text>();
}

void CurvedText::OnEnable() {
    // A new layout brings fresh glyph positions, so the bend has to be worked out again;
    // OnAfterFrame does it once, however many changes a frame brought.
    text()->onLayoutChanged().Add({this, &CurvedText::SetDirty});
    SetDirty();
}

void CurvedText::OnDisable() {
    text()->onLayoutChanged().Remove({this, &CurvedText::SetDirty});
    text()->ResetQuads();
}

void CurvedText::OnAfterFrame() {
    if (m_dirty) Apply();
}

void CurvedText::Apply() {
    constexpr float TANGENT_STEP = 0.01f;
    // Drops the previous bend first, or each call would bend glyphs that are already bent.
    text()->ResetQuads();
    const Rect bounds = text()->layout().bounds();
    // A custom size fixes both the span of the curve and its height, so texts of different lengths
    // bend alike. It stays centered on the text.
    const float width = m_useCustomReferenceSize ? m_customReferenceSize : bounds.width;
    const float left = bounds.center().x - width / 2;
    const float amplitude = m_curveScale * 0.1f * width;

    for (GlyphQuad& quad : text()->EditQuads()) {
        const Vec3 low = quad.corners[0];
        const Vec3 high = quad.corners[2];
        const Vec3 pivot((low.x + high.x) / 2, Math::Lerp(low.y, high.y, m_verticalPivot), 0.f);
        // Places the glyph's middle along the curve, 0 at the left end and 1 at the right. With
        // width 200 and scale 1 the amplitude is 20, so a curve value of 1 lifts the glyph by 20
        // and -1 lowers it by 20.
        const float t = Math::InverseLerp(left, left + width, pivot.x);
        const float lift = amplitude * m_curve.Evaluate(t);
        // The slope is taken from a second sample a hundredth of the width further on, and the
        // glyph is turned to follow it. Rotation is about the pivot, so it adds no shift of its
        // own.
        const float rise = amplitude * m_curve.Evaluate(t + TANGENT_STEP) - lift;
        const Quat tilt = Quat::Euler({0.f, 0.f, std::atan2(rise, width * TANGENT_STEP) * Math::RadToDeg});
        for (Vec3& corner : quad.corners)
            corner = tilt * (corner - pivot) + pivot + Vec3::up * (lift + m_verticalOffset);
    }
    m_dirty = false;
}

template <class T>
void TextMaterialAnimator::Drive(Material& material, std::string_view property, bool toggled, T value) {
    if (toggled) {
        // Stores the value only when the property is not yet driven, so later frames cannot
        // replace it with a driven one. The map keeps a view of the name, which therefore must
        // outlive the entry; OnFrame passes literals.
        m_originalValues.try_emplace(property, material.GetVector(property));
        if constexpr (std::is_same_v<T, Color>) {
            material.SetColor(property, value);
        } else {
            material.SetFloat(property, value);
        }
    } else if (const auto original = m_originalValues.extract(property)) {
        material.SetVector(property, original.mapped());
    }
}

void TextMaterialAnimator::OnFrame() {
    Material& material = *GetComponent<Text>()->fontMaterial();
    Drive(material, "_FaceColor", m_faceColorToggle, m_faceColor);
    Drive(material, "_OutlineSoftness", m_faceSoftnessToggle, m_faceSoftness);
    Drive(material, "_FaceDilate", m_faceDilateToggle, m_faceDilate);
    Drive(material, "_OutlineColor", m_outlineColorToggle, m_outlineColor);
    Drive(material, "_OutlineWidth", m_outlineThicknessToggle, m_outlineThickness);
    Drive(material, "_UnderlayColor", m_underlayColorToggle, m_underlayColor);
    Drive(material, "_UnderlayOffsetX", m_underlayOffsetXToggle, m_underlayOffsetX);
    Drive(material, "_UnderlayOffsetY", m_underlayOffsetYToggle, m_underlayOffsetY);
    Drive(material, "_UnderlayDilate", m_underlayDilateToggle, m_underlayDilate);
    Drive(material, "_UnderlaySoftness", m_underlaySoftnessToggle, m_underlaySoftness);
}

void TextOverlaySetter::OnFrame() {
    // The first frame sets the queue either way, so that what the template left there goes.
    if (std::exchange(m_lastOverlay, m_Overlay) == m_Overlay) return;
    // The walk happens only when the setting changes, so a graphic added below later keeps its own
    // queue until the next change.
    for (Graphic* graphic : GetComponentsInChildren<Graphic>()) {
        const auto* text = dynamic_cast<const Text*>(graphic);
        const std::shared_ptr<Material> shared = text ? text->sharedMaterial() : graphic->material();
        if (!shared) continue;
        // On a copy, or every text of that style would move too.
        graphic->setMaterial(shared->Copy());
        graphic->material()->setRenderQueue(m_Overlay ? OVERLAY_QUEUE : -1);
    }
}

bool TextLinkOpener::IsWebAddress(std::string_view address) {
    const std::string lower = Strings::ToLower(address);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

void TextLinkOpener::OnCreate() {
    GetComponent<Text>()->setRaycastTarget(true);
}

void TextLinkOpener::OnPointerClick(PointerEvent& event) {
    constexpr float DELAY_SECONDS = 0.15f;
    // Holds nothing when the click missed every link, and then the click has no effect.
    const std::optional<std::string> link = GetComponent<Text>()->LinkAtScreenPoint(event.position);
    if (link && (link->empty() || IsWebAddress(*link))) GameSettings::OpenUrl(*link, DELAY_SECONDS);
}

}  // namespace game
