#include "game/meta/roster/modifiers/ModifierDragon.h"

#include "game/app/InstanceManager.h"
#include "game/core/text/StringUtils.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fire/DragonBreathBehaviour.h"

namespace game {

namespace {

Ptr<DragonBreathBehaviour> PlayerBreath() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    return player ? player->breathBehaviour() : nullptr;
}

}  // namespace
namespace {

class ModDragonAirCurrent final : public PercentageModifier<ModifierDragon> {
public:
    static constexpr std::string_view TARGET_CODE = "air_current";
    explicit ModDragonAirCurrent(const Definition& def) : PercentageModifier(TARGET_CODE, def) {}
    void Apply() override {
        // TODO(dragon): DragonMotion::AddAirCurrentModifier(m_percentage) of InstanceManager::player
    }
};

class ModDragonBoostRegen final : public PercentageModifier<ModifierDragon> {
public:
    static constexpr std::string_view TARGET_CODE = "boost_regen";
    explicit ModDragonBoostRegen(const Definition& def) : PercentageModifier(TARGET_CODE, def) {}
    void Apply() override {
        // TODO(dragon): DragonBoostBehaviour::AddRefillBonus(m_percentage) of InstanceManager::player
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
        // TODO(dragon): DragonHealthBehaviour::AddDrainModifier(m_percentage) of InstanceManager::player
    }
};

class ModDragonSpeedMax final : public PercentageModifier<ModifierDragon> {
public:
    static constexpr std::string_view TARGET_CODE = "speed";
    explicit ModDragonSpeedMax(const Definition& def) : PercentageModifier(TARGET_CODE, def) {}
    void Apply() override {
        // TODO(dragon): DragonMotion::AddSpeedModifier(m_percentage) of InstanceManager::player
    }
};

class ModDragonArmor final : public PercentageModifier<ModifierDragon> {
public:
    static constexpr std::string_view TARGET_CODE = "armor";
    explicit ModDragonArmor(const Definition& def) : PercentageModifier(TARGET_CODE, def) {
        const float amount = std::abs(m_percentage);
        BuildTextParams({StringUtils::FormatNumber(amount, amount < 1.f ? 2 : 0) + "%", DefaultColor()});
    }
    void Apply() override {
        // TODO(dragon): DragonHealthBehaviour::AddArmorModifier(m_percentage) of InstanceManager::player
    }
};

class ModDragonFuryUnlimited final : public ModifierDragon {
public:
    static constexpr std::string_view TARGET_CODE = "fury_unlimited";
    explicit ModDragonFuryUnlimited(const Definition& def) : ModifierDragon(TARGET_CODE, def) {}
    void Apply() override {
        if (const Ptr<DragonBreathBehaviour> breath = PlayerBreath()) {
            breath->AddFury(breath->furyMax());
            breath->setModInfiniteFury(true);
        }
    }
};

class ModDragonSize final : public ModifierDragon {
public:
    static constexpr std::string_view TARGET_CODE = "size";
    explicit ModDragonSize(const Definition& def) : ModifierDragon(TARGET_CODE, def) {
        m_scale = def->GetAsFloat("param1", m_scale);
    }
    void Apply() override {
        // TODO(dragon): DragonPlayer::OverrideSize(m_scale) of InstanceManager::player
    }

private:
    float m_scale = 1.f;
};

}  // namespace

Shared<Modifier> ModifierDragon::CreateFromDefinition(const Definition& def) {
    return CreateMember<ModDragonAirCurrent, ModDragonBoostRegen, ModDragonFuryDuration, ModDragonFurySize,
                        ModDragonLifeDrain, ModDragonSpeedMax, ModDragonArmor, ModDragonFuryUnlimited, ModDragonSize,
                        ModDragonBoostUnlimited, ModDragonInvulnerable, ModDragonLifeGain>(def);
}

void ModDragonBoostUnlimited::Apply() {
    // TODO(dragon): set the modifier infinite-boost flag of the player's DragonBoostBehaviour
}

void ModDragonBoostUnlimited::Remove() {
    // TODO(dragon): clear that flag of the player's DragonBoostBehaviour
}

void ModDragonInvulnerable::Apply() {
    // TODO(dragon): set the modifier invulnerability flag of the DragonPlayer
}

void ModDragonInvulnerable::Remove() {
    // TODO(dragon): clear that flag of the DragonPlayer
}

void ModDragonLifeGain::Apply() {
    // TODO(dragon): DragonHealthBehaviour::AddEatingHpBoost(m_percentage) of InstanceManager::player
}

void ModDragonLifeGain::Remove() {
    // TODO(dragon): DragonHealthBehaviour::AddEatingHpBoost(-m_percentage) of InstanceManager::player
}

}  // namespace game
