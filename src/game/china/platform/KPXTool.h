#pragma once

#include "engine/base/DateTime.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class RectTransform;
class Sprite;
}  // namespace engine

namespace game {

/// Small tools of the China edition's screens.
namespace KPXTool {

inline constexpr float NOTCH_MARGIN = 120.f;  // canvas units

/// Move one edge to the right.
RectTransform& addLeft(RectTransform& rt, float x);
RectTransform& addRight(RectTransform& rt, float x);
/// On a screen with a notch, these shrink or grow it by the margin on both sides. `rt` may be none.
void matchNotchSafeZone(RectTransform* rt);
void matchNotchFullscreen(RectTransform* rt);
/// These move it away from that side, whether there is a notch or not.
void matchNotchRight(Transform& t);
void matchNotchLeft(Transform& t);

/// None for an unknown tier.
std::shared_ptr<Sprite> tierIcon(std::string_view tier);
std::shared_ptr<Material> fontStrokeShadowMaterial();

/// "1.5K" or "2.5M", to at most `digit` decimals. A thousand millions and more are written in full.
std::string FormatCurrencyString(int64_t num, int digit);
/// Halves go up.
float Round(float value, int digits);

/// Whether a week that turns on `day` at the hour `refreshTime` has turned since `last`. Both times are local.
bool CheckNeedRefreshByTime(DateTime last, DateTime now, DayOfWeek day, int refreshTime);

}  // namespace KPXTool

/// Keeps its rectangle clear of a notch.
class ResolutionAdapter : public Component {
    CLASS(ResolutionAdapter, Component)

private:
    void OnCreate() override;
};

namespace KPXDebuger {

void log(std::string_view info);
inline void logDev(std::string_view info) {
    log(info);
}

}  // namespace KPXDebuger

}  // namespace game
