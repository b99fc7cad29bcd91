/*
 * Keeps a phone-shaped overlay in step with its settings by applying all of them again in every
 * frame. OnFrame first turns the outline through UpdateOrientation, then switches the parts on or
 * off and sizes the side margins. Parts that aren't assigned are skipped.
 */
#include "game/devtools/debug/PhoneMask.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/RectTransform.h"

namespace game {

DESCRIBE(PhoneMask, m_device, m_orientation, m_marginSize, m_showMask, m_showZones, m_showHomeBar, m_showReferenceZone,
         m_showMargins, m_homeBar, m_mask, m_referenceZoneBackground, m_leftMargin, m_rightMargin, m_statusBarZone,
         m_homeBarZone, m_safeZone, m_margins, m_maskZone, m_referenceZone, UpdateOrientation)

float PhoneMask::RotationOf(Orientation orientation) {
    switch (orientation) {
        case Orientation::LandscapeRight: return 90.f;
        case Orientation::LandscapeLeft: return -90.f;
        case Orientation::PortraitUpsideDown: return 180.f;
        // Portrait, and a value outside the enumeration, leave the parts unturned.
        default: return 0.f;
    }
}

void PhoneMask::UpdateOrientation() {
    const Quat rotation = Quat::Euler(0.f, 0.f, RotationOf(m_orientation));
    // Sets the rotation outright instead of adding to it, so calling this in every frame doesn't
    // make the parts spin.
    if (m_mask) m_mask->setLocalRotation(rotation);
    if (m_referenceZoneBackground) m_referenceZoneBackground->setLocalRotation(rotation);
}

void PhoneMask::OnFrame() {
    UpdateOrientation();
    const auto show = [](const Ref<SceneObject>& part, bool on) {
        if (part) part->SetActive(on);
    };
    show(m_maskZone, m_showMask);
    // The status bar, safe area and home bar zones share one switch; the home bar itself has its
    // own.
    show(m_statusBarZone, m_showZones);
    show(m_safeZone, m_showZones);
    show(m_homeBarZone, m_showZones);
    show(m_margins, m_showMargins);
    show(m_referenceZone, m_showReferenceZone);
    show(m_homeBar, m_showHomeBar);
    for (const Ref<RectTransform>& margin : {m_leftMargin, m_rightMargin}) {
        if (margin) margin->setSizeDelta({m_marginSize, 0.f});
    }
}

}  // namespace game
