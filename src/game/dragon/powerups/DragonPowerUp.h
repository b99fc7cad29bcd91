#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"

namespace game {

class DragonParticleController;
class BabyDragon;

/// Turns the powers of the worn skin, the equipped pets and the baby dragons into changes of the dragon's stats and of
/// the world's reward multipliers when a run starts. It also writes, for the menus, a power's description and colour.
class DragonPowerUp : public Component {
    CLASS(DragonPowerUp, Component)

public:
    static constexpr float DEFAULT_GOLD_INTERVAL = 5.f;  // seconds

    /// All the powers of the current dragon, its skin, pets and baby dragons. Runs once at start.
    void ApplyPowerups();
    /// One power. `petSku` matters only for pet-soul values; `second` marks the second half of a combined power.
    void SetPowerUp(std::string_view powerSku, bool fromPet = false, std::string_view petSku = {}, bool second = false);
    /// A baby dragon's shared power, into the player's record.
    void SetSharedPower(const Definition& petDefinition);
    /// Takes every power away and applies them again.
    void ResetPowerUps();
    /// One skill buff of a video chest, at run start.
    void ApplyCNVideoChestBuff(std::string_view icon, float buff);

    /// The shared power's chance in percent.
    static float ComputeSharedPowerProbability(const Definition& sharedPowerDefinition);
    /// Extra percent for the stat powers that come from pets.
    static void AddPetPowerUpPercentage(float percentage) { sm_petPowerUpPercentage += percentage; }
    static float petPowerUpPercentage() { return sm_petPowerUpPercentage; }

    static std::string GetDescription(std::string_view powerSku, bool shortText, bool fromPet);
    static std::string GetDescription(const Definition& powerDefinition, bool shortText, bool fromPet,
                                      std::string_view petSku);
    /// With the skill values of the pet soul's next step.
    static std::string GetNextSkillDescription(const Definition& powerDefinition, bool shortText, bool fromPet,
                                               std::string_view petSku);
    /// White without a definition.
    static Color GetColor(const Definition& powerDefinition);
    static Color GetColor(std::string_view type);

    // What this component added to the entities' multipliers, in percent.
    float entitySCMultiplier() const { return m_entitySCMultiplier; }
    float entityXPMultiplier() const { return m_entityXPMultiplier; }
    float entityScoreMultiplier() const { return m_entityScoreMultiplier; }
    bool transformGold() const { return m_transformGold; }
    float transformGoldTimer() const { return m_transformGoldTimer; }
    float transformGoldInterval() const { return m_transformGoldInterval; }

private:
    struct Origin {
        bool fromPet = false;
        std::string petSku;
    };

    /// `skills` are the pet soul's two values as whole numbers, 0 where the definition's parameter shows.
    static std::string Describe(const Definition& def, bool shortText, bool fromPet, std::array<float, 2> skills);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;
    void Apply(const Definition& def, const Origin& origin, bool second, std::vector<std::string>& chain);
    /// `soul` holds the pet soul's primary and secondary values, 0 where the definition's parameter holds.
    void ApplyToDragon(std::string_view type, const Definition& def, float m, std::array<float, 2> soul);

    bool m_warnEntities = false;
    static inline float sm_petPowerUpPercentage = 0.f;
    float m_entitySCMultiplier = 0.f;
    float m_entityXPMultiplier = 0.f;
    float m_entityScoreMultiplier = 0.f;
    bool m_transformGold = false;
    float m_transformGoldTimer = 0.f;
    float m_transformGoldInterval = DEFAULT_GOLD_INTERVAL;
    Ref<DragonParticleController> m_particleController;
};

}  // namespace game
