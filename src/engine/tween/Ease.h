#pragma once

namespace engine {

/// How progress follows time. "In" starts gently, "Out" arrives gently. The back and elastic eases leave 0..1 on the
/// way; the flashes go there and back several times.
enum class Ease {
    // clang-format off
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InFlash, OutFlash, InOutFlash,
    Flash,
    // clang-format on
};

/// What the back, elastic and flash eases let one tune. Zero stands for the usual value.
struct EaseTuning {
    /// Back: how far it overshoots (1.70158, a tenth). Elastic: the height of the first swing (1). Flash: the number of
    /// legs (2); after an even number it is back at its start.
    float strength = 0.f;
    /// Elastic: the length of one swing as a share of the whole (0.3). Flash: up to 1 makes later legs weaker, down to
    /// -1 earlier ones.
    float period = 0.f;
};

/// The progress at `time`, which is clamped to 0..1.
float Eased(Ease ease, float time, EaseTuning tuning = {});

}  // namespace engine
