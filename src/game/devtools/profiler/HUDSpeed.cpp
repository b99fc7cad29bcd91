/*
 * Shows the dragon's current speed and its extreme heights on a text label, refreshed every frame.
 * A routine started in OnStart waits for the level and then looks up the dragon's motion; until
 * that is done the per-frame update returns early.
 */
#include "game/devtools/profiler/HUDSpeed.h"

#include "engine/base/Numbers.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneControllerBase.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"

namespace game {

DESCRIBE(HUDSpeed)

std::string HUDSpeed::FormatShort(float value, int decimals) {
    std::string text = Numbers::Format(value, {.decimals = decimals});
    const bool negative = text.starts_with('-');
    // The sign is stepped over, so "-0.5" becomes "-.5", and a "-0" left by rounding comes back as
    // "0".
    const size_t digits = negative ? 1 : 0;
    // Nothing at all would read as a broken label.
    if (text.compare(digits, std::string::npos, "0") == 0) return "0";
    if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
    return text;
}

void HUDSpeed::OnCreate() {
    m_valueTxt = GetComponent<Text>();
    if (m_valueTxt) m_valueTxt->setText("0");
    m_maxHigh = 0.f;
    m_maxDeep = 0.f;
}

void HUDSpeed::OnStart() {
    StartRoutine(FindDragon());
}

Routine HUDSpeed::FindDragon() {
    while (true) {
        const Ptr<GameSceneControllerBase> run = InstanceManager::gameSceneControllerBase();
        if (run && run->IsLevelLoaded()) break;
        co_await NextFrame();
    }
    // With no player at this moment the motion stays unset, and UpdateSpeed does nothing.
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) {
        m_dragonMotion = player->object().GetComponent<DragonMotion>();
        m_dragonHealthBehaviour = player->object().GetComponent<DragonHealthBehaviour>();
    }
}

void HUDSpeed::UpdateSpeed() {
    if (!m_dragonMotion) return;
    const float y = m_dragonMotion->transform().position().y;
    // Both records only move away from 0: y = 180 gives a high of 9, while y = 100 gives -71 and
    // leaves it alone.
    m_maxHigh = std::max(m_maxHigh, y - PLAY_TOP);
    m_maxDeep = std::min(m_maxDeep, y - PLAY_BOTTOM);
    if (!m_valueTxt) return;
    m_valueTxt->setText(fmt::format("SPEED: {}\nMAX HIGH: {}\nMAX DEEP: {}",
                                    FormatShort(m_dragonMotion->lastSpeed(), 2), FormatShort(m_maxHigh, 1),
                                    FormatShort(m_maxDeep, 1)));
}

}  // namespace game
