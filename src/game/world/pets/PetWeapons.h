#pragma once

#include "engine/scene/Layers.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/values/Range.h"
#include "game/meta/roster/DragonTier.h"
#include "game/world/entities/EntityEnums.h"
#include "game/world/views/ViewControl.h"
#include "game/world/weapons/IMeleeWeapon.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class Entity;
class Modifier;
class PetParcaeViewControl;

/// A pet's jaws: what they touch, of the right tags and size, they swallow for the player.
class PetMeleeWeapon : public IMeleeWeapon {
    CLASS(PetMeleeWeapon, IMeleeWeapon)

public:
    void OnTriggerEnter(Collider& other) override;

protected:
    void OnDealDamage() override {}
    virtual void OnEntityKilled(Entity& entity) {}

    DragonTier m_tier = DragonTier::TIER_0;
    EntityTags m_entityTags;
    LayerMask m_hitMask;
    /// Or only the pet's enemy.
    bool m_killEverything = false;
};

/// The parcae pet's jaws: some of their kills give the dragon a short buff, which the pet shows in its colours.
class PetParcaeWeapon : public PetMeleeWeapon, public IBroadcastListener {
    CLASS(PetParcaeWeapon, PetMeleeWeapon)

public:
    struct ModData {
        RECORD(ModData)

        float hpPercentage = 0.f;
        float xpPercentage = 0.f;
        float coinsPercentage = 0.f;
    };
    using ParcaeModifierDictionary = std::map<std::string, ModData, std::less<>>;

    void ApplyMod(const std::string& sku, const ModData& data);
    void RemoveMods();
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    /// The sku of the kills whose buff is on, or empty.
    const std::string& currentMod() const { return m_currentSku; }

protected:
    void OnFrame() override;
    void OnAwake() override;
    void OnDestroy() override;
    void OnEntityKilled(Entity& entity) override;

private:
    ParcaeModifierDictionary m_modifiers;
    float m_modTime = 5.f;
    Ref<PetParcaeViewControl> m_view;

    const ModData* m_currentMod = nullptr;
    std::string m_currentSku;
    std::shared_ptr<Modifier> m_modHP;
    std::shared_ptr<Modifier> m_modXP;
    std::shared_ptr<Modifier> m_modSC;
    float m_modsTimer = 0.f;
};

using PetParcaeColorsDictionary = std::map<std::string, ColorRange, std::less<>>;
using PetParcaeRampDictionary = std::map<std::string, int, std::less<>>;
using PetParcaeFresnelDictionary = std::map<std::string, Color, std::less<>>;

/// The parcae pet's view: its smoke and the ramp and rim of its body follow the buff of its last kill, blending over
/// two seconds.
class PetParcaeViewControl : public ViewControl {
    CLASS(PetParcaeViewControl, ViewControl)

public:
    void CustomUpdate() override;
    void ApplyColor();
    void SetColor(const std::string& key);
    void SetIdleColor() { SetColor(m_idleKey); }
    int rampTarget() const { return m_rampIndexB; }

protected:
    void OnCreate() override;

private:
    void SetOnMaterials(bool onlyAmount);

    PetParcaeColorsDictionary m_colors;
    PetParcaeRampDictionary m_colorRampIndex;
    PetParcaeFresnelDictionary m_colorFresnel;
    std::string m_idleKey;
    Ref<ParticleEmitter> m_smoke;

    ColorRange m_currentColor;
    bool m_applyColor = false;
    Color m_fresnelColor{0.f, 0.f, 0.f, 0.f};
    int m_rampIndexA = 0;
    int m_rampIndexB = 0;
    float m_rampT = 1.f;
};

}  // namespace game
