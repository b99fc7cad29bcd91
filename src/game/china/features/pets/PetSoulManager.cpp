/*
 * Keeps a record of souls and level for each pet, and works out what a level costs and how far it
 * raises the pet's power. InitConfig builds the records, the save then fills in the progress,
 * AddSoulForPet adds souls and PetLevelUp spends them. Both of the latter broadcast the change and
 * report it to tracking. InitConfig rebuilds the list, so pointers from GetPetSoulDataWithSku must
 * not be kept across it.
 */
#include "game/china/features/pets/PetSoulManager.h"

#include "engine/base/Log.h"
#include "engine/reflect/Describe.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/china/features/FeatureData.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/profile/PersistenceFacade.h"

namespace game {

// The config as loaded, used up by InitConfig: petCount says how many numbered pets get a record,
// while petList holds levels for just some of them.
struct PetSoulConfig {
    RECORD(PetSoulConfig)

    int petCount = 0;
    std::vector<PetSoulData> petList;
    std::vector<std::string> babyPetList;
    std::vector<CostData> costList;
};

DESCRIBE(LevelUpData, soulCounts, skill1Percents, skill2Percents)
DESCRIBE(CostData, types, amounts, icons)
DESCRIBE(PetSoulData, sku, currentRank, subLevel, currentSoul, levelList)
DESCRIBE(PetSoulConfig, petCount, petList, babyPetList, costList)

namespace {

std::string PowerSkuOf(std::string_view petSku) {
    const Definition pet = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, petSku);
    return pet ? pet->Get("powerup") : "";
}

Definition Power(std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS, sku);
}

// Raises a power's own value by the percent of a sub-level: 20 with 0.1 gives 22. Without a power
// or an entry for the sub-level the result is 0, which tells the caller to leave the value alone.
float Raised(const Definition& power, std::string_view parameter, const std::vector<float>& percents, int sub) {
    const float* percent = ElementAt(percents, sub);
    return power && percent ? power->GetAsFloat(parameter, 1.f) * (1.f + *percent) : 0.f;
}

}  // namespace

const LevelUpData* PetSoulData::GetCurrentLevelUpData() const {
    return ElementAt(levelList, currentRank);
}

bool PetSoulData::HasNextSubLevel() const {
    const LevelUpData* rank = GetCurrentLevelUpData();
    // The length of soulCounts sets the number of sub-levels: with five entries, sub-level 4 is
    // the last.
    return rank && subLevel + 1 < std::ssize(rank->soulCounts);
}

int PetSoulData::GetNextLevelSoul() const {
    // Past the last sub-level the price is the first entry of the next rank: with five entries in
    // rank 0, sub-level 4 leads to rank 1, entry 0. At the top level this yields the current
    // rank's first entry, so IsMaxLevel has to be asked first, as CanLevelUp does.
    const LevelUpData* rank = ElementAt(levelList, HasNextSubLevel() ? currentRank : GetNextRank());
    const int* souls = rank ? ElementAt(rank->soulCounts, GetNextSubLevel()) : nullptr;
    return souls ? *souls : 0;
}

void PetSoulData::LevelUp() {
    if (!CanLevelUp()) return;
    // The souls are taken before the level moves, because the price is worked out from the current
    // level.
    currentSoul -= GetNextLevelSoul();
    subLevel = GetNextSubLevel();
    // A sub-level of 0 here means that the rank was used up. CanLevelUp has made sure that another
    // rank follows.
    if (subLevel == 0) ++currentRank;
}

std::array<float, 2> PetSoulData::GetSkillBuffParams(int rank, int sub) const {
    if (rank == 0 && sub == 0) std::tie(rank, sub) = std::pair(currentRank, subLevel);
    const LevelUpData* level = ElementAt(levelList, rank);
    const Definition power = Power(PowerSkuOf(sku));
    if (!level || !power) return {};
    if (power->Get("type") != "combined") {
        return {Raised(power, "param1", level->skill1Percents, sub),
                Raised(power, "param2", level->skill2Percents, sub)};
    }
    // A combined power names two other powers in its parameters. The first gives its param1; the
    // second gives its param2 if it has one, or else its param1.
    const Definition second = Power(power->Get("param2"));
    return {Raised(Power(power->Get("param1")), "param1", level->skill1Percents, sub),
            Raised(second, second && second->Has("param2") ? "param2" : "param1", level->skill2Percents, sub)};
}

void PetSoulManager::InitConfig() {
    PetSoulConfig config = LoadFeatureConfig<PetSoulConfig>(CONFIG_PATH);
    m_petList.clear();
    // A count of 3 makes pet_0, pet_1 and pet_2, so that a numbered pet's place in the list equals
    // its number.
    for (int number = 0; number < config.petCount; ++number)
        m_petList.emplace_back().sku = fmt::format("pet_{}", number);
    for (PetSoulData& pet : config.petList) {
        // The configured record replaces the empty one in place, which keeps the order that the
        // save relies on.
        if (PetSoulData* place = GetPetSoulDataWithSku(pet.sku)) {
            *place = std::move(pet);
        } else {
            Log::Error("{} has levels for {}, which is not among its petCount of {}", CONFIG_PATH, pet.sku,
                       config.petCount);
        }
    }
    // Baby pets get no level list, so they can hold souls but have no levels to buy.
    for (const std::string& sku : config.babyPetList) m_petList.emplace_back().sku = sku;
    m_costList = std::move(config.costList);
}

PetSoulData* PetSoulManager::GetPetSoulDataWithSku(std::string_view petSku) {
    const auto found = std::ranges::find(m_petList, petSku, &PetSoulData::sku);
    return found == m_petList.end() ? nullptr : &*found;
}

void PetSoulManager::AddSoulForPet(const std::string& petSku, int count, bool isTen) {
    PetSoulData* pet = GetPetSoulDataWithSku(petSku);
    // A pet without a record gains nothing and is reported with a balance of 0.
    const int balance = pet ? pet->currentSoul += count : 0;
    Messenger::Broadcast<MessengerEvents::PET_SOUL_UPDATE>(petSku);
    GVTrackingManager::Instance()->Notify_CNResource(petSku, 0, isTen ? "10_lottery_draw" : "lottery_draw", count,
                                                     balance);
}

void PetSoulManager::PetLevelUp(PetSoulData& petData) {
    // Kept so that the souls spent can be reported; LevelUp leaves them unchanged if the pet can't
    // rise.
    const int soulsBefore = petData.currentSoul;
    petData.LevelUp();
    Messenger::Broadcast<MessengerEvents::PET_SOUL_UPDATE>(petData.sku);

    const Ptr<GVTrackingManager> tracking = GVTrackingManager::Instance();
    // Levels count from 0 here but from 1 in the report: rank 0, sub-level 2 is sent as "1_3".
    tracking->Notify_CNPetSkill(petData.sku, PowerSkuOf(petData.sku),
                                fmt::format("{}_{}", petData.currentRank + 1, petData.subLevel + 1));
    tracking->Notify_CNResource(petData.sku, 1, "petSkillUpgrade", soulsBefore - petData.currentSoul,
                                petData.currentSoul);
    PersistenceFacade::instance()->Save_Request();
}

void PetSoulManager::ProcessPetSoulSavedData(std::string_view json) {
    LoadByPosition(m_petList, Json::Parse(json), [](PetSoulData& pet, const Json& saved) {
        // Rank and sub-level serve as list indexes, so negative saved values are raised to 0.
        pet.currentRank = std::max(saved["currentRank"].AsInt(), 0);
        pet.subLevel = std::max(saved["subLevel"].AsInt(), 0);
        pet.currentSoul = saved["currentSoul"].AsInt();
    });
}

std::string PetSoulManager::petSoulDataToJson() const {
    const auto save = [](const PetSoulData& pet) {
        return Json::Object({{"sku", pet.sku},
                             {"currentRank", pet.currentRank},
                             {"subLevel", pet.subLevel},
                             {"currentSoul", pet.currentSoul}});
    };
    return SaveByPosition(m_petList, save).ToString();
}

void PetSoulManager::Reset() {
    // Clears the progress alone; the skus and level lists from the config stay.
    for (PetSoulData& pet : m_petList) pet.currentRank = pet.subLevel = pet.currentSoul = 0;
}

}  // namespace game
