/*
 * Splits the boss's health into overlapping sliders, one per phase, that together read as one bar.
 * Initialize must come first: it sets how far each slider reaches and the health at which each
 * segment ends, and SetHp then fills the sliders against those milestones.
 */
#include "game/bosses/boss/BossLifeBar.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(BossLifeBar::LifeBarSegment, slider, avatar)
DESCRIBE(BossLifeBar, m_nameLabel, m_levelLabel, m_lifeBarSegments, m_animatorController)

Ptr<Image> BossLifeBar::FillOf(const LifeBarSegment& segment) {
    const Ptr<Slider> slider = segment.slider;
    const Ptr<RectTransform> fill = slider ? slider->fill() : nullptr;
    return fill ? fill->GetComponent<Image>() : nullptr;
}

void BossLifeBar::Initialize(int totalHP, std::span<const float> hpRatePerPhase) {
    if (hpRatePerPhase.size() != m_lifeBarSegments.size()) return;
    // Taken once, since SetHp later paints over these sprites; a second Initialize would otherwise
    // record the painted ones.
    if (m_fills.empty()) {
        for (const LifeBarSegment& segment : m_lifeBarSegments) {
            const Ptr<Image> fill = FillOf(segment);
            m_fills.push_back(fill ? fill->sprite() : nullptr);
        }
    }
    m_hpMilestones.assign(m_lifeBarSegments.size(), 0.f);
    float sum = 0.f;
    // Sums from the last phase back, as the last one lies lowest. With 1000 health and shares 0.5,
    // 0.3 and 0.2, the milestones are 1000, 500 and 200.
    for (size_t k = m_lifeBarSegments.size(); k-- > 0;) {
        sum += hpRatePerPhase[k];
        if (const Ptr<Slider> slider = m_lifeBarSegments[k].slider) {
            if (const Ptr<RectTransform> rect = dynamic_cast<RectTransform*>(&slider->transform()))
                rect->setAnchorMax({sum, rect->anchorMax().y});
        }
        m_hpMilestones[k] = sum * static_cast<float>(totalHP);
    }
}

void BossLifeBar::SetHp(float hp) {
    if (hp == m_hp) return;
    if (hp < m_hp && m_animatorController) m_animatorController->SetTrigger("damage_received");
    m_hp = hp;
    const size_t count = std::min(m_lifeBarSegments.size(), m_hpMilestones.size());
    size_t currentSegment = count;
    for (size_t k = 0; k < count; ++k) {
        float value = 0.f;
        bool current = false;
        // With those milestones, a health of 400 gives 0 for the first segment, 400 / 500 = 0.8
        // for the second, which is the current one, and 1 for the third.
        if (hp > m_hpMilestones[k]) {
            value = 1.f;
        } else if (k + 1 == count || hp > m_hpMilestones[k + 1]) {
            value = m_hpMilestones[k] > 0.f ? hp / m_hpMilestones[k] : 0.f;
            current = true;
            currentSegment = k;
        }
        if (const Ptr<Slider> slider = m_lifeBarSegments[k].slider) slider->setValue(value);
        if (const Ptr<Image> avatar = m_lifeBarSegments[k].avatar) avatar->object().SetActive(current);
    }
    // Health above the top milestone has no current segment, so the fills keep the sprites they
    // had.
    if (currentSegment >= count || currentSegment >= m_fills.size() || !m_fills[currentSegment]) return;
    for (size_t k = 0; k < count; ++k) {
        if (const Ptr<Image> fill = FillOf(m_lifeBarSegments[k])) fill->setSprite(m_fills[currentSegment]);
    }
}

}  // namespace game
