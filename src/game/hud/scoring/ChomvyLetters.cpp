/*
 * Places one collectible letter per template at random points in the level, takes each in when a
 * dragon touches it, and starts a new cycle once the super size that the letters give has ended.
 * The letters are made once and reused: a spawn moves them to their points, and being collected
 * only switches them off. Control runs from a letter's trigger to the manager, which marks it,
 * pays the reward by broadcast and tells the HUD panel. The marks are static, so the map markers
 * and the collected letters' panel read the same state without a reference to the manager. They
 * must be cleared before letters are placed again.
 */
#include "game/hud/scoring/ChomvyLetters.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/ApplicationManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/SuperSizeSource.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/hud/widgets/ChomvyLettersPanel.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/events/GVTournamentManager.h"
#include "game/meta/roster/DragonTier.h"
#include "game/meta/roster/modifiers/ModifierDragon.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/world/weapons/Strike.h"

namespace game {

DESCRIBE(ChomvyLettersPlaceholder, m_minTier)
DESCRIBE(ChomvyLettersManager, m_letterTemplates, m_easySpawnerPoints, m_normalSpawnerPoints, m_hardSpawnerPoints,
         m_onCollectSound, m_onStartLettersCollectedSound, m_onLettersCollectedSound, OnDebugRespawn, OnSpawnEverywhere)
DESCRIBE(ChomvyLetter, m_letter, m_mesh, m_particle, m_mapMarker)
DESCRIBE(ChomvyLetterMapMarker)
DESCRIBE(ChomvyLettersCollectedUiPanelManager, m_lettersSprite)

DragonTier ChomvyLettersPlaceholder::minTier() const {
    // The lowest tier that may find a letter here: Spawn keeps a point when this is not above the
    // player's tier, so a point of tier 2 serves tiers 2 and up.
    return static_cast<DragonTier>(m_minTier);
}

// The manager.

bool ChomvyLettersManager::IsLetterCollected(CollectibleLetters letter) {
    // A letter outside the marks, as when they have not been sized yet, counts as not collected. A
    // negative value turns into a huge index here and so fails the same bounds check.
    const auto index = static_cast<size_t>(letter);
    return index < s_specificLettersCollected.size() && s_specificLettersCollected[index];
}

// Registers the manager and makes the letters, still inactive, for Spawn to place later. Without
// the definition the award lists stay empty, and LetterCollected then leaves the reward's amounts
// as they are.
void ChomvyLettersManager::OnCreate() {
    InstanceManager::setChomvyLettersManager(this);
    m_data = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::CHOMVY_LETTERS, "chomvy_letters");
    if (m_data) {
        m_coinAwards = m_data->GetAsList<int>("coinsAwarded");
        m_scoreAwards = m_data->GetAsList<int>("scoreAwarded");
    }
    for (int i = 0; i < letterCount(); ++i) {
        const Ptr<ChomvyLetter> letter = MakeLetter(i);
        // A letter that failed to load still takes its place as null, so index i means template i
        // in both lists.
        m_instantiatedLetters.emplace_back(letter ? &letter->object() : nullptr);
        m_instantiatedChomvyLetter.emplace_back(letter);
    }
    // The marks are static and outlive a manager, so those of an earlier run are wiped here.
    s_specificLettersCollected.assign(m_letterTemplates.size(), false);
    m_lettersCollected = 0;
    m_reward.origin = "letter";
}

void ChomvyLettersManager::OnDestroy() {
    // Only the registered manager takes itself off, so one that has since registered in its place
    // is kept. Whether the application is alive is asked first, before the instance manager is
    // touched.
    if (ApplicationManager::IsAlive() && InstanceManager::chomvyLettersManager() == this)
        InstanceManager::setChomvyLettersManager(nullptr);
}

// Looks through all three lists of the event's modifiers, since the one that changes the size may
// stand in any of them. Outside a tournament the event is not read at all.
bool ChomvyLettersManager::TournamentChangesDragonSize() {
    if (SceneController::mode() != SceneMode::TOURNAMENT) return false;
    const GVLiveEventDefinition& event = GVLiveDataManager::tournament().data().definition();
    for (const auto* mods : {&event.m_dragonMods, &event.m_laterMods, &event.m_otherMods}) {
        for (const Shared<Modifier>& mod : *mods) {
            if (mod && mod->type() == ModifierDragon::TYPE_CODE && mod->target() == DRAGON_SIZE_TARGET) return true;
        }
    }
    return false;
}

void ChomvyLettersManager::OnStart() {
    // A dragon of another size has no use for the letters' super size.
    if (TournamentChangesDragonSize()) return;
    // After the early return above, the letters made in OnCreate simply stay inactive.
    Spawn();
    if (DebugSettings::showAllCollectibles()) ShowAllPoints();
}

// Makes an inactive copy under the manager, so nothing shows or can be touched before it is
// placed. The index is not checked here: callers must pass one within the templates. Returns null
// if the template fails to load or has no letter on it.
Ptr<ChomvyLetter> ChomvyLettersManager::MakeLetter(int templateIndex) {
    const Ptr<SceneObject> source = GVAddressablesManager::Instance()->LoadTemplate(m_letterTemplates[templateIndex]);
    const Ptr<SceneObject> copy = source ? source->Instantiate(&object()) : nullptr;
    if (!copy) return nullptr;
    copy->SetActive(false);
    return copy->GetComponent<ChomvyLetter>();
}

// Every point that is set, whatever its tier, in the order easy, normal, hard.
std::vector<ChomvyLettersPlaceholder*> ChomvyLettersManager::AllPoints() const {
    std::vector<ChomvyLettersPlaceholder*> points;
    for (const auto* list : {&m_easySpawnerPoints, &m_normalSpawnerPoints, &m_hardSpawnerPoints}) {
        for (const Ref<ChomvyLettersPlaceholder>& point : *list) {
            if (point) points.push_back(point.get());
        }
    }
    return points;
}

void ChomvyLettersManager::ShowAllPoints() {
    if (m_letterTemplates.empty()) return;
    for (ChomvyLettersPlaceholder* point : AllPoints()) {
        const Ptr<ChomvyLetter> letter = MakeLetter(0);
        if (!letter) return;
        m_debugLetters.emplace_back(&letter->object());
        letter->object().SetActive(true);
        // Init has to come before MakeDisplayOnly: it resets the local position and turns the
        // collider on, which would undo the shift and the switched-off collider.
        letter->Init(this, point);
        letter->MakeDisplayOnly();
    }
}

void ChomvyLettersManager::OnSpawnEverywhere(int templateIndex) {
    if (templateIndex < 0 || templateIndex >= letterCount()) return;
    s_specificLettersCollected.assign(s_specificLettersCollected.size(), false);
    m_lettersCollected = 0;
    const std::vector<ChomvyLettersPlaceholder*> points = AllPoints();
    std::vector<Ptr<ChomvyLetter>> letters;
    // All the letters are made before the first is placed, so a template that fails to load leaves
    // no point filled. It also gives one letter per point, so the list below can't run empty.
    for (size_t i = 0; i < points.size(); ++i) {
        const Ptr<ChomvyLetter> letter = MakeLetter(templateIndex);
        if (!letter) return;
        m_debugLetters.emplace_back(&letter->object());
        letters.push_back(letter);
    }
    // Taken from the last one backwards, as the points come easy, normal and hard.
    for (ChomvyLettersPlaceholder* point : points) {
        // With three points and letters made as 0, 1 and 2, the first easy point gets letter 2 and
        // the last hard one letter 0.
        const Ptr<ChomvyLetter> letter = letters.back();
        letters.pop_back();
        letter->object().SetActive(true);
        letter->Init(this, point);
    }
    if (const Ptr<ChomvyLettersPanel> panel = ChomvyLettersPanel::Instance())
        panel->ReInit(static_cast<int>(points.size()));
}

// OnDisable must remove exactly the listeners added here, or a manager enabled again would be
// called twice.
void ChomvyLettersManager::OnEnable() {
    Messenger::AddListener<MessengerEvents::SUPER_SIZE_TOGGLE>({this, &ChomvyLettersManager::OnSuperSizeToggled});
    Messenger::AddListener<MessengerEvents::START_ALL_CHOMVY_LETTERS_COLLECTED>(
        {this, &ChomvyLettersManager::OnStartAllCollected});
}

void ChomvyLettersManager::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::SUPER_SIZE_TOGGLE>({this, &ChomvyLettersManager::OnSuperSizeToggled});
    Messenger::RemoveListener<MessengerEvents::START_ALL_CHOMVY_LETTERS_COLLECTED>(
        {this, &ChomvyLettersManager::OnStartAllCollected});
}

// Expects a roll from 1 to 100. With shares of 50, 30 and 20 and no normal point left, the weights
// are 50, 0 and 20, in total 70. A roll of 72 scales to 49 and picks Easy; a roll of 73 scales to
// 50, which leaves 0 after Easy's share, passes over Normal's weight of 0 and picks Hard.
std::optional<ChomvyLettersManager::Difficulties> ChomvyLettersManager::ChooseDifficulty(
    int roll, int easyPercent, int normalPercent, const std::array<bool, 3>& hasCandidates) {
    // The shares of the difficulties, in the order Easy, Normal, Hard, with those without a point left taken out. A
    // roll over the others' shares then picks what the rolls again would have picked, and can always end.
    const std::array<Difficulties, 3> order{Difficulties::Easy, Difficulties::Normal, Difficulties::Hard};
    // Hard gets what the other two leave, and never less than 0 should they add up to more than
    // 100.
    const std::array<int, 3> shares{easyPercent, normalPercent, std::max(100 - easyPercent - normalPercent, 0)};
    std::array<int, 3> weights{};
    int total = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // Weights go by place in `order` and candidates by the enum's value, so the two indexes
        // must not be swapped.
        if (hasCandidates[static_cast<size_t>(order[i])]) weights[i] = std::max(shares[i], 0);
        total += weights[i];
    }
    // Points may be left only where the share is 0. With Easy at 100 percent and its points used
    // up, the first difficulty that still has a point is taken; there is no result only when none
    // has.
    if (total == 0) {
        for (const Difficulties difficulty : order) {
            if (hasCandidates[static_cast<size_t>(difficulty)]) return difficulty;
        }
        return std::nullopt;
    }
    // Rolls 1 to 100 give 0 to just under the total, so the loop below always finds its share.
    // Only a roll above 100 runs past it.
    int scaled = (roll - 1) * total / 100;
    for (size_t i = 0; i < order.size(); ++i) {
        if (scaled < weights[i]) return order[i];
        scaled -= weights[i];
    }
    return std::nullopt;
}

// Nothing is placed until the first run's tutorial is done. The candidates are gathered afresh on
// each call, so a point used in one cycle can be drawn again in the next.
void ChomvyLettersManager::Spawn() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user || !user->IsTutorialStepCompleted(TutorialStep::FIRST_RUN)) return;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    // With no player, only points open to the first tier are used.
    const DragonTier tier = player ? player->tier() : DragonTier::TIER_0;

    std::array<std::vector<ChomvyLettersPlaceholder*>, 3> candidates;
    const auto fill = [&](Difficulties difficulty, const std::vector<Ref<ChomvyLettersPlaceholder>>& points) {
        for (const Ref<ChomvyLettersPlaceholder>& point : points) {
            if (point && point->minTier() <= tier) candidates[static_cast<size_t>(difficulty)].push_back(point);
        }
    };
    fill(Difficulties::Easy, m_easySpawnerPoints);
    fill(Difficulties::Hard, m_hardSpawnerPoints);
    fill(Difficulties::Normal, m_normalSpawnerPoints);

    const int easy = m_data ? m_data->GetAsInt("easySpawnPercentage", 50) : 50;
    const int normal = m_data ? m_data->GetAsInt("normalSpawnPercentage", 30) : 30;
    for (size_t i = 0; i < m_instantiatedChomvyLetter.size(); ++i) {
        const std::array<bool, 3> has{!candidates[0].empty(), !candidates[1].empty(), !candidates[2].empty()};
        const std::optional<Difficulties> difficulty = ChooseDifficulty(Random::Range(1, 101), easy, normal, has);
        // The lists only shrink, so once no point is left for this letter there is none for those
        // after it either.
        if (!difficulty) break;
        std::vector<ChomvyLettersPlaceholder*>& list = candidates[static_cast<size_t>(*difficulty)];
        // The list can't be empty here, as ChooseDifficulty returns only a difficulty with a
        // candidate. The upper bound is left out of the range, so the pick stays inside the list.
        const auto pick = list.begin() + Random::Range(0, static_cast<int>(list.size()));
        ChomvyLettersPlaceholder* point = *pick;
        // A point leaves the list once drawn, so no two letters of a spawn share it.
        list.erase(pick);
        if (const Ptr<ChomvyLetter> letter = m_instantiatedChomvyLetter[i]) {
            letter->object().SetActive(true);
            letter->Init(this, point);
        }
    }
}

// Takes in one letter: marks it, hands it to the HUD, pays for it, and counts it last. Listeners
// of LETTER_COLLECTED thus find its mark already set but the count still without it.
void ChomvyLettersManager::LetterCollected(ChomvyLetter& letter) {
    GVTrackingManager::Instance()->Notify_ChomvyLetterCollected();
    if (!m_onCollectSound.empty()) AudioController::Play(m_onCollectSound);
    const auto index = static_cast<size_t>(letter.letter());
    if (index < s_specificLettersCollected.size()) s_specificLettersCollected[index] = true;
    if (const Ptr<ChomvyLettersPanel> panel = ChomvyLettersPanel::Instance()) {
        // A letter taken after a full set starts the count over, so that its award is the first
        // one again.
        if (m_lettersCollected == letterCount()) m_lettersCollected = 0;
        panel->TransferLetterToUi(letter);
    }
    // Awards go by how many were taken before, not by which letter it is: the first pays entry 0,
    // the third entry 2. Past the end of a list the last amount set stays in m_reward and is paid
    // again.
    const auto k = static_cast<size_t>(m_lettersCollected);
    if (k < m_coinAwards.size()) m_reward.coins = static_cast<float>(m_coinAwards[k]);
    if (k < m_scoreAwards.size()) m_reward.score = static_cast<float>(m_scoreAwards[k]);
    // The multiplier goes on a copy, since m_reward keeps its amounts between letters. Applied to
    // m_reward itself, 10 coins doubled could become 40 on a letter that has no entry of its own.
    Reward reward = m_reward;
    reward.coins *= RewardManager::rewardAdModifierSettings().spawnersCoinsMultiplier();
    Messenger::Broadcast<MessengerEvents::LETTER_COLLECTED>(reward);
    // The set is full at exactly COUNT, so this runs once in a cycle. OnSuperSizeToggled compares
    // with letterCount() instead: the two must agree for a full set to lead to a respawn.
    if (++m_lettersCollected == COUNT) {
        Messenger::Broadcast<MessengerEvents::EARLY_ALL_CHOMVY_LETTERS_COLLECTED>();
        if (const Ptr<ChomvyLettersPanel> panel = ChomvyLettersPanel::Instance()) panel->AllCollected();
    }
}

void ChomvyLettersManager::Respawn() {
    // The marks are cleared before Spawn because Init refreshes each map marker from them; in the
    // other order the markers would stay hidden.
    s_specificLettersCollected.assign(s_specificLettersCollected.size(), false);
    m_lettersCollected = 0;
    Spawn();
    if (const Ptr<ChomvyLettersPanel> panel = ChomvyLettersPanel::Instance()) panel->ReInit(letterCount());
}

// Its start plays the sound; its end begins the next cycle, but only if the set is still full.
// Super size from any other source is ignored.
void ChomvyLettersManager::OnSuperSizeToggled(bool activated, SuperSizeSource source) {
    if (source != SuperSizeSource::LETTERS) return;
    if (activated) {
        if (!m_onLettersCollectedSound.empty()) AudioController::Play(m_onLettersCollectedSound);
    } else if (m_lettersCollected == letterCount()) {
        Respawn();
    }
}

void ChomvyLettersManager::OnStartAllCollected() {
    if (!m_onStartLettersCollectedSound.empty()) AudioController::Play(m_onStartLettersCollectedSound);
}

// Null when every letter has been collected. Squared lengths order the same as lengths, so no root
// is needed.
Ptr<SceneObject> ChomvyLettersManager::GetClosestActiveLetter(Vec3 point) const {
    Ptr<SceneObject> closest;
    float best = std::numeric_limits<float>::max();
    for (const Ref<ChomvyLetter>& letter : m_instantiatedChomvyLetter) {
        if (!letter || IsLetterCollected(letter->letter())) continue;
        const float distance = (letter->transform().position() - point).lengthSquared();
        if (distance < best) {
            best = distance;
            closest = &letter->object();
        }
    }
    return closest;
}

// Takes effect at the next Spawn; letters already placed stay where they are.
void ChomvyLettersManager::ClearSpawnPoints() {
    m_easySpawnerPoints.clear();
    m_normalSpawnerPoints.clear();
    m_hardSpawnerPoints.clear();
}

void ChomvyLettersManager::AddSpawnerPoint(ChomvyLettersPlaceholder* point, Difficulties difficulty) {
    switch (difficulty) {
        case Difficulties::Easy: m_easySpawnerPoints.emplace_back(point); break;
        case Difficulties::Normal: m_normalSpawnerPoints.emplace_back(point); break;
        case Difficulties::Hard: m_hardSpawnerPoints.emplace_back(point); break;
    }
}

// A letter.

void ChomvyLetter::Init(ChomvyLettersManager* manager, ChomvyLettersPlaceholder* point) {
    // Puts the letter on its point and undoes what Collect switched off, so the same object serves
    // cycle after cycle.
    m_letterManager = manager;
    object().SetParent(&point->object(), Keep::Local);
    transform().setLocalPosition({0.f, 0.f, 0.f});
    transform().setLocalScale({1.f, 1.f, 1.f});
    // Found at the first Init and kept; MakeDisplayOnly and Collect rely on it having been found.
    if (!m_collider) m_collider = GetComponent<Collider>();
    if (m_collider) m_collider->setEnabled(true);
    setEnabled(true);
    if (m_particle) m_particle->Play();
    // A letter of the last cycle comes back from the HUD, where its model was drawn with the interface.
    object().setLayer(Layers::Find(TRIGGERS_LAYER));
    if (m_mesh) {
        m_mesh->setLayer(Layers::DEFAULT);
        for (SceneObject* child : m_mesh->children()) child->setLayer(Layers::DEFAULT);
        // Local values are kept on the change of parent and then reset, so nothing of its place,
        // size or turn in the HUD remains.
        m_mesh->SetParent(&object(), Keep::Local);
        m_mesh->transform().setLocalPosition({0.f, 0.f, 0.f});
        m_mesh->transform().setLocalScale({1.f, 1.f, 1.f});
        m_mesh->transform().setLocalRotation(Quat());
        m_mesh->SetActive(true);
    }
    // The marker shows only if the letter's mark has been cleared by now.
    if (m_mapMarker) m_mapMarker->Refresh();
}

void ChomvyLetter::MakeDisplayOnly() {
    if (m_mapMarker) m_mapMarker->Tint(Color::red.WithAlpha(0.5f));
    // Adds to the position that Init set, so a second call without Init would shift it further.
    transform().setLocalPosition(transform().localPosition() + Vec3(0.f, 0.f, 1.f));
    if (m_collider) m_collider->setEnabled(false);
}

void ChomvyLetter::OnTriggerEnter(Collider& other) {
    // Collect disables the letter, so a further contact ends here.
    if (!enabled() || !Strike::IsDragon(other)) return;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (player && player->IsIntroMovement()) return;
    // Marks go by letter, not by object, so of several copies of one letter only the first touched
    // counts in a cycle.
    if (ChomvyLettersManager::IsLetterCollected(m_letter)) return;
    Collect();
}

void ChomvyLetter::Collect() {
    // The manager hears of it first, while the letter is still enabled and its collider on. Only
    // the component is disabled, not the object, and Init turns it on again.
    if (m_letterManager) m_letterManager->LetterCollected(*this);
    if (m_collider) m_collider->setEnabled(false);
    setEnabled(false);
    if (m_particle) {
        m_particle->Stop();
        m_particle->Clear();
    }
}

// Its place on the map.

void ChomvyLetterMapMarker::OnCreate() {
    MapMarker::OnCreate();
    // The marker must sit directly under its letter. Without one there, Refresh leaves it as it
    // is.
    if (const Ptr<Transform> parent = transform().parent())
        m_chomvyLetter = parent->object().GetComponent<ChomvyLetter>();
    // Listens from creation to destruction rather than while enabled, so a hidden marker still
    // hears of collected letters.
    Messenger::AddListener<MessengerEvents::LETTER_COLLECTED>({this, &ChomvyLetterMapMarker::OnLetterCollected});
}

void ChomvyLetterMapMarker::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::LETTER_COLLECTED>({this, &ChomvyLetterMapMarker::OnLetterCollected});
    MapMarker::OnDestroy();
}

void ChomvyLetterMapMarker::Refresh() {
    if (m_chomvyLetter) setShowMarker(!ChomvyLettersManager::IsLetterCollected(m_chomvyLetter->letter()));
}

void ChomvyLetterMapMarker::Tint(Color color) {
    for (SpriteRenderer* sprite : object().GetComponentsInChildren<SpriteRenderer>(true)) sprite->setColor(color);
}

// The collected letters.

void ChomvyLettersCollectedUiPanelManager::OnEnable() {
    // Sprite i stands for the letter whose enum value is i, so the list must follow the enum's
    // order, and an empty slot still holds its place. The marks are read only on enabling: a
    // letter taken while this shows appears the next time.
    for (size_t i = 0; i < m_lettersSprite.size(); ++i) {
        if (m_lettersSprite[i])
            m_lettersSprite[i]->SetActive(
                ChomvyLettersManager::IsLetterCollected(static_cast<ChomvyLettersManager::CollectibleLetters>(i)));
    }
}

}  // namespace game
