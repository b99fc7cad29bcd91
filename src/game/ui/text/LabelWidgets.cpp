/*
 * Runs three small widgets: dots that pulse in a looping tween sequence, a text that follows a
 * slider, and a pair of texts checked at start. The dots' sequence is built when an enable finds
 * none, then restarted; the slider's text is written at each enable and at each change of value
 * while enabled.
 */
#include "game/ui/text/LabelWidgets.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/core/debug/Assert.h"
#include "game/core/text/StringUtils.h"

namespace game {

DESCRIBE(LoadingDots, m_dots, m_scaleFromTo, m_colorFrom, m_colorTo, m_durationIn, m_durationOut, m_delayBetweenDots,
         m_finalDelay, m_ignoreTimeScale, m_easeIn, m_easeOut, m_cacheSequence)
DESCRIBE(SliderValueText, m_slider, m_text, m_showMax, m_showDelta, m_zeroPadding, m_decimalPlaces)
DESCRIBE(LabelValueGroup, labelTxt, valueTxt)

void LoadingDots::OnEnable() {
    if (!m_sequence) CreateSequence();
    m_sequence.Restart();
}

void LoadingDots::OnDisable() {
    m_sequence.Pause();
    // A cached sequence is only paused, so it keeps the colours, scales and times it was built
    // with.
    if (!m_cacheSequence) m_sequence.Kill();
}

void LoadingDots::CreateSequence() {
    m_sequence = Tween::Sequence(this).KeepAlive().Loops(Tween::FOREVER).Unscaled(m_ignoreTimeScale);
    float start = 0.f;
    for (Image* dot : m_dots) {
        if (!dot) continue;
        dot->transform().setLocalScale(Vec3::one * m_scaleFromTo.min);
        dot->setColor(m_colorFrom);
        const float peak = start + m_durationIn;
        m_sequence.Insert(start, Tweens::Scale(&dot->transform(), m_scaleFromTo.max, m_durationIn).Ease(m_easeIn))
            .Insert(start, Tweens::Tint(dot, m_colorTo, m_durationIn).Ease(m_easeIn))
            .Insert(peak, Tweens::Scale(&dot->transform(), m_scaleFromTo.min, m_durationOut).Ease(m_easeOut))
            .Insert(peak, Tweens::Tint(dot, m_colorFrom, m_durationOut).Ease(m_easeOut));
        // With the default times the first dot starts at 0, peaks at 0.1 and ends at 0.25. The
        // delay of -0.1 starts the second at 0.15, while the first still shrinks.
        start = peak + m_durationOut + m_delayBetweenDots;
    }
    // Part of each loop, so the row rests before the first dot pulses again.
    m_sequence.AppendInterval(m_finalDelay);
}

void SliderValueText::OnEnable() {
    if (m_slider) m_slider->onValueChanged().Add({this, &SliderValueText::OnSliderChanged});
    // The slider may have moved while this was disabled and not listening.
    RefreshText();
}

void SliderValueText::OnDisable() {
    if (m_slider) m_slider->onValueChanged().Remove({this, &SliderValueText::OnSliderChanged});
}

void SliderValueText::RefreshText() {
    if (!m_slider || !m_text) return;
    std::string text = StringUtils::FormatNumber(m_slider->value(), m_decimalPlaces, m_zeroPadding);
    if (m_showMax) text += "/" + StringUtils::FormatNumber(m_slider->maxValue(), m_decimalPlaces, m_zeroPadding);
    if (m_showDelta) text += fmt::format("\n({})", StringUtils::FormatNumber(m_slider->normalizedValue(), 2));
    m_text->setText(text);
}

void LabelValueGroup::OnStart() {
    DebugUtils::Assert(labelTxt && valueTxt, "Required member!", this);
}

}  // namespace game
