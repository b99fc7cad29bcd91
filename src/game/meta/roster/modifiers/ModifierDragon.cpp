/*
 * Makes the modifiers of the dragon group and applies them to the player's dragon.
 * CreateFromDefinition matches the target code against the listed classes; Apply then finds the
 * dragon through InstanceManager, or one of its behaviours through the helpers, and hands over a
 * percentage, a scale or a flag. The dragon is looked up at each call and not stored, so Apply has
 * to come once the dragon exists: before that it does nothing. The classes in the unnamed
 * namespace inherit an empty Remove, while the three from the header undo their change.
 */
#include "game/meta/roster/modifiers/ModifierDragon.h"

#include "game/app/InstanceManager.h"
#include "game/core/text/StringUtils.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/DragonBreathBehaviour.h"

namespace game {

namespace {

Ptr<DragonBreathBehaviour> PlayerBreath() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    return player ? player->breathBehaviour() : nullptr;
}

// Each is none without a player's dragon.
Ptr<DragonMotion> PlayerMotion() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    return player ? player->dragonMotion() : nullptr;
}

Ptr<DragonBoostBehaviour> PlayerBoost() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    return player ? player->dragonBoostBehaviour() : nullptr;
}

Ptr<DragonHealthBehaviour> PlayerHealth() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    return player ? player->dragonHealthBehaviour() : nullptr;
}

// The pattern for the percentage classes below: the base constructor reads param1, with 1 as the
// default, and builds the texts, and Apply adds the value to one behaviour. Each Apply adds again,
// so the owner calls it once per dragon.
class ModDragonAirCurrent final : public PercentageModifier<ModifierDragon> {
public:
    static constexpr std::string_view TARGET_CODE = "air_current";
    explicit ModDragonAirCurrent(const Definition& def) : PercentageModifier(TARGET_CODE, def) {}
    void Apply() override {
        if (const Ptr<DragonMotion> motion = PlayerMotion()) motion->AddAirCurrentModifier(m_percentage);
    }
};

class ModDragonBoostRegen final : public PercentageModifier<ModifierDragon> {
public:
    static constexpr std::string_view TARGET_CODE = "boost_regen";
    explicit ModDragonBoostRegen(const Definition& def) : PercentageModifier(TARGET_CODE, def) {}
    void Apply() override {
        if (const Ptr<DragonBoostBehaviour> boost = PlayerBoost()) boost->AddRefillBonus(m_percentage);
    }
};

class ModDragonFuryDuration final : public PercentageModifier<ModifierDragon> {
public:
    static constexpr std::string_view TARGET_CODE = "fury_duration";
    explicit ModDragonFuryDuration(const Definition& def) : PercentageModifier(TARGET_CODE, def) {}
    void Apply() override {
        if (const Ptr<DragonBreathBehaviour> breath = PlayerBreath()) breath->AddDurationBonus(m_percentage);
    }
};

class ModDragonFurySize final : public PercentageModifier<ModifierDragon> {
public:
    static constexpr std::string_view TARGET_CODE = "fury_size";
    explicit ModDragonFurySize(const Definition& def) : PercentageModifier(TARGET_CODE, def) {}
    void Apply() override {
        if (const Ptr<DragonBreathBehaviour> breath = PlayerBreath()) breath->AddPowerUpLengthMultiplier(m_percentage);
    }
};

class ModDragonLifeDrain final : public PercentageModifier<ModifierDragon> {
public:
    static constexpr std::string_view TARGET_CODE = "life_drain";
    explicit ModDragonLifeDrain(const Definition& def) : PercentageModifier(TARGET_CODE, def) {}
    void Apply() override {
        if (const Ptr<DragonHealthBehaviour> health = PlayerHealth()) health->AddDrainModifier(m_percentage);
    }
};

class ModDragonSpeedMax final : public PercentageModifier<ModifierDragon> {
public:
    static constexpr std::string_view TARGET_CODE = "speed";
    explicit ModDragonSpeedMax(const Definition& def) : PercentageModifier(TARGET_CODE, def) {}
    void Apply() override {
        if (const Ptr<DragonMotion> motion = PlayerMotion()) motion->AddSpeedModifier(m_percentage);
    }
};

class ModDragonArmor final : public PercentageModifier<ModifierDragon> {
public:
    static constexpr std::string_view TARGET_CODE = "armor";
    // The base constructor has already set the parameters with the signed percentage; this second
    // call replaces them with the absolute value. Amounts below 1 pass 2 to FormatNumber and
    // others 0, so -15 is shown from 15 with 0, and 0.25 with 2. m_percentage keeps its sign for
    // Apply.
    explicit ModDragonArmor(const Definition& def) : PercentageModifier(TARGET_CODE, def) {
        const float amount = std::abs(m_percentage);
        BuildTextParams({StringUtils::FormatNumber(amount, amount < 1.f ? 2 : 0) + "%", DefaultColor()});
    }
    void Apply() override {
        if (const Ptr<DragonHealthBehaviour> health = PlayerHealth()) health->AddArmorModifier(m_percentage);
    }
};

class ModDragonFuryUnlimited final : public ModifierDragon {
public:
    static constexpr std::string_view TARGET_CODE = "fury_unlimited";
    explicit ModDragonFuryUnlimited(const Definition& def) : ModifierDragon(TARGET_CODE, def) {}
    void Apply() override {
        if (const Ptr<DragonBreathBehaviour> breath = PlayerBreath()) {
            // Adds a full furyMax whatever the present amount, before infinite fury is switched
            // on.
            breath->AddFury(breath->furyMax());
            breath->setModInfiniteFury(true);
        }
    }
};

class ModDragonSize final : public ModifierDragon {
public:
    static constexpr std::string_view TARGET_CODE = "size";
    explicit ModDragonSize(const Definition& def) : ModifierDragon(TARGET_CODE, def) {
        // m_scale already holds 1 from its initializer here, so it can serve as the default for
        // param1.
        m_scale = def->GetAsFloat("param1", m_scale);
    }
    void Apply() override {
        if (const Ptr<DragonPlayer> player = InstanceManager::player()) player->OverrideSize(m_scale);
    }

private:
    float m_scale = 1.f;
};

}  // namespace

Shared<Modifier> ModifierDragon::CreateFromDefinition(const Definition& def) {
    // A new class has to be listed here to be made from a definition; a target that matches none
    // gives null. CreateMember reads the definition unchecked, so it must not be null, which
    // Modifier::CreateFromDefinition tests first.
    return CreateMember<ModDragonAirCurrent, ModDragonBoostRegen, ModDragonFuryDuration, ModDragonFurySize,
                        ModDragonLifeDrain, ModDragonSpeedMax, ModDragonArmor, ModDragonFuryUnlimited, ModDragonSize,
                        ModDragonBoostUnlimited, ModDragonInvulnerable, ModDragonLifeGain>(def);
}

void ModDragonBoostUnlimited::Apply() {
    if (const Ptr<DragonBoostBehaviour> boost = PlayerBoost()) boost->setModInfiniteBoost(true);
}

void ModDragonBoostUnlimited::Remove() {
    // This is a flag and not a sum: with two of these applied, removing one switches infinite
    // boost off for both.
    if (const Ptr<DragonBoostBehaviour> boost = PlayerBoost()) boost->setModInfiniteBoost(false);
}

void ModDragonInvulnerable::Apply() {
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) player->setModInvulnerable(true);
}

void ModDragonInvulnerable::Remove() {
    // Without a dragon there is nothing to switch off, so Remove may also come after the dragon
    // has gone.
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) player->setModInvulnerable(false);
}

void ModDragonLifeGain::Apply() {
    if (const Ptr<DragonHealthBehaviour> health = PlayerHealth()) health->AddEatingHpBoost(m_percentage);
}

void ModDragonLifeGain::Remove() {
    // Adds the negated percentage instead of resetting a total, so that other boosts stay: with 20
    // from this one and 10 from another, Remove takes back just the 20.
    if (const Ptr<DragonHealthBehaviour> health = PlayerHealth()) health->AddEatingHpBoost(-m_percentage);
}

}  // namespace game
