/*
 * Fits UI objects to the screen or to a size in the world by changing their offsets, padding,
 * anchors or scale. Safe-area actions add to the geometry of the moment, so every further Apply
 * adds the margins once more. The other components compute absolute values and can be applied
 * repeatedly.
 */
#include "game/ui/layout/Scalers.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Fitters.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "game/core/events/AppEvents.h"
#include "game/core/events/Messenger.h"
#include "game/ui/UIConstants.h"

namespace game {

DESCRIBE(UISafeAreaSetter::Action, mode, scale)
DESCRIBE(UISafeAreaSetter, m_actions)
DESCRIBE(AspectRatioScaler::AspectRatioData, ar, scale)
DESCRIBE(AspectRatioScaler, m_aspectRatios)
DESCRIBE(UIAspectRatioInitializer, m_target, m_referenceImage, m_minAspectRatio)
DESCRIBE(WorldCanvasScaler, m_worldSize, m_referenceSize)

std::string UISafeAreaSetter::Action::ToString() const {
    return fmt::format("{} | {}", EnumName(mode), scale.ToString());
}

void UISafeAreaSetter::Apply() {
    // Actions run in order, each on the result of the one before. The scale works per edge, so a
    // factor of 0 leaves that edge alone.
    for (const Action& action : m_actions) Perform(action.mode, UIConstants::safeArea() * action.scale);
}

void UISafeAreaSetter::Perform(Mode mode, const UISafeArea& margins) {
    RectTransform& rect = rectTransform();
    const Vec2 low(margins.left, margins.bottom);
    const Vec2 high(margins.right, margins.top);
    switch (mode) {
        case Mode::SIZE_DECREASE: return rect.SetOffsets(rect.offsetMin() + low, rect.offsetMax() - high);
        case Mode::SIZE_INCREASE: return rect.SetOffsets(rect.offsetMin() - low, rect.offsetMax() + high);
        // Opposite margins partly cancel: 40 on the left and 10 on the right move it 30 to the
        // right.
        case Mode::POSITION: return rect.setAnchoredPosition(rect.anchoredPosition() + low - high);
        case Mode::LAYOUT_PADDING: break;
    }
    if (const Ptr<LinearLayout> layout = GetComponent<LinearLayout>()) {
        const Margins& old = layout->padding();
        // The order here is left, bottom, right, top, unlike that of UISafeArea. Fractions of the
        // margins are dropped before they are added.
        layout->setPadding({old.left + std::trunc(low.x), old.bottom + std::trunc(low.y),
                            old.right + std::trunc(high.x), old.top + std::trunc(high.y)});
    }
}

void AspectRatioScaler::OnCreate() {
    Apply();
    // The size in the event is ignored, as Apply reads the ratio from UIConstants.
    Messenger::AddListener<MessengerEvents::DEVICE_RESOLUTION_CHANGED>({this, [this](Vec2) { Apply(); }});
}

void AspectRatioScaler::Apply() {
    float scale = m_aspectRatios.empty() ? 1.f : m_aspectRatios.front().scale;
    for (const AspectRatioData& row : m_aspectRatios) {
        // The last row that is not above the screen's ratio wins, which is why the rows must rise.
        // With rows 1.3 and 1.8, a screen of 1.6 takes the first; one of 1.2 matches none and also
        // falls back to the first.
        if (row.ar <= UIConstants::ASPECT_RATIO()) scale = row.scale;
    }
    transform().setLocalScale(Vec3::one * scale);
}

void UIAspectRatioInitializer::OnCreate() {
    if (m_referenceImage)
        m_referenceImage->setSprite(Resources::Load<Sprite>("CN/Loading/loading_image_currentVersion"));
}

void UIAspectRatioInitializer::Apply() {
    if (!m_referenceImage || !m_referenceImage->sprite()) return;
    const Vec2 picture = m_referenceImage->sprite()->size();
    const bool wideEnough = UIConstants::ASPECT_RATIO() >= m_minAspectRatio;
    // On a narrow screen the fitter is switched off, so that it does not override the size set by
    // hand below.
    m_target->setEnabled(wideEnough);
    if (wideEnough) return m_target->setAspectRatio(picture.x / picture.y);

    // For a canvas 1000 wide and a minimum ratio of 1.25 the height is 800; a picture of 1600 x
    // 1000 then becomes 1280 x 800.
    const float height = Canvas::Of(object())->rectTransform().size().x / m_minAspectRatio;
    // With both anchors at one point, the size delta is the full size.
    m_target->rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    m_target->rectTransform().setSizeDelta(picture * (height / picture.y));
}

void WorldCanvasScaler::Apply() {
    const int longSide = m_worldSize.x > m_worldSize.y ? 0 : 1;
    // The longer world side sets the scale, and the other follows from it: 40 x 20 against a
    // reference of 2048 x 1536 gives a panel of 2048 x 1024 units.
    const float scale = m_worldSize[longSide] / m_referenceSize[longSide];
    rectTransform().setSizeDelta(m_worldSize / scale);
    transform().setLocalScale({scale, scale, 1.f});
}

}  // namespace game
