/*
 * Builds the gameplay modifiers from their definitions and carries their effects to static state
 * in the reward, mission, chest, entity, spawner, level and shader classes. A constructor reads
 * the parameters once, and Apply and Remove both work from the stored values. Percentages are
 * undone by passing the negative, scenes and spawn frequencies by naming the same entries, and the
 * shader keyword by switching it off. No modifier here records whether it is applied, so the
 * caller must pair the two calls.
 */
#include "game/meta/roster/modifiers/ModifierGamePlay.h"

#include "engine/base/Strings.h"
#include "engine/render/Shader.h"
#include "game/app/run/LevelManager.h"
#include "game/dragon/powerups/DragonPowerUp.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/meta/rewards/chests/Chest.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/spawners/Spawner.h"

namespace game {
namespace {

class ModGamePlayKillChainFast final : public PercentageModifier<ModifierGamePlay> {
public:
    static constexpr std::string_view TARGET_CODE = "kill_chain_fast";
    explicit ModGamePlayKillChainFast(const Definition& def) : PercentageModifier(TARGET_CODE, def) {}
    void Apply() override { RewardManager::AddKillStreakPercentage(m_percentage); }
    void Remove() override { RewardManager::AddKillStreakPercentage(-m_percentage); }
};

class ModGamePlayKillChainLonger final : public PercentageModifier<ModifierGamePlay> {
public:
    static constexpr std::string_view TARGET_CODE = "kill_chain_longer";
    explicit ModGamePlayKillChainLonger(const Definition& def) : PercentageModifier(TARGET_CODE, def) {}
    void Apply() override { RewardManager::AddDurationPercentage(m_percentage); }
    void Remove() override { RewardManager::AddDurationPercentage(-m_percentage); }
};

class ModGamePlayMissionReward final : public PercentageModifier<ModifierGamePlay> {
public:
    static constexpr std::string_view TARGET_CODE = "mission_reward";
    explicit ModGamePlayMissionReward(const Definition& def) : PercentageModifier(TARGET_CODE, def) {}
    // ModGamePlaySC feeds the same mission multiplier. With 50 here and 20 there, the manager is
    // handed 50 and 20, and removing this one hands back only its own 50.
    void Apply() override { MissionManager::AddSCMultiplier(m_percentage); }
    void Remove() override { MissionManager::AddSCMultiplier(-m_percentage); }
};

class ModGamePlayPetPowerUp final : public PercentageModifier<ModifierGamePlay> {
public:
    static constexpr std::string_view TARGET_CODE = "pet_power_up";
    explicit ModGamePlayPetPowerUp(const Definition& def) : PercentageModifier(TARGET_CODE, def) {}
    void Apply() override { DragonPowerUp::AddPetPowerUpPercentage(m_percentage); }
    void Remove() override { DragonPowerUp::AddPetPowerUpPercentage(-m_percentage); }
};

/// Coins from every source.
class ModGamePlaySC final : public PercentageModifier<ModifierGamePlay> {
public:
    // ModEntitySC has the same target code; the type code, "gameplay" against "entity", is what
    // differs.
    static constexpr std::string_view TARGET_CODE = "sc";
    explicit ModGamePlaySC(const Definition& def) : PercentageModifier(TARGET_CODE, def) {
        BuildTextParams({Percent(m_percentage), ScoreColor()});
    }
    void Apply() override { Add(m_percentage); }
    void Remove() override { Add(-m_percentage); }

private:
    // Apply and Remove share this one path, so that both reach the same three multipliers. A
    // source of coins added to only one direction would leave its bonus behind or take off one
    // that was never given.
    static void Add(float percentage) {
        Entity::AddSCMultiplier(percentage);
        MissionManager::AddSCMultiplier(percentage);
        Chest::AddSCMultiplier(percentage);
    }
};

class ModGamePlaySceneSelector final : public ModifierGamePlay {
public:
    static constexpr std::string_view TARGET_CODE = "scene_selector";
    explicit ModGamePlaySceneSelector(const Definition& def) : ModifierGamePlay(TARGET_CODE, def) {
        m_scenesToInclude = ParseParams(def->Get("param1"));
        m_scenesToExclude = ParseParams(def->Get("param2"));
        RebuildTexts();
    }
    void Apply() override {
        for (const auto& [area, scene] : m_scenesToInclude) LevelManager::AddSceneToInclude(area, scene);
        for (const auto& [area, scene] : m_scenesToExclude) LevelManager::AddSceneToExclude(area, scene);
    }
    // Walks the same lists as Apply, so a pair that the definition names twice is added twice and
    // removed twice.
    void Remove() override {
        for (const auto& [area, scene] : m_scenesToInclude) LevelManager::RemoveSceneToInclude(area, scene);
        for (const auto& [area, scene] : m_scenesToExclude) LevelManager::RemoveSceneToExclude(area, scene);
    }

private:
    using AreasAndScenes = std::vector<std::pair<std::string, std::string>>;

    /// From "area1:sceneA,sceneB;area2:sceneC".
    static AreasAndScenes ParseParams(std::string_view text) {
        // The example above gives (area1, sceneA), (area1, sceneB) and (area2, sceneC): an area is
        // repeated for each of its scenes, and the order of the text is kept.
        AreasAndScenes scenes;
        for (const std::string& entry : Strings::Split(text, ';')) {
            const std::vector<std::string> parts = Strings::Split(entry, ':');
            // An entry needs exactly one colon. "area1" splits into one part and "a:b:c" into
            // three, so both are skipped whole, and an empty parameter yields no pairs.
            if (parts.size() != 2) continue;
            for (const std::string& scene : Strings::Words(parts[1], ",")) scenes.emplace_back(parts[0], scene);
        }
        return scenes;
    }

    AreasAndScenes m_scenesToInclude;
    AreasAndScenes m_scenesToExclude;
};

class ModGamePlayShader final : public ModifierGamePlay {
public:
    static constexpr std::string_view TARGET_CODE = "shader";
    explicit ModGamePlayShader(const Definition& def) : ModifierGamePlay(TARGET_CODE, def) {
        // Any kind other than "keyword" leaves m_keyword empty, which turns Apply and Remove into
        // no-ops.
        if (def->Get("param1") == "keyword") m_keyword = def->Get("param2");
        RebuildTexts();
    }
    bool isLateModifier() const override { return true; }
    void Apply() override { SetKeyword(true); }
    void Remove() override { SetKeyword(false); }

private:
    void SetKeyword(bool on) const {
        if (!m_keyword.empty()) Shader::SetGlobalKeyword(m_keyword, on);
    }

    std::string m_keyword;
};

class ModGamePlaySpawnFrequency final : public ModifierGamePlay {
public:
    static constexpr std::string_view TARGET_CODE = "spawn_frequency";
    explicit ModGamePlaySpawnFrequency(const Definition& def) : ModifierGamePlay(TARGET_CODE, def) {
        m_templateNames = Strings::Words(def->Get("param1"), ";");
        // The member doubles as the fallback: its initialiser has already run, so a definition
        // without param2 keeps 1.
        m_percentage = def->GetAsFloat("param2", m_percentage);
        BuildTextParams({Percent(m_percentage), DefaultColor()});
    }
    void Apply() override {
        for (const std::string& name : m_templateNames) Spawner::AddSpawnFrequency(name, m_percentage);
    }
    // The names alone are enough to undo this one; no negative percentage is passed, unlike in the
    // classes above.
    void Remove() override {
        for (const std::string& name : m_templateNames) Spawner::RemoveSpawnFrequency(name);
    }

private:
    std::vector<std::string> m_templateNames;
    float m_percentage = 1.f;
};

}  // namespace

Shared<Modifier> ModifierGamePlay::CreateFromDefinition(const Definition& def) {
    // These classes are local to this file, so a new one must join this list before a definition
    // can create it.
    return CreateMember<ModGamePlayKillChainFast, ModGamePlayKillChainLonger, ModGamePlayMissionReward,
                        ModGamePlayPetPowerUp, ModGamePlaySC, ModGamePlaySceneSelector, ModGamePlayShader,
                        ModGamePlaySpawnFrequency>(def);
}

}  // namespace game
