/*
 * Keeps a classic dragon's experience and level in step over a table of thresholds taken from the
 * rules. Gained experience passes through LevelUp, which climbs one threshold at a time and
 * broadcasts each step, while Load and SetLevel write the values silently. The table holds at
 * least one entry, so reading its last element works even without a definition.
 */
#include "game/meta/roster/DragonProgression.h"

#include "engine/base/Log.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/core/events/RosterEvents.h"
#include "game/meta/roster/DragonDataClassic.h"

namespace game {

Range DragonProgression::GetXpRangeForLevel(int level) const {
    if (level < 0 || level > maxLevel()) Log::Error("Level out of bounds!");
    level = std::clamp(level, 0, maxLevel());
    // With thresholds 0, 100 and 250, level 1 gives 100 to 250, and the last level gives the empty
    // range 250 to 250.
    return {m_levelsXp[level], m_levelsXp[std::min(level + 1, maxLevel())]};
}

int DragonProgression::GetLevelFromXp(float xp) const {
    int level = 0;
    while (level < maxLevel() && xp >= m_levelsXp[level + 1]) ++level;
    return level;
}

void DragonProgression::InitFromDef(const Definition& def) {
    RefreshDefinition(def);
    Load(0.f, 0);
}

void DragonProgression::RefreshDefinition(const Definition& def) {
    m_levelsXp.clear();
    const int levels = def ? def->GetAsInt("maxLevel", 1) : 0;
    for (int i = 0; i < levels; ++i) m_levelsXp.push_back(def->GetAsFloat(fmt::format("xpLevel{}", i), 1.f));
    if (m_levelsXp.empty()) m_levelsXp.push_back(0.f);
    // Only the level is cut to the new table; the experience may lie past its end until SetXp
    // clamps it.
    m_level = std::min(m_level, maxLevel());
}

void DragonProgression::AddXp(float amount, bool checkLevelUp) {
    if (!(amount > 0.f)) return;
    m_xp = std::min(m_xp + amount, m_levelsXp.back());
    if (checkLevelUp) LevelUp();
}

void DragonProgression::SetXp(float xp) {
    m_xp = Math::Clamp(xp, 0.f, m_levelsXp.back());
    const int level = GetLevelFromXp(m_xp);
    if (m_level < level) LevelUp();
    while (m_level > level) {
        --m_level;
        AnnounceLevel();
    }
}

int DragonProgression::LevelUp() {
    int gained = 0;
    for (; IsLevelUpReady(); ++gained) {
        ++m_level;
        AnnounceLevel();
    }
    // Reported even when no level was gained, and counted from 1: internal level 4 is sent as 5.
    KPXDragonRevivalManager::instance()->UpdateChapterMission(MainMissionType::DRAGON_LEVELUP, m_owner.sku(), "",
                                                              m_level + 1);
    return gained;
}

void DragonProgression::LevelUp(int level) {
    constexpr float XP_STEP = 10.f;
    if (m_level < level && !isMaxed()) {
        // Experience is granted in whole steps of 10, at least one: 25 missing points become 30,
        // which AddXp then caps at the last threshold.
        const float missing = m_levelsXp[std::min(level, maxLevel())] - m_xp;
        AddXp(std::max(std::ceil(missing / XP_STEP), 1.f) * XP_STEP, true);
    }
    AnnounceLevel();
}

void DragonProgression::SetLevel(int level) {
    m_level = std::clamp(level, 0, maxLevel());
    m_xp = m_levelsXp[m_level];
}

void DragonProgression::Load(float xp, int level) {
    m_xp = std::max(0.f, xp);
    m_level = std::clamp(level, 0, maxLevel());
}

void DragonProgression::AnnounceLevel() const {
    Messenger::Broadcast<MessengerEvents::DRAGON_LEVEL_UP>(m_owner.shared_from_this());
}

}  // namespace game
