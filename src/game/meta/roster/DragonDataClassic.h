/*
 * Declares the dragon whose stats follow from a level instead of being stored. The getters that
 * take a level work for whichever level is asked, and the overrides without one pass in the
 * current level of m_progression. Both kinds end in AtLevel, so a change there moves every ranged
 * stat at once.
 */
#pragma once

#include "game/meta/roster/DragonProgression.h"
#include "game/meta/roster/IDragonData.h"

namespace game {

/// A dragon that grows by experience. Its stats run from their least at level 0 to their most at the last level.
class DragonDataClassic final : public IDragonData {
public:
    // DragonManager collects the rules rows of this type to build its classic list.
    static constexpr std::string_view TYPE_CODE = "normal";

    DragonDataClassic() : IDragonData(Type::CLASSIC) {}
    // m_progression is built around this very object, and a member-wise copy would not rebuild it
    // around the copy.
    DragonDataClassic(const DragonDataClassic&) = delete;
    /// None for a special dragon and for none.
    static Shared<DragonDataClassic> From(const std::shared_ptr<IDragonData>& dragon) {
        return std::dynamic_pointer_cast<DragonDataClassic>(dragon);
    }

    // Points into the dragon itself, so it is valid only while the dragon lives.
    DragonProgression* progression() { return &m_progression; }
    const DragonProgression* progression() const { return &m_progression; }
    /// After the rules have changed. Keeps the experience and fits the level to it.
    void RefreshProgression();

    float GetMaxHealthAtLevel(int level) const { return AtLevel(m_healthRange, level); }
    float GetMaxForceAtLevel(int level) const { return AtLevel(m_forceRange, level); }
    float GetMaxEatSpeedFactorAtLevel(int level) const { return AtLevel(m_eatSpeedFactorRange, level); }
    float GetMaxEnergyBaseAtLevel(int level) const { return AtLevel(m_energyBaseRange, level); }
    float GetScaleAtLevel(int level) const { return AtLevel(m_scaleRange, level) + m_scaleOffset; }
    // A force of 600 with friction 2 and mass 3 gives a speed of 100. Force is the one part that
    // changes with the level asked for.
    float GetMaxSpeedAtLevel(int level) const { return GetMaxForceAtLevel(level) / friction() / mass(); }

    float maxHealth() const override { return GetMaxHealthAtLevel(m_progression.level()); }
    float maxForce() const override { return GetMaxForceAtLevel(m_progression.level()); }
    float maxEatSpeedFactor() const override { return GetMaxEatSpeedFactorAtLevel(m_progression.level()); }
    float baseEnergy() const override { return GetMaxEnergyBaseAtLevel(m_progression.level()); }
    float scale() const override { return GetScaleAtLevel(m_progression.level()); }
    // Goes through GetScaleAtLevel, so m_scaleOffset shifts the least and the greatest size just
    // as it shifts the current one.
    float minScale() const override { return GetScaleAtLevel(0); }
    float maxScale() const override { return GetScaleAtLevel(m_progression.maxLevel()); }

    LockState GetLockState() const override;
    bool CheckUnlockWithPC() const override;
    void ResetProgression() override;
    void ResetLoadedData() override;

private:
    void Init(const Definition& def) override;
    const Definition& statsDef() const override { return def(); }
    // Needs the tier to be set already; Init sees to that before it sizes the pet slots.
    int petSlots() const override { return tierDef()->GetAsInt("maxPetEquipped"); }
    void LoadProgression(const Json& data) override;
    void SaveProgression(Json& data) const override;

    Definition FindProgressionDef() const;
    float AtLevel(Range range, int level) const;

    // Declared ahead of the ranges, so it is constructed before them and its constructor must not
    // read them through the reference it gets.
    DragonProgression m_progression{*this};
    Range m_healthRange;
    Range m_forceRange;
    Range m_eatSpeedFactorRange;
    Range m_energyBaseRange;
    Range m_scaleRange{1.f, 1.f};
};

}  // namespace game
