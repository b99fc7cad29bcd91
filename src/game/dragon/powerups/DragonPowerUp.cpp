/*
 * Collects the powers of a dragon's skin and pets and spreads them over three targets: the
 * dragon's own behaviours, the multipliers shared by the world's entities, and the timed golden
 * effect of this component. ApplyPowerups picks the skin and pets by game mode and passes each
 * power to SetPowerUp, Apply and, for stats of the dragon itself, ApplyToDragon. Values come from
 * a pet's soul where it has one, else from the power's definition. What goes into the entity
 * multipliers is also summed in member totals, so that it can be taken back on destruction. The
 * static half at the end turns the same definitions into menu texts and colours and touches no run
 * state.
 */
#include "game/dragon/powerups/DragonPowerUp.h"

#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/app/SceneController.h"
#include "game/app/run/ActiveTournament.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/text/StringUtils.h"
#include "game/devtools/cheats/CPModifiers.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/fx/DragonParticleController.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/dragon/powerups/BabyDragon.h"
#include "game/dragon/supersize/DragonSuperSize.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/live/GVLiveDataManager.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"

namespace game {

namespace {

Definition PowerDef(std::string_view sku) {
    // An empty name is common, such as a pet without a power, and gives an empty definition that
    // callers test for.
    if (sku.empty()) return {};
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS, sku);
}

/// 1 + the pet percentage for a stat power of a pet, else 1.
float PetMultiplier(const Definition& def, bool fromPet) {
    // With an extra percentage of 20, a pet's stat power gets 1.2, so a parameter of 10 counts as
    // 12. Skin powers and pet powers of other categories keep 1.
    if (!fromPet || def->GetAsString("category", "") != "stats") return 1.f;
    return 1.f + DragonPowerUp::petPowerUpPercentage() / 100.f;
}

// Counts the baby pets that the player has unlocked, equipped or not. Without a current user or a
// pet collection it gives 0, which callers read as having no shared power.
int UnlockedBabyPets() {
    const Ptr<UserProfile> profile = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    if (!profile || !profile->petCollection()) return 0;
    return profile->petCollection()->unlockedBabyPetsCount();
}

/// The two skill values of the pet soul of `petSku` at its current level, or at the step after it; 0 and 0 without
/// pet-soul levels.
std::array<float, 2> PetSoulValues(std::string_view petSku, bool next) {
    if (petSku.empty()) return {};
    const PetSoulData* soul = PetSoulManager::instance()->GetPetSoulDataWithSku(petSku);
    if (!soul || !soul->HasConfig()) return {};
    if (!next) return soul->GetSkillBuffParams(soul->currentRank, soul->subLevel);
    // A next sub-level of 0 means that the step wraps into the next rank, so the rank moves only
    // then; otherwise the rank stays and only the sub-level changes.
    const int sub = soul->GetNextSubLevel();
    return soul->GetSkillBuffParams(sub == 0 ? soul->GetNextRank() : soul->currentRank, sub);
}

// Cuts toward zero rather than rounding, so 12.9 is shown as 12.
std::string Whole(float value) {
    return StringUtils::FormatNumber(static_cast<int64_t>(std::trunc(value)), 0, true);
}

std::string ColorTag(const Definition& def) {
    return "#" + DragonPowerUp::GetColor(def).ToHex(true);
}

// Exact, case-sensitive match against a short list; a prefix such as "baby_" makes a different
// type, which has to be listed by itself.
bool OneOf(std::string_view type, std::initializer_list<std::string_view> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

DESCRIBE(DragonPowerUp)

void DragonPowerUp::OnCreate() {
    m_entitySCMultiplier = m_entityXPMultiplier = m_entityScoreMultiplier = 0.f;
    m_transformGoldInterval = DEFAULT_GOLD_INTERVAL;
}

// Applying adds to running totals, so a second pass needs ResetPowerUps, which clears them first;
// calling ApplyPowerups twice would count each multiplier power double.
void DragonPowerUp::OnStart() {
    ApplyPowerups();
}

// The entity multipliers are static and outlive this component, so exactly the sums it added are
// subtracted: after powers of 10 and 5, 15 is taken off. Any new code that adds to them here must
// also add to the matching member total, or the surplus stays for later runs.
void DragonPowerUp::OnDestroy() {
    Entity::AddSCMultiplier(-m_entitySCMultiplier);
    Entity::AddXpMultiplier(-m_entityXPMultiplier);
    Entity::AddScoreMultiplier(-m_entityScoreMultiplier);
}

void DragonPowerUp::ApplyPowerups() {
    CPModifiers::ApplyDragonMods();
    if (GVLiveDataManager::isInstanceCreated()) GVLiveDataManager::instance()->ApplyDragonMods();
    const Ptr<DragonPlayer> player = GetComponent<DragonPlayer>();
    const Ptr<MenuDragonPreview> preview = player ? nullptr : GetComponent<MenuDragonPreview>();
    // The dragon is the player's in a run or the one shown in a menu preview. With neither, the
    // name stays empty.
    const std::string dragonSku = player && player->data() ? player->data()->sku()
                                  : preview                ? preview->sku()
                                                           : std::string();
    const Ptr<UserProfile> profile = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;

    std::string skin;
    std::vector<std::string> pets;
    // A tournament with a build of its own replaces both the skin and the pets. Without such a
    // build both stay empty, since the later branches are skipped and the profile's pets are not
    // read either.
    if (const Ptr<const GVTournamentDefinition> tournament = ActiveTournament()) {
        if (const Shared<IDragonData>& build = tournament->dragonData()) {
            skin = build->disguise();
            pets = build->pets();
        }
    } else if (SceneController::mode() == SceneController::Mode::BONUS) {
        // The bonus mode uses the dragon's default skin whatever the player wears.
        if (const Definition def = IDragonData::GetDefaultDisguise(dragonSku)) skin = def->sku();
    } else if (profile) {
        skin = profile->GetEquipedDisguise(dragonSku);
    }
    if (profile && !ActiveTournament()) pets = profile->GetEquipedPets(dragonSku);

    // The skin's power counts in every mode, unlike the pets' powers below.
    if (!skin.empty()) {
        if (const Definition def =
                DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, skin)) {
            SetPowerUp(def->GetAsString("powerup", ""));
        }
    }
    // The loop below appends to the record's list, so it has to be emptied first, or a second pass
    // would list each baby twice.
    if (player && player->GetBabyDragon()) player->GetBabyDragon()->Reset();
    const SceneController::Mode mode = SceneController::mode();
    // Boss and bonus modes leave out all pets, babies included; the record then stays in its reset
    // state and IsEquipped is false.
    if (mode != SceneController::Mode::BOSS && mode != SceneController::Mode::BONUS) {
        for (const std::string& petSku : pets) {
            if (petSku.empty()) continue;
            const Definition pet =
                DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, petSku);
            if (!pet) continue;
            if (pet->GetAsString("category", "") == "baby") {
                if (player && player->GetBabyDragon()) player->GetBabyDragon()->sku.push_back(petSku);
                // If two equipped babies share this mother, the later one in the list is kept.
                if (pet->GetAsString("motherDragonSKU", "") == dragonSku && player && player->GetBabyDragon())
                    player->GetBabyDragon()->babyDragonWithMotherSku = petSku;
                // A baby's stat power counts only while it is with its own mother, whereas its
                // shared power below is applied beside any dragon.
                if (pet->GetAsString("motherDragonSKU", "") == dragonSku)
                    SetPowerUp(pet->GetAsString("statPower", ""), true, petSku);
                SetSharedPower(pet);
            } else {
                SetPowerUp(pet->GetAsString("powerup", ""), true, petSku);
            }
        }
    }
    // Sent once after all powers are in, so that entities see the final multipliers instead of one
    // event per power. Clearing the flag keeps a later pass without multiplier powers from sending
    // it again.
    if (m_warnEntities) {
        Broadcaster::Broadcast<BroadcastEventType::APPLY_ENTITY_POWERUPS>(BroadcastEventInfo());
        m_warnEntities = false;
    }
    if (m_transformGold) {
        // Looked up only when the golden effect is on. The search may find nothing, and the effect
        // then runs without particles.
        m_particleController = GetComponentInChildren<DragonParticleController>(true).get();
        if (m_particleController) m_particleController->PrepareTransformGoldParticle();
    }
}

void DragonPowerUp::SetPowerUp(std::string_view powerSku, bool fromPet, std::string_view petSku, bool second) {
    const Definition def = PowerDef(powerSku);
    if (!def) return;
    // The pet's name is dropped for a power that is not a pet's, which makes PetSoulValues return
    // zeros, so the definition's own parameter is used.
    Origin origin{fromPet, fromPet ? std::string(petSku) : std::string()};
    std::vector<std::string> chain;
    Apply(def, origin, fromPet && second, chain);
}

void DragonPowerUp::Apply(const Definition& def, const Origin& origin, bool second, std::vector<std::string>& chain) {
    const std::string type = def->GetAsString("type", "");
    if (type == "combined") {
        // A combined power that names itself, or a loop of them, would never end: a part already being applied is
        // left out.
        if (std::find(chain.begin(), chain.end(), def->sku()) != chain.end()) return;
        // The chain holds only the combined powers now being unfolded, and each is taken off again
        // when done. So if A names B and A, the inner A is skipped, while a power that names B
        // twice applies B twice.
        chain.push_back(def->sku());
        const Definition first = PowerDef(def->GetAsString("param1", ""));
        const Definition other = PowerDef(def->GetAsString("param2", ""));
        if (first) Apply(first, origin, false, chain);
        // For a pet, the second part reads the soul's second value as its main one. The first part
        // passes false, so it reads the first value even inside a nested second half.
        if (other) Apply(other, origin, origin.fromPet, chain);
        chain.pop_back();
        return;
    }
    const std::array<float, 2> skills = PetSoulValues(origin.petSku, false);
    // With soul values 10 and 4, the first half of a combined power gets 10 and 4, the second half
    // 4 and 4. Powers that read the secondary value thus get the same number in either half.
    const std::array<float, 2> soul{second ? skills[1] : skills[0], skills[1]};
    const float m = PetMultiplier(def, origin.fromPet);
    // Read only by the powers whose first parameter is a number: others name a damage or a creature there.
    const auto value = [&] { return soul[0] != 0.f ? soul[0] : def->GetAsFloat("param1", 0.f) * m; };
    if (type == "more_coin") {
        // The member total and the shared multiplier must grow by the same amount, as OnDestroy
        // subtracts the total.
        m_entitySCMultiplier += value();
        Entity::AddSCMultiplier(value());
        m_warnEntities = true;
    } else if (OneOf(type, {"score_increase", "baby_score_increase"})) {
        m_entityScoreMultiplier += value();
        Entity::AddScoreMultiplier(value());
        m_warnEntities = true;
    } else if (OneOf(type, {"more_xp", "baby_more_xp"})) {
        m_entityXPMultiplier += value();
        Entity::AddXpMultiplier(value());
        m_warnEntities = true;
    } else if (type == "transformGold") {
        // The golden effect is not granted by pets; leaving here keeps the flag, the interval and
        // the timer as they are.
        if (origin.fromPet) return;
        m_transformGold = true;
        m_transformGoldInterval = def->GetAsFloat("param1", DEFAULT_GOLD_INTERVAL);
        // The first change comes after half an interval, then one per full interval: with 5
        // seconds, at about 2.5, 7.5 and 12.5 seconds.
        m_transformGoldTimer = m_transformGoldInterval / 2;
        setEnabled(true);
    } else {
        ApplyToDragon(type, def, m, soul);
    }
}

// Works only where a DragonPlayer sits beside this component; on a menu preview it returns at
// once. An unlisted type, or a missing behaviour for a listed one, is passed over silently.
void DragonPowerUp::ApplyToDragon(std::string_view type, const Definition& def, float m, std::array<float, 2> soul) {
    const Ptr<DragonPlayer> player = GetComponent<DragonPlayer>();
    if (!player) return;
    const Ptr<DragonHealthBehaviour> health = player->dragonHealthBehaviour();
    const Ptr<DragonEatBehaviour> eater = player->dragonEatBehaviour();
    const Ptr<DragonBreathBehaviour> breath = player->breathBehaviour();
    const Ptr<DragonMotion> motion = player->dragonMotion();
    const std::string param1 = def->GetAsString("param1", "");
    // A pet soul's value stands as it is; the definition's parameter is scaled by the pet multiplier.
    const auto valueOr = [&](float fallback) {
        return soul[0] != 0.f ? soul[0] : def->GetAsFloat("param1", fallback) * m;
    };
    // Here the pet multiplier scales the pet soul's value too. Each is read only by the powers whose parameter is a
    // number: others name a damage or creatures there.
    const auto scaledPrimary = [&] { return m * (soul[0] != 0.f ? soul[0] : def->GetAsFloat("param1", 1.f)); };
    const auto scaledSecond = [&] { return m * (soul[1] != 0.f ? soul[1] : def->GetAsFloat("param2", 1.f)); };
    // Whole counts cut toward zero, 2.9 giving 2, and the pet multiplier does not touch them.
    const auto count = [&] {
        return static_cast<int>(std::trunc(soul[0] != 0.f ? soul[0] : def->GetAsFloat("param1", 0.f)));
    };
    const auto hits = [&] {
        return static_cast<int>(std::trunc(soul[1] != 0.f ? soul[1] : def->GetAsFloat("param2", 0.f)));
    };
    // Empty entries are dropped, so "a;;b" yields two names and a stray separator does not
    // register an empty one.
    const auto skus = [&] {
        std::vector<std::string> list;
        for (std::string& sku : def->GetAsList<std::string>("param1", ";")) {
            if (!sku.empty()) list.push_back(std::move(sku));
        }
        return list;
    };
    static const std::map<std::string, DamageType, std::less<>> ARMOR{
        {"mine", DamageType::MINE}, {"poison", DamageType::POISON}, {"arrows", DamageType::ARROW}};
    // A separate table because shields exist for fewer damages than armour: "arrows" can lower
    // damage but grants no shield. A name in neither table leaves the dragon unchanged.
    static const std::map<std::string, DamageType, std::less<>> SHIELDS{{"mine", DamageType::MINE},
                                                                        {"poison", DamageType::POISON}};

    if (type == "hp_increase") {
        player->AddHealthBonus(valueOr(1.f));
    } else if (OneOf(type, {"boost_increase", "baby_boost_increase"})) {
        player->AddBoostBonus(valueOr(1.f));
    } else if (type == "faster_boost") {
        if (const Ptr<DragonBoostBehaviour> boost = player->dragonBoostBehaviour()) boost->AddRefillBonus(valueOr(1.f));
    } else if (OneOf(type, {"fury_duration", "baby_fury_duration"})) {
        if (breath) breath->AddDurationBonus(valueOr(1.f));
    } else if (type == "fury_size_increase") {
        // Unlike scaledPrimary, a missing parameter counts as 0 here, so it adds no length; the
        // soul value is still scaled.
        if (breath) breath->AddPowerUpLengthMultiplier(m * (soul[0] != 0.f ? soul[0] : def->GetAsFloat("param1", 0.f)));
    } else if (OneOf(type, {"speed_increase", "baby_speed_increase"})) {
        if (motion) motion->AddSpeedModifier(valueOr(0.f));
    } else if (type == "vacuum") {
        if (eater) eater->AddEatDistance(valueOr(0.f));
    } else if (OneOf(type, {"food_increase", "baby_food_increase"})) {
        if (health) health->AddEatingHpBoost(scaledPrimary());
    } else if (type == "reduce_life_drain") {
        if (health) health->AddDrainModifier(scaledPrimary());
    } else if (OneOf(type, {"prey_hp_boost", "baby_prey_hp_boost"})) {
        if (health) {
            // Each listed creature gets the same boost, from the second value, because the first
            // parameter is taken up by the names.
            for (const std::string& sku : skus()) health->AddEatingHpBoost(sku, scaledSecond());
        }
    } else if (type == "lower_damage") {
        const auto found = ARMOR.find(param1);
        if (health && found != ARMOR.end()) health->AddArmorModifier(found->second, scaledSecond());
    } else if (type == "avoid") {
        const auto found = SHIELDS.find(param1);
        if (found != SHIELDS.end()) player->AddShields(found->second, hits());
    } else if (type == "immune_trash") {
        if (eater) {
            for (const std::string& sku : skus()) eater->AddImmuneTrash(sku);
        }
    } else if (type == "dive") {
        if (motion) motion->setCanDive(true);
    } else if (type == "dragonram") {
        player->SetOnBreakIncrease(count());
    } else if (type == "lives") {
        player->AddFreeRevives(count());
    } else if (type == "mummy") {
        player->AddMummyPower(count());
    }
}

// Each baby overwrites the three numbers instead of adding to them, so with several equipped
// babies the last one with a known shared power decides.
void DragonPowerUp::SetSharedPower(const Definition& petDefinition) {
    if (!petDefinition || UnlockedBabyPets() <= 0) return;
    const Definition shared = DefinitionsManager::SharedInstance()->GetDefinition(
        DefinitionsCategory::BABY_DRAGONS_SHARED_POWER, petDefinition->GetAsString("sharedPower", ""));
    const Ptr<DragonPlayer> player = GetComponent<DragonPlayer>();
    const Ptr<BabyDragon> baby = player ? player->GetBabyDragon() : nullptr;
    if (!shared || !baby) return;
    baby->probability = static_cast<int>(std::trunc(ComputeSharedPowerProbability(shared)));
    baby->extraGems = shared->GetAsInt("extraGems", 0);
    baby->firstSucceed = shared->GetAsInt("firstSucceed", 0);
}

float DragonPowerUp::ComputeSharedPowerProbability(const Definition& sharedPowerDefinition) {
    const int babies = UnlockedBabyPets();
    if (!sharedPowerDefinition || babies <= 0) return 0.f;
    // A base of 5 with 2 extra and three unlocked babies gives 5 + 3 * 2 = 11 percent. Nothing
    // caps the sum here.
    return static_cast<float>(sharedPowerDefinition->GetAsInt("baseProbability", 0) +
                              babies * sharedPowerDefinition->GetAsInt("extraProbability", 0));
}

void DragonPowerUp::ResetPowerUps() {
    if (const Ptr<DragonPlayer> player = GetComponent<DragonPlayer>()) player->RemovePowerUps();
    Entity::RemovePowerUps();
    // Sent here as well because ApplyPowerups tells the entities only when some power changes a
    // multiplier; if none does, this is their only notice that the old ones are gone.
    Broadcaster::Broadcast<BroadcastEventType::APPLY_ENTITY_POWERUPS>(BroadcastEventInfo());
    m_transformGold = false;
    // Has to happen before the powers are applied again: the totals would otherwise still hold the
    // removed amounts, and OnDestroy would subtract too much.
    m_entitySCMultiplier = m_entityXPMultiplier = m_entityScoreMultiplier = 0.f;
    // Comes before ApplyPowerups, which switches the component on again if the skin still brings
    // the golden effect.
    setEnabled(false);
    ApplyPowerups();
}

// The buff is used as given, without pet multiplier or soul value. What goes to the entities joins
// the member totals and is taken back on destruction; the rest needs a DragonPlayer, and an
// unknown icon does nothing.
void DragonPowerUp::ApplyCNVideoChestBuff(std::string_view icon, float buff) {
    if (icon == "icon_power_score") {
        m_entitySCMultiplier += buff;
        Entity::AddSCMultiplier(buff);
    } else if (icon == "icon_score_up") {
        m_entityScoreMultiplier += buff;
        Entity::AddScoreMultiplier(buff);
    }
    const Ptr<DragonPlayer> player = GetComponent<DragonPlayer>();
    if (!player) return;
    const Ptr<DragonBreathBehaviour> breath = player->breathBehaviour();
    if (icon == "icon_power_health") player->AddHealthBonus(buff);
    if (icon == "icon_power_fire" && breath) breath->AddPowerUpLengthMultiplier(buff);
    if (icon == "icon_firetime_up" && breath) breath->AddDurationBonus(buff);
    if (icon == "icon_body_up")
        if (const Ptr<DragonSuperSize> super = GetComponent<DragonSuperSize>()) super->StartCNVideoChestSuperSize(buff);
}

void DragonPowerUp::OnFrame() {
    if (!m_transformGold) return;
    m_transformGoldTimer -= Time::Delta();
    if (m_transformGoldTimer > 0.f) return;
    // Restarts from the full interval rather than adding it to the remainder, so a long frame
    // causes one change and not several in a row.
    m_transformGoldTimer = m_transformGoldInterval;
    EntityManager::instance()->ForceOnScreenEntitiesGolden();
    if (m_particleController) m_particleController->PlayTransformGoldParticle();
}

// Descriptions and colours

std::string DragonPowerUp::GetDescription(std::string_view powerSku, bool shortText, bool fromPet) {
    return GetDescription(PowerDef(powerSku), shortText, fromPet, "");
}

// Differs from GetDescription only in the soul step it reads, so the two texts can be shown side
// by side to compare levels.
std::string DragonPowerUp::GetNextSkillDescription(const Definition& powerDefinition, bool shortText, bool fromPet,
                                                   std::string_view petSku) {
    return Describe(powerDefinition, shortText, fromPet, PetSoulValues(petSku, true));
}

std::string DragonPowerUp::GetDescription(const Definition& def, bool shortText, bool fromPet,
                                          std::string_view petSku) {
    return Describe(def, shortText, fromPet, PetSoulValues(petSku, false));
}

// Builds the numbers that fill the localized text, in the order its placeholders expect, so adding
// or reordering one here changes what the translations show.
std::string DragonPowerUp::Describe(const Definition& def, bool shortText, bool fromPet, std::array<float, 2> skills) {
    if (!def) return {};
    const float m = PetMultiplier(def, fromPet);
    const std::string type = def->GetAsString("type", "");
    const std::string color = ColorTag(def);
    // Cut before the test against 0, so a soul value of 0.6 counts as none and the definition's
    // parameter is shown.
    const float p1 = std::trunc(skills[0]);
    const float p2 = std::trunc(skills[1]);
    std::vector<std::string> params;
    // A "lower_damage" part holds its amount in the second parameter, since the first names the
    // damage. A part without a definition shows as 1.
    const auto number = [](const Definition& power) {
        return power ? power->GetAsFloat(power->GetAsString("type", "") == "lower_damage" ? "param2" : "param1", 1.f)
                     : 1.f;
    };
    if (OneOf(type, {"coin_reward", "boost_increase", "more_coin", "vacuum", "faster_boost", "fury_duration",
                     "reduce_life_drain", "score_increase", "fury_increase", "food_increase", "hp_increase",
                     "fury_size_increase", "speed_increase", "transformGold", "more_xp"}) ||
        (type == "dragonram" && !shortText)) {
        // A soul value is shown unscaled, while the definition's parameter carries the pet
        // multiplier: 10 at 1.2 reads 12.
        params.push_back(Whole(p1 != 0.f ? p1 : m * def->GetAsFloat("param1", 1.f)));
    } else if (OneOf(type, {"lower_damage", "lower_damage_origin"}) || (type == "prey_hp_boost" && !shortText)) {
        params.push_back(Whole(p2 != 0.f ? p2 : m * def->GetAsFloat("param2", 1.f)));
    } else if (type == "collection") {
        if (shortText) {
            return "<color=#" + Color(1.f, 0.f, 0.f, 1.f).ToHex(true) +
                   ">ERROR! This power doesn't have short description</color>";
        }
        params.push_back(Whole(ComputeSharedPowerProbability(def)));
        params.push_back(Whole(def->GetAsFloat("extraProbability", 0.f)));
    } else if (type == "combined") {
        const Definition a = PowerDef(def->GetAsString("param1", ""));
        const Definition b = PowerDef(def->GetAsString("param2", ""));
        // When the first part is itself combined, the text takes three numbers: that part's two,
        // then the second part's. They come from the definitions alone, without soul values.
        if (a && a->GetAsString("type", "") == "combined") {
            params.push_back(Whole(m * number(PowerDef(a->GetAsString("param1", "")))));
            params.push_back(Whole(m * number(PowerDef(a->GetAsString("param2", "")))));
            params.push_back(Whole(m * number(b)));
        } else {
            params.push_back(Whole(p1 != 0.f ? p1 : m * number(a)));
            params.push_back(Whole(p2 != 0.f ? p2 : m * number(b)));
        }
    }
    // The colour goes last, so its position depends on the type: after one number it is the second
    // parameter, after a nested combined power the fourth. Types without numbers get it as the
    // only one.
    params.push_back(color);
    return LocalizationManager::SharedInstance()->Localize(def->GetAsString(shortText ? "tidDescShort" : "tidDesc", ""),
                                                           params);
}

Color DragonPowerUp::GetColor(const Definition& def) {
    if (!def) return Color::white;
    // Tested before the type, so that a baby's power keeps the baby colour even when its type
    // belongs to another group.
    if (def->sku().starts_with("baby_") && def->GetAsString("category", "") == "other")
        return UIConstants::PET_CATEGORY_BABY();
    const std::string type = def->GetAsString("type", "");
    // Caught here because the overload by type alone answers black for "combined".
    if (type == "combined") return UIConstants::PET_CATEGORY_SPECIAL();
    return GetColor(type);
}

Color DragonPowerUp::GetColor(std::string_view type) {
    struct Group {
        // A function rather than a stored colour, so the colour is fetched at each request and not
        // when the table is first built.
        Color (*color)();
        std::initializer_list<std::string_view> types;
    };
    static const Group GROUPS[] = {
        {UIConstants::PET_CATEGORY_SPEED, {"boost_increase", "faster_boost", "unlimited_boost", "speed_increase"}},
        {UIConstants::PET_CATEGORY_SCORE, {"more_coin", "score_increase", "more_xp"}},
        {UIConstants::PET_CATEGORY_EAT, {"vacuum", "eat", "drop_present", "food_increase", "prey_hp_boost"}},
        {UIConstants::PET_CATEGORY_FIRE, {"fury_duration", "fireball", "fury_size_increase"}},
        {UIConstants::PET_CATEGORY_DEFENSE,
         {"trash_eater", "avoid", "alcohol_resistance", "reduce_life_drain", "lower_damage_origin", "lower_damage",
          "cage_breaker", "explode_mine", "immune_trash"}},
        {UIConstants::PET_CATEGORY_HEALTH, {"hp_increase"}},
        {UIConstants::PET_CATEGORY_SPECIAL,
         {"magnet", "coin_reward", "dragonram", "dive", "shoot_horns", "shoot_bubble", "lives", "freeze_aura",
          "phoenix", "kill", "transformGold", "bomb", "findBonus", "mummy", "special", "transform_ice_cream", "stun",
          "sun", "dog"}},
        {UIConstants::PET_CATEGORY_BABY, {"baby"}},
        {UIConstants::CURRENCY_COLOR_HC, {"collection"}},
    };
    if (type == "combined") return Color::black;
    // The first group that lists the type wins. One listed in none, such as "baby_more_xp", gets
    // the default colour.
    for (const Group& group : GROUPS) {
        if (OneOf(type, group.types)) return group.color();
    }
    return UIConstants::PET_CATEGORY_DEFAULT();
}

}  // namespace game
