/*
 * Runs a bonus level from loading to its end. When the level is loaded, `ReadDefinitions` fills
 * the config from the rules and switches scene items on or off; the blessing popup follows, then
 * the countdown, and the start message arms the immunity timer. Enough kills, the goal's trigger
 * or a knock-out lead to an end, which `m_ended` lets through once and `Track_GameEnd` records.
 * `m_goalMet` is set before a goblin victory is announced, so a late failure cannot undo it. Much
 * of the flow passes from one handler to the next through `Messenger`.
 */
#include "game/bosses/bonus/BonusController.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Scenes.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/bosses/BonusLevelChallenges.h"
#include "game/bosses/bonus/BonusTraps.h"
#include "game/bosses/bonus/Ghost.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/fx/DragonParticleController.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fire/FuryRushToggled.h"
#include "game/fx/particles/ParticleControl.h"
#include "game/hud/root/UIGameEntitySignaler.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupManager.h"
#include "game/world/entities/IEntity.h"
#include "game/world/entities/Reward.h"

namespace game {

// The remaining fields of the config are not described; they are filled while the level loads and
// runs.
DESCRIBE(BonusConfig, m_delayShowBlessingsPopup, m_zoomOutVictoryDistance, m_countdown)
DESCRIBE(BonusController, m_config, m_blessingParticle, m_permanentBlessingParticle)
DESCRIBE(BonusAvoidDamageGoal, m_particleData, m_particleAnchor, m_audioWhenEntering)

namespace {

// These names tie a delayed call to its cancellation, so both must use the same one.
constexpr std::string_view SHOW_BLESSING = "ShowPopupBlessing";
constexpr std::string_view SHOW_COUNTDOWN = "ShowPopupCountdown";
constexpr std::string_view DISABLE_IMMUNITY = "DisableImmunity";
constexpr std::string_view DELAY_LEVEL_END = "DelayLevelEnd";
constexpr std::string_view DELAYED_VICTORY = "DelayedVictory";

// Compared exactly, case included, unlike the star's sku.
constexpr std::array<std::string_view, 13> GOBLINS{
    "Bomber",   "Miner",      "Driller",     "Spartakus",          "Unka",       "Guardian", "Worker", "Worker01",
    "Worker02", "WorkerWife", "WorkerSpace", "WorkerSpaceWalking", "WorkerMiner"};

UserProfile& User() {
    return *UsersManager::currentUser();
}

std::string Challenge() {
    return User().bonusLevelChallenge;
}

}  // namespace

// The configuration.

BonusConfig::ChallengeType BonusConfig::GetChallengeType() const {
    if (Strings::EqualsIgnoringCase(m_challengeType, "race")) return ChallengeType::Race;
    if (Strings::EqualsIgnoringCase(m_challengeType, "kill_goblins")) return ChallengeType::KillGoblins;
    return ChallengeType::AvoidDamage;
}

GhostPath* BonusConfig::GetRandomGhostPath() const {
    if (m_paths.empty()) return nullptr;
    // `PrepareTraps` has already dropped the paths without a scene object, so the draw is among
    // those that had one.
    return m_paths[Random::Range(0, static_cast<int>(m_paths.size()))].ghostPath.get();
}

void BonusConfig::LoadBlessingDefinition(std::string_view blessingSku) {
    const Definition def =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BONUS_LEVEL_BLESSINGS, blessingSku);
    // The same sku in another case counts as already there, since `GetBlessingBySku` ignores case.
    if (!def || GetBlessingBySku(blessingSku)) return;

    Blessing blessing;
    blessing.sku = std::string(blessingSku);
    const int priceHC = def->GetAsInt("priceHC");
    const int priceSC = def->GetAsInt("priceSC");
    // The order decides when several prices are set. An advert comes first and keeps the hard
    // price beside it; then hard beats soft, so 5 hard and 1000 soft sells for 5 hard. With 0 hard
    // and 500 soft it costs 500 soft.
    if (def->GetAsBool("isRewardedAd")) {
        blessing.currencyType = CurrencyType::RewardedAd;
        blessing.price = priceHC;
    } else if (priceHC == 0 && priceSC == 0) {
        blessing.currencyType = CurrencyType::None;
    } else if (priceHC >= 1) {
        blessing.currencyType = CurrencyType::Hard;
        blessing.price = priceHC;
    } else {
        blessing.currencyType = CurrencyType::Soft;
        blessing.price = priceSC;
    }
    const std::string type = def->Get("type");
    if (Strings::EqualsIgnoringCase(type, "immunity")) {
        blessing.type = BlessingType::Immunity;
    } else if (Strings::EqualsIgnoringCase(type, "speed")) {
        blessing.type = BlessingType::Speed;
    } else if (Strings::EqualsIgnoringCase(type, "boost")) {
        blessing.type = BlessingType::Boost;
    } else if (Strings::EqualsIgnoringCase(type, "time")) {
        blessing.type = BlessingType::Time;
    } else {
        // Leaves before the blessing is added, so an unknown kind never reaches the list with the
        // default immunity.
        return;
    }
    blessing.powerupValue = def->GetAsFloat("powerupValue", 1.f);
    blessing.templateName = def->Get("prefab");
    blessing.permanentTemplate = def->Get("permanentPrefab");
    blessing.icon = def->Get("icon");
    blessing.audio = def->Get("audio");
    blessing.tidName = def->Get("tidName");
    blessing.tidDesc = def->Get("tidDesc");
    m_blessings.push_back(std::move(blessing));
}

// The pointer looks into the vector and may dangle once a blessing is added or the list is
// cleared.
const BonusConfig::Blessing* BonusConfig::GetBlessingBySku(std::string_view blessingSku) const {
    const auto found = std::ranges::find_if(
        m_blessings, [&](const Blessing& blessing) { return Strings::EqualsIgnoringCase(blessing.sku, blessingSku); });
    return found == m_blessings.end() ? nullptr : &*found;
}

void BonusConfig::Blessing::Apply() const {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    switch (type) {
        case BlessingType::Immunity:
            // `OnBlessingImmunity` picks this up; for this kind the value is a duration.
            Messenger::Broadcast<MessengerEvents::BONUS_BLESSING_IMMUNITY>(powerupValue);
            break;
        case BlessingType::Speed:
            if (const Ptr<DragonMotion> motion = player ? player->dragonMotion() : nullptr) {
                motion->AddSpeedModifier(powerupValue);
                motion->RecalculateDragonForce();
            }
            break;
        case BlessingType::Boost:
            if (!player) break;
            player->AddBoostBonus(powerupValue);
            if (const Ptr<DragonMotion> motion = player->dragonMotion()) motion->RecalculateDragonForce();
            if (const Ptr<DragonBreathBehaviour> breath = player->breathBehaviour()) breath->RecalculateSize();
            break;
        case BlessingType::Time:
            // The fraction is cut off: 10.9 adds 10.
            Messenger::Broadcast<MessengerEvents::BONUS_ADD_TIME>(static_cast<int>(std::trunc(powerupValue)));
            break;
    }
}

// The controller.

Ptr<BonusController> BonusController::Find() {
    return Scenes::FindComponent<BonusController>();
}

std::string BonusController::CategoryOf(std::string_view challengeSku) {
    return "BONUS_LEVEL_" + Strings::ToUpper(challengeSku);
}

// Returns the part between the first two underscores: "trap_mine_02" gives "mine", "trap_mine"
// also gives "mine", and a sku without an underscore gives an empty string. Objects in the scene
// are matched by this short name.
std::string BonusController::ParseTrapSku(std::string_view sku) {
    const size_t first = sku.find('_');
    if (first == std::string_view::npos) return {};
    const size_t second = sku.find('_', first + 1);
    return std::string(
        sku.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
}

bool BonusController::IsGoblin(std::string_view entitySku) {
    return std::ranges::find(GOBLINS, entitySku) != GOBLINS.end();
}

// Each listener added here needs its counterpart in `RemoveListeners`.
void BonusController::OnCreate() {
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    Messenger::AddListener<MessengerEvents::BONUS_BLESSING_CHOOSED>({this, &BonusController::OnBlessingChossed});
    Messenger::AddListener<MessengerEvents::BONUS_LEVEL_END>({this, &BonusController::OnBonusLevelEnd});
    Messenger::AddListener<MessengerEvents::BONUS_POWERUP_BOOST>({this, &BonusController::OnBonusPowerUpBoost});
    Messenger::AddListener<MessengerEvents::ENTITY_KILLED>({this, &BonusController::OnEntityKilled});
    Messenger::AddListener<MessengerEvents::BONUS_BLESSING_IMMUNITY>({this, &BonusController::OnBlessingImmunity});
    Messenger::AddListener<MessengerEvents::BONUS_LEVEL_START>({this, &BonusController::OnBonusLevelStart});
    Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, &BonusController::OnPlayerKO});
    m_listening = true;
    m_killedCounter = 0;
    m_blessingImmunityDuration = 0.f;
    // Frames are needed just while a speed power-up runs; `OnBonusPowerUpBoost` switches them on.
    setEnabled(false);
    m_config.m_earnedStars = 0;
    m_config.m_isHighScore = false;
}

void BonusController::OnDestroy() {
    RemoveListeners();
}

void BonusController::RemoveListeners() {
    // Pending calls are cancelled first, whether or not the listeners are still there.
    CancelCall(SHOW_COUNTDOWN);
    CancelCall(SHOW_BLESSING);
    CancelCall(DISABLE_IMMUNITY);
    CancelCall(DELAY_LEVEL_END);
    // This runs both when the game ends and on destruction; the flag makes the second pass skip
    // the removal.
    if (!std::exchange(m_listening, false)) return;
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::RemoveListener(BroadcastEventType::GAME_ENDED, this);
    Broadcaster::RemoveListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    Messenger::RemoveListener<MessengerEvents::BONUS_BLESSING_CHOOSED>({this, &BonusController::OnBlessingChossed});
    Messenger::RemoveListener<MessengerEvents::BONUS_LEVEL_END>({this, &BonusController::OnBonusLevelEnd});
    Messenger::RemoveListener<MessengerEvents::BONUS_POWERUP_BOOST>({this, &BonusController::OnBonusPowerUpBoost});
    Messenger::RemoveListener<MessengerEvents::ENTITY_KILLED>({this, &BonusController::OnEntityKilled});
    Messenger::RemoveListener<MessengerEvents::BONUS_BLESSING_IMMUNITY>({this, &BonusController::OnBlessingImmunity});
    Messenger::RemoveListener<MessengerEvents::BONUS_LEVEL_START>({this, &BonusController::OnBonusLevelStart});
    Messenger::RemoveListener<MessengerEvents::PLAYER_KO>({this, &BonusController::OnPlayerKO});
}

void BonusController::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    switch (eventType) {
        case BroadcastEventType::GAME_LEVEL_LOADED:
            // The blessings have to be in the config before the popup that offers them opens.
            ReadDefinitions();
            CallAfter(SHOW_BLESSING, m_config.m_delayShowBlessingsPopup, {this, &BonusController::ShowPopupBlessing});
            break;
        case BroadcastEventType::GAME_ENDED: RemoveListeners(); break;
        case BroadcastEventType::FURY_RUSH_TOGGLED:
            // The end of a rush arrives with the same event and is not passed on.
            if (static_cast<const FuryRushToggled&>(info).activated)
                Messenger::Broadcast<MessengerEvents::BONUS_LEVEL_FIRE_RUSH>();
            break;
        default: break;
    }
}

void BonusController::ReadDefinitions() {
    UserProfile& user = User();
    // The default is written into the profile, so the later lookups by `Challenge()` use the same
    // sku.
    if (user.bonusLevelChallenge.empty()) user.bonusLevelChallenge = DEFAULT_CHALLENGE;
    const std::string challenge = user.bonusLevelChallenge;
    const std::string category = CategoryOf(challenge);
    const Ptr<DefinitionsManager> rules = DefinitionsManager::SharedInstance();

    // For a challenge named "race" this is the row "race_config" in the category
    // "BONUS_LEVEL_RACE".
    if (const Definition def = rules->GetDefinition(category, challenge + "_config")) {
        m_config.m_countdown = def->GetAsInt("countdown");
        m_config.m_blessings.clear();
        if (const std::string blessings = def->Get("blessings"); !blessings.empty()) {
            for (const std::string& sku : Strings::Split(blessings, ';')) m_config.LoadBlessingDefinition(sku);
        }
        m_config.m_challengeType = def->Get("challengeType");
        const BonusConfig::ChallengeType type = m_config.GetChallengeType();
        // Other kinds leave the goal as it was; `OnEntityKilled` reads it for this kind alone.
        if (type == BonusConfig::ChallengeType::KillGoblins) m_config.m_challengeGoal = def->GetAsInt("challengeGoal");
        if (type == BonusConfig::ChallengeType::Race) {
            m_config.m_ghostTemplate = def->Get("ghostPrefab");
            if (m_config.m_ghostTemplate.empty()) m_config.m_ghostTemplate = BonusConfig::DEFAULT_GHOST;
        }
        m_config.m_rewardTokens = def->GetAsInt("rewardTokens");
        m_config.m_totalStars = def->GetAsInt("totalStars");
    } else {
        // The config keeps its present values, while the items below are still read.
        Log::Warning("The bonus challenge {} has no {}_config in {}", challenge, challenge, category);
    }

    // Rows switched off in the rules are dropped here, so a list holds just what may appear in the
    // level.
    const auto enabledOfType = [&](std::string_view type) {
        std::vector<Definition> items = rules->GetDefinitionsByVariable(category, "type", type);
        std::erase_if(items, [](const Definition& item) { return !item->GetAsBool("enabled"); });
        return items;
    };
    m_config.m_traps.clear();
    for (const Definition& item : enabledOfType("trap"))
        m_config.m_traps.push_back({ParseTrapSku(item->Get("sku")), item->GetAsFloat("trapDamage", 1.f)});
    m_config.m_walls.clear();
    for (const Definition& item : enabledOfType("wall")) m_config.m_walls.push_back({ParseTrapSku(item->Get("sku"))});
    m_config.m_powerups.clear();
    for (const Definition& item : enabledOfType("powerup"))
        m_config.m_powerups.push_back({ParseTrapSku(item->Get("sku"))});
    m_config.m_enemies.clear();
    // Rows of type "spawner" fill the enemies; `PrepareTraps` pairs them with the spawners of the
    // scene.
    for (const Definition& item : enabledOfType("spawner"))
        m_config.m_enemies.push_back({ParseTrapSku(item->Get("sku"))});
    m_config.m_paths.clear();
    for (const Definition& item : enabledOfType("path")) m_config.m_paths.push_back({ParseTrapSku(item->Get("sku"))});

    // The scene is set up before the message goes out, so listeners find the config and the items
    // in their final state.
    PrepareTraps();
    Messenger::Broadcast<MessengerEvents::DEFINITIONS_LOADED>();
}

// Walks over the scene objects rather than the rules: an object whose sku is not in the list for
// its type is switched off, so what the rules leave out vanishes from the level.
void BonusController::PrepareTraps() {
    const auto matches = [](const auto& list, const std::string& sku) {
        return std::ranges::find_if(list, [&](const auto& record) { return record.sku == sku; });
    };
    for (BonusTrap* trap : Scenes::FindComponents<BonusTrap>()) {
        const std::string& sku = trap->sku();
        SceneObject& item = trap->object();
        switch (trap->type()) {
            case BonusTrap::BonusTrapType::Trap:
                if (const auto found = matches(m_config.m_traps, sku); found != m_config.m_traps.end()) {
                    // The damage is in place before the trap becomes active.
                    trap->SetDamage(found->damage);
                    item.SetActive(true);
                } else {
                    item.SetActive(false);
                }
                break;
            case BonusTrap::BonusTrapType::Wall:
                item.SetActive(matches(m_config.m_walls, sku) != m_config.m_walls.end());
                break;
            case BonusTrap::BonusTrapType::Powerup:
                item.SetActive(matches(m_config.m_powerups, sku) != m_config.m_powerups.end());
                break;
            case BonusTrap::BonusTrapType::Spawner:
                item.SetActive(matches(m_config.m_enemies, sku) != m_config.m_enemies.end());
                break;
            case BonusTrap::BonusTrapType::Path:
                // `matches` takes the list as const, so its iterator could not be written through;
                // the ghost path is stored here.
                if (const auto found =
                        std::ranges::find_if(m_config.m_paths, [&](const auto& path) { return path.sku == sku; });
                    found != m_config.m_paths.end()) {
                    item.SetActive(true);
                    // If several objects share a sku, the last one visited supplies the path.
                    found->ghostPath = trap->GetComponent<GhostPath>();
                } else {
                    item.SetActive(false);
                }
                break;
        }
    }
    // A path whose scene object is missing can give no ghost; the race is then one that the ghost cannot win.
    std::erase_if(m_config.m_paths, [&](const BonusConfig::Path& path) {
        if (path.ghostPath) return false;
        Log::Warning("The ghost path {} of the bonus challenge {} is not in the level", path.sku, Challenge());
        return true;
    });
}

void BonusController::ShowPopupBlessing() {
    PopupManager::OpenPopupInstant(PATH_BLESSINGS);
}

void BonusController::ShowPopupCountdown() {
    PopupManager::OpenPopupInstant(PATH_COUNTDOWN);
}

void BonusController::OnBlessingChossed(const std::string& blessingSku) {
    // Kept for the tracking at the end of the run; empty when no blessing was chosen.
    m_blessing = blessingSku;
    if (!m_blessing.empty()) {
        if (const BonusConfig::Blessing* blessing = m_config.GetBlessingBySku(m_blessing)) {
            blessing->Apply();
            SpawnBlessingParticles(*blessing);
            if (!blessing->audio.empty()) AudioController::Play(blessing->audio, transform());
        }
    }
    // The countdown follows in either case, also when no blessing was taken or its sku is unknown.
    CallAfter(SHOW_COUNTDOWN, 1.f, {this, &BonusController::ShowPopupCountdown});
}

// Spawns up to two effects. The first starts at an anchor and is then attached to the dragon so
// that it moves along; the second hangs on the shield anchor, and its control is kept so that
// `DisableImmunity` can stop it.
void BonusController::SpawnBlessingParticles(const BonusConfig::Blessing& blessing) {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) return;
    const Ptr<DragonParticleController> particles = player->particleController();
    if (!blessing.templateName.empty()) {
        m_blessingParticle.name = blessing.templateName;
        m_blessingParticle.CreatePool();
        const Ptr<Transform> anchor = particles ? particles->levelUpAnchor() : nullptr;
        if (const Ptr<SceneObject> spawned =
                m_blessingParticle.Spawn(anchor ? anchor->position() : player->transform().position()))
            spawned->transform().SetParent(&player->transform());
    }
    if (!blessing.permanentTemplate.empty()) {
        m_permanentBlessingParticle.name = blessing.permanentTemplate;
        m_permanentBlessingParticle.CreatePool();
        Ptr<Transform> anchor = particles ? particles->shieldAnchor() : nullptr;
        // A dragon without a shield anchor carries the effect on its own transform.
        if (!anchor) anchor = &player->transform();
        if (const Ptr<SceneObject> spawned = m_permanentBlessingParticle.Spawn(anchor.get()))
            m_permanentBlessingParticleControl = spawned->GetComponent<ParticleControl>();
    }
}

// The dragon is invulnerable from the choice on, but the clock starts with the run in
// `OnBonusLevelStart`. With a duration of 10, the time spent in the countdown takes nothing off
// these 10.
void BonusController::OnBlessingImmunity(float duration) {
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) player->setModInvulnerable(true);
    m_blessingImmunityDuration = duration;
}

void BonusController::OnBonusLevelStart() {
    // Zero means that no immunity was chosen, so there is nothing to end.
    if (m_blessingImmunityDuration > 0.f)
        CallAfter(DISABLE_IMMUNITY, m_blessingImmunityDuration, {this, &BonusController::DisableImmunity});
}

void BonusController::DisableImmunity() {
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) player->setModInvulnerable(false);
    if (m_permanentBlessingParticleControl) m_permanentBlessingParticleControl->Stop();
    Messenger::Broadcast<MessengerEvents::BONUS_BLESSING_IMMUNITY_LOST>();
}

void BonusController::OnEntityKilled(Transform*, IEntity* entity, const Reward&, KillType) {
    if (!entity) return;
    // Stars count in each kind of challenge, also after the goal is reached, because this comes
    // before the checks below.
    if (Strings::EqualsIgnoringCase(entity->sku(), STAR_SKU)) {
        ++m_config.m_earnedStars;
        Messenger::Broadcast<MessengerEvents::BONUS_STAR_COLLECTED>(m_config.m_earnedStars);
    }
    if (m_runFinished || m_config.GetChallengeType() != BonusConfig::ChallengeType::KillGoblins) return;
    if (!IsGoblin(entity->sku())) return;
    ++m_killedCounter;
    Messenger::Broadcast<MessengerEvents::BONUS_GOBLIN_KILLED>(m_killedCounter);
    // With a goal of 10 the tenth goblin wins. `m_runFinished` keeps later kills from scheduling a
    // second victory, and `m_goalMet` secures the win during the delay.
    if (m_killedCounter >= m_config.m_challengeGoal) {
        m_runFinished = true;
        m_goalMet = true;
        CallAfter(DELAYED_VICTORY, VICTORY_DELAY, {this, &BonusController::DelayedVictory});
    }
}

void BonusController::DelayedVictory() {
    // The controller hears this too: `OnBonusLevelEnd` then waits `VICTORY_DELAY` once more before
    // the run ends.
    Messenger::Broadcast<MessengerEvents::BONUS_LEVEL_END>(true, std::string());
}

void BonusController::OnBonusLevelEnd(bool victory, const std::string& failReason) {
    // Left before `m_ended` is set, so an end without a run does not use up the one that counts.
    if (!InstanceManager::gameSceneController()) return;
    // The first end decides, and a goal once met wins whatever comes in the moments before the victory is told.
    if (std::exchange(m_ended, true)) return;
    // A failure reported after the goal was met turns into a victory, and its reason is dropped.
    const bool won = victory || m_goalMet;
    m_goalMet = won;
    const std::string reason = won ? std::string() : failReason;
    m_failReason = reason;
    const Shared<BonusLevelChallenges>& record = User().bonusLevelChallenges();
    // Compared before `Track_GameEnd` hands this run's stars to the record. With a best of 7, 8
    // stars are a high score and 7 are not.
    m_config.m_isHighScore = record && m_config.m_earnedStars > record->GetBonusLevelHighscore(Challenge());
    // `Track_GameEnd` reads this, so it is set before the call.
    m_isVictory = won;
    if (won) {
        // A victory leaves time before the run closes; a failure closes it at once.
        CallAfter(DELAY_LEVEL_END, VICTORY_DELAY, {this, &BonusController::DelayLevelEnd});
    } else {
        DelayLevelEnd();
    }
    Track_GameEnd(reason);
}

void BonusController::DelayLevelEnd() {
    if (const Ptr<GameSceneController> run = InstanceManager::gameSceneController()) run->EndGame(true);
}

void BonusController::OnPlayerKO(DamageType, Transform*) {
    // A knock-out after the goal is met leaves the victory standing; the run ends by the death's own path.
    if (m_goalMet) return OnBonusLevelEnd(true, {});
    // A knock-out after an end that was already counted is not tracked a second time.
    if (std::exchange(m_ended, true)) return;
    m_failReason = "dead";
    Track_GameEnd("dead");
}

void BonusController::Track_GameEnd(const std::string& failReason) {
    const std::string challenge = Challenge();
    const Shared<BonusLevelChallenges>& record = User().bonusLevelChallenges();
    int collected = 0;
    int best = 0;
    if (record) {
        // Stars are added on a victory alone: a failed run with 12 stars reports 0 collected. The
        // maximum below is updated win or lose.
        if (m_isVictory) {
            record->AddBonusLevelEarnedStars(challenge, m_config.m_earnedStars);
            collected = m_config.m_earnedStars;
        }
        best = record->GetBonusLevelDataBySku(challenge)->SetMaxStarsCollected(m_config.m_earnedStars);
    }
    const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
    GVTrackingManager::Instance()->Notify_BonusGameEnd(challenge, m_config.m_challengeType, m_isVictory, collected,
                                                       best, failReason,
                                                       static_cast<int>(run ? run->elapsedSeconds() : 0.f), m_blessing);
    // The stars are kept at once, so that no crash between here and the next save loses them.
    PersistenceFacade::instance()->Save_Request();
}

void BonusController::OnBonusPowerUpBoost(float multiplier, float duration) {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const Ptr<DragonMotion> motion = player ? player->dragonMotion() : nullptr;
    if (!motion) return;
    // Two speed-ups add their times: 3 seconds left and a new 5 make 8. If the new or the running
    // effect is a slowdown, the new time replaces the old one, so that neither stretches the
    // other. The multiplier is the new one in both cases.
    if (multiplier < 1.f || motion->bonusSpeedMultiplier() < 1.f) {
        m_powerupDuration = duration;
    } else {
        m_powerupDuration += duration;
    }
    motion->setBonusSpeedMultiplier(multiplier);
    setEnabled(true);
}

void BonusController::OnFrame() {
    m_powerupDuration -= Time::Delta();
    if (m_powerupDuration > 0.f) return;
    // Brought back from below zero, because the next speed-up adds to it.
    m_powerupDuration = 0.f;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (const Ptr<DragonMotion> motion = player ? player->dragonMotion() : nullptr)
        motion->setBonusSpeedMultiplier(1.f);
    setEnabled(false);
}

// The goal.

void BonusAvoidDamageGoal::OnCreate() {
    if (m_particleData.IsValid()) m_particleData.CreatePool();
    Messenger::AddListener<MessengerEvents::BONUS_LEVEL_START>({this, &BonusAvoidDamageGoal::OnBonusLevelStart});
    Messenger::AddListener<MessengerEvents::BONUS_LEVEL_END>({this, &BonusAvoidDamageGoal::OnBonusLevelEnd});
}

void BonusAvoidDamageGoal::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BONUS_LEVEL_START>({this, &BonusAvoidDamageGoal::OnBonusLevelStart});
    Messenger::RemoveListener<MessengerEvents::BONUS_LEVEL_END>({this, &BonusAvoidDamageGoal::OnBonusLevelEnd});
}

void BonusAvoidDamageGoal::OnBonusLevelStart() {
    const Ptr<BonusController> controller = BonusController::Find();
    // The goal ends races and damage avoidance, so the marker shows for those; killing goblins has
    // no place to reach. Without a controller it stays hidden.
    ShowPointer(controller && controller->GetConfig().GetChallengeType() != BonusConfig::ChallengeType::KillGoblins);
}

void BonusAvoidDamageGoal::OnBonusLevelEnd(bool, const std::string&) {
    ShowPointer(false);
}

void BonusAvoidDamageGoal::ShowPointer(bool show) {
    const Ptr<UIGameEntitySpawn> spawn = GetComponent<UIGameEntitySpawn>();
    if (const Ptr<SceneObject> pointer = spawn ? spawn->instance() : nullptr) pointer->SetActive(show);
}

void BonusAvoidDamageGoal::OnTriggerEnter(Collider& other) {
    const Ptr<BonusController> controller = BonusController::Find();
    // When goblins are to be killed, flying through the goal has no effect.
    if (!controller || controller->GetConfig().GetChallengeType() == BonusConfig::ChallengeType::KillGoblins) return;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    // The collider may sit on a child of the dragon, so the search goes up through the parents.
    // Whatever does not belong to the player is turned away here.
    if (!player || other.object().GetComponentInParents<DragonPlayer>() != player) return;
    // Switched off before the rest, so that another collider of the dragon does not set off the
    // victory again.
    setEnabled(false);
    object().SetActive(false);
    if (m_particleData.IsValid())
        m_particleData.Spawn(m_particleAnchor ? m_particleAnchor->position() : transform().position());
    // Played at a position rather than on this object's transform, since the object is already
    // inactive.
    if (!m_audioWhenEntering.empty()) AudioController::Play(m_audioWhenEntering, transform().position());
    // Sent while the dragon is still active; it is hidden afterwards and the camera is then told
    // to pull back.
    Messenger::Broadcast<MessengerEvents::BONUS_LEVEL_END>(true, std::string());
    player->object().SetActive(false);
    Messenger::Broadcast<MessengerEvents::BONUS_CAMERA_ZOOM_OUT>(controller->GetConfig().m_zoomOutVictoryDistance);
}

}  // namespace game
