#pragma once

#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"
#include "game/menus/map/MapMarker.h"
#include "game/world/entities/Reward.h"

namespace engine {
class Collider;
class ParticleEmitter;
class SceneObject;
}  // namespace engine

namespace game {

class ChomvyLetter;
class ChomvyLetterMapMarker;
enum class DragonTier;
enum class SuperSizeSource;

/// A place where a letter of the letters mode may be hidden, for dragons of at least a tier.
class ChomvyLettersPlaceholder : public Component {
    CLASS(ChomvyLettersPlaceholder, Component)

public:
    DragonTier minTier() const;

private:
    int m_minTier = 0;
};

/// The letters mode of a level: the six letters of "CHOMVY" hidden at points of three difficulties. Collecting one pays
/// its coins and score, and all six give the dragon its super size, after which they are hidden anew.
class ChomvyLettersManager : public Component {
    CLASS(ChomvyLettersManager, Component)

public:
    enum class Difficulties { Easy, Hard, Normal };
    enum class CollectibleLetters { C, H, O, M, V, Y, EnumEnd };
    static constexpr std::string_view LETTERS = "CHOMVY";
    static constexpr int COUNT = static_cast<int>(CollectibleLetters::EnumEnd);

    static bool IsLetterCollected(CollectibleLetters letter);
    static const std::vector<bool>& lettersCollected() { return s_specificLettersCollected; }
    static char ToChar(CollectibleLetters letter) { return LETTERS[static_cast<size_t>(letter)]; }

    void LetterCollected(ChomvyLetter& letter);
    /// A new cycle: every letter hidden again, and the panel emptied.
    void Respawn();
    /// The nearest letter not collected yet; may be none.
    Ptr<SceneObject> GetClosestActiveLetter(Vec3 point) const;
    void ClearSpawnPoints();
    void AddSpawnerPoint(ChomvyLettersPlaceholder* point, Difficulties difficulty);
    /// For developers: a new cycle at once.
    void OnDebugRespawn() { Respawn(); }
    /// For developers: a copy of one letter at every point of the level, and the panel ready for as many.
    void OnSpawnEverywhere(int templateIndex);
    int lettersCollectedCount() const { return m_lettersCollected; }
    int letterCount() const { return static_cast<int>(m_letterTemplates.size()); }

    /// The difficulty of a roll from 1 to 100, by the shares of the rules, among those with a point left.
    static std::optional<Difficulties> ChooseDifficulty(int roll, int easyPercent, int normalPercent,
                                                        const std::array<bool, 3>& hasCandidates);
    /// A tournament run whose modifiers give the dragon a size of their own.
    static bool TournamentChangesDragonSize();
    static constexpr std::string_view DRAGON_SIZE_TARGET = "size";

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Spawn();
    /// For developers: a copy of the first letter at every point, which shows where they are and cannot be collected.
    void ShowAllPoints();
    std::vector<ChomvyLettersPlaceholder*> AllPoints() const;
    Ptr<ChomvyLetter> MakeLetter(int templateIndex);
    void OnSuperSizeToggled(bool activated, SuperSizeSource source);
    void OnStartAllCollected();

    /// Ids of the letters' templates.
    std::vector<std::string> m_letterTemplates;
    std::vector<Ref<ChomvyLettersPlaceholder>> m_easySpawnerPoints;
    std::vector<Ref<ChomvyLettersPlaceholder>> m_normalSpawnerPoints;
    std::vector<Ref<ChomvyLettersPlaceholder>> m_hardSpawnerPoints;
    std::string m_onCollectSound;
    std::string m_onStartLettersCollectedSound;
    std::string m_onLettersCollectedSound;

    static inline std::vector<bool> s_specificLettersCollected;
    std::vector<Ref<SceneObject>> m_instantiatedLetters;
    std::vector<Ref<ChomvyLetter>> m_instantiatedChomvyLetter;
    std::vector<Ref<SceneObject>> m_debugLetters;  // of the developer's tools
    int m_lettersCollected = 0;
    Definition m_data;
    std::vector<int> m_coinAwards;
    std::vector<int> m_scoreAwards;
    Reward m_reward;
};

/// One letter in the level, collected by flying into it.
class ChomvyLetter : public Component {
    CLASS(ChomvyLetter, Component)

public:
    using CollectibleLetters = ChomvyLettersManager::CollectibleLetters;

    CollectibleLetters letter() const { return m_letter; }
    void Init(ChomvyLettersManager* manager, ChomvyLettersPlaceholder* point);
    Ptr<SceneObject> mesh() const { return m_mesh; }
    Ptr<ChomvyLetterMapMarker> mapMarker() const { return m_mapMarker; }
    /// Shows where it is and can no longer be collected.
    void MakeDisplayOnly();

private:
    void OnTriggerEnter(Collider& other) override;
    void Collect();

    static constexpr std::string_view TRIGGERS_LAYER = "Triggers";

    CollectibleLetters m_letter = CollectibleLetters::C;
    Ref<SceneObject> m_mesh;
    Ref<Collider> m_collider;
    Ref<ParticleEmitter> m_particle;
    Ref<ChomvyLettersManager> m_letterManager;
    Ref<ChomvyLetterMapMarker> m_mapMarker;
};

/// A letter on the level map, shown while the letter waits to be found.
class ChomvyLetterMapMarker : public MapMarker {
    CLASS(ChomvyLetterMapMarker, MapMarker)

public:
    /// Shows the marker exactly while its letter is not collected.
    void Refresh();
    void Tint(Color color);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLetterCollected(const Reward& reward) { Refresh(); }

    Ref<ChomvyLetter> m_chomvyLetter;
};

/// Shows which letters of the cycle are collected.
class ChomvyLettersCollectedUiPanelManager : public Component {
    CLASS(ChomvyLettersCollectedUiPanelManager, Component)

private:
    void OnEnable() override;

    std::vector<Ref<SceneObject>> m_lettersSprite;
};

}  // namespace game
