#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/values/Range.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

/// A row of dots that pulse one after another while something loads.
class LoadingDots : public Component {
    CLASS(LoadingDots, Component)

private:
    void OnEnable() override;
    void OnDisable() override;
    void CreateSequence();

    std::vector<Ref<Image>> m_dots;
    Range m_scaleFromTo{1.f, 1.5f};
    Color m_colorFrom{1.f, 1.f, 1.f, 0.5f};
    Color m_colorTo = Color::white;
    float m_durationIn = 0.1f;
    float m_durationOut = 0.15f;
    float m_delayBetweenDots = -0.1f;  // below 0, the pulses overlap
    float m_finalDelay = 0.5f;
    bool m_ignoreTimeScale = true;
    Ease m_easeIn = Ease::Linear;
    Ease m_easeOut = Ease::Linear;
    bool m_cacheSequence = false;

    Tween m_sequence;
};

/// Writes a slider's value: "3.5/10".
class SliderValueText : public Component {
    CLASS(SliderValueText, Component)

public:
    void RefreshText();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnSliderChanged(float) { RefreshText(); }

    Ref<Slider> m_slider;
    Ref<Text> m_text;
    bool m_showMax = true;
    bool m_showDelta = false;
    int m_zeroPadding = 0;
    int m_decimalPlaces = 2;
};

/// Two texts for other code to fill.
class LabelValueGroup : public Component {
    CLASS(LabelValueGroup, Component)

public:
    Ref<Text> labelTxt;
    Ref<Text> valueTxt;

private:
    void OnStart() override;
};

}  // namespace game
