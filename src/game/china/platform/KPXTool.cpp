/*
 * Offers layout shifts for notched screens, a few resource lookups, number formatting and a weekly
 * refresh test. The notch helpers all move by the same margin, and `ResolutionAdapter` applies the
 * inset once, when it is created.
 */
#include "game/china/platform/KPXTool.h"

#include "engine/base/Numbers.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/objects/ResourcesExt.h"
#include "game/ui/UIConstants.h"

namespace game {
namespace KPXTool {
namespace {

void InsetIfNotched(RectTransform* rt, float inset) {
    // The right edge takes the opposite sign, so both edges move inwards for a positive inset: 120
    // makes the rectangle 240 narrower, and -120 makes it 240 wider.
    if (rt && PlatformChannelSDKManager::ShareInstance()->IsNotchInScreen()) addRight(addLeft(*rt, inset), -inset);
}

}  // namespace

RectTransform& addLeft(RectTransform& rt, float x) {
    rt.setOffsetMin(rt.offsetMin() + Vec2(x, 0.f));
    return rt;
}

RectTransform& addRight(RectTransform& rt, float x) {
    rt.setOffsetMax(rt.offsetMax() + Vec2(x, 0.f));
    return rt;
}

void matchNotchSafeZone(RectTransform* rt) {
    InsetIfNotched(rt, NOTCH_MARGIN);
}

void matchNotchFullscreen(RectTransform* rt) {
    InsetIfNotched(rt, -NOTCH_MARGIN);
}

void matchNotchRight(Transform& t) {
    t.setLocalPosition(t.localPosition() - Vec3::right * NOTCH_MARGIN);
}

void matchNotchLeft(Transform& t) {
    t.setLocalPosition(t.localPosition() + Vec3::right * NOTCH_MARGIN);
}

std::shared_ptr<Sprite> tierIcon(std::string_view tier) {
    const Definition definition =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGON_TIERS, tier);
    return definition ? ResourcesExt::LoadFromSpritesheet(UIConstants::UI_SPRITESHEET_PATH(), definition->Get("icon"))
                      : nullptr;
}

std::shared_ptr<Material> fontStrokeShadowMaterial() {
    return Resources::Load<Material>("UI/Fonts/FNT_ZH_Simpl/FNT_ZH_Simpl_Stroke_Shadow");
}

std::string FormatCurrencyString(int64_t num, int digit) {
    constexpr std::array unitList{"", "K", "M"};
    auto amount = static_cast<float>(num);
    size_t unit = 0;
    // 1500 is divided once and gets "K"; 1,000,000,000 is divided three times, runs past the list
    // and is written in full. Negative numbers never enter the loop and get no unit.
    for (; amount >= 1000.f; ++unit) amount /= 1000.f;
    return unit < unitList.size() ? Numbers::ToString(Round(amount, digit)) + unitList[unit] : Numbers::ToString(num);
}

float Round(float value, int digits) {
    const float scale = std::pow(10.f, static_cast<float>(digits));
    // 1.25 to one digit: 12.5 + 0.5 = 13, so 1.3. For negatives a half also goes up: -2.5 to no
    // digits gives -2.
    return std::floor(value * scale + 0.5f) / scale;
}

bool CheckNeedRefreshByTime(DateTime last, DateTime now, DayOfWeek day, int refreshTime) {
    const auto beforeMondaysTurn = [refreshTime](DateTime time) {
        return time.dayOfWeek() == DayOfWeek::Monday && time.hour() < refreshTime;
    };
    // With `refreshTime` 5, Monday 03:00 to Monday 06:00 of one week is true, while Monday 06:00
    // to Friday is false.
    if (CNConnectionManager::InSameWeek(last, now)) return beforeMondaysTurn(last) && !beforeMondaysTurn(now);
    return now.AddHours(refreshTime).dayOfWeek() != day || now.hour() >= refreshTime;
}

}  // namespace KPXTool

DESCRIBE(ResolutionAdapter)

void ResolutionAdapter::OnCreate() {
    KPXTool::matchNotchSafeZone(RectTransform::Of(object()));
}

void KPXDebuger::log(std::string_view info) {
    Log::Info("KPX: {}", info);
}

}  // namespace game
