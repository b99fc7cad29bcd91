/*
 * Shows a pet's souls and level on its pill, sells the next level in a popup and announces the
 * level reached in another. PetSoulItem hands its PetSoulData pointer to PopupPetLevelUp, which
 * works out the next level and its price. Once the price is paid, OnLevelUpPaid raises the level
 * and opens PopupPetMaxLevel, whose closing callback fills the first popup again for the level
 * after. The item and the level-up popup keep a plain pointer that they do not own, so the data
 * must outlive them.
 */
#include "game/menus/pets/PetSoulItem.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/dragon/powerups/DragonPowerUp.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/profile/Currency.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(PetSoulItem, cantLevelUpGroup, normalGroup, levelUpGroup, soulText, progressObj, progressBarObj, progressText,
         iconNoLevelUp, iconLevelUpList, skillDescText, btnLevelUp, OnOpenLevelUpPage)
DESCRIBE(PopupPetLevelUp, petLoader, petText, oldPetSkillIcon, oldPetSoulIconList, oldPetSoulText, oldPetSkillDescText,
         oldSkillObj, newPetSkillIcon, newPetSoulIconList, newPetSoulText, newPetSkillDescText, newSkillObj,
         iconLevelUpObj, btnLevelUp, txtCost, OnBtnLevelUpClick, OnBackButton)
DESCRIBE(PopupPetMaxLevel, txtRank, rankList, OnClosePreAnimation)

namespace {

constexpr std::string_view COINS = "Coins";
constexpr std::string_view GEMS = "Gems";
constexpr Vec2 SOLE_PANEL_PLACE{80.f, 90.f};

// An empty sku gives no definition, without asking the manager.
Definition Find(std::string_view category, std::string_view sku) {
    if (sku.empty()) return {};
    return DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
}

Definition PowerOf(const Definition& pet) {
    return pet ? Find(DefinitionsCategory::POWERUPS, pet->Get("powerup")) : Definition{};
}

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(const Ref<Text>& text, std::string value) {
    if (text) text->setText(std::move(value));
}

// An index outside the list, such as -1, hides every icon.
void ShowOnly(const std::vector<Ref<SceneObject>>& icons, int index) {
    for (int i = 0; i < std::ssize(icons); ++i) SetActive(icons[i], i == index);
}

}  // namespace

// Rank and sub count from zero: rank 1, sub 2 gives the text ending in 02 with "3" as its
// parameter. At the top level both are ignored.
std::string PetLevelText(int rank, int sub, bool maxLevel) {
    if (maxLevel) return Localized("TID_CN_PETUPGRADE_LVMSG05");
    return Localized(fmt::format("TID_CN_PETUPGRADE_LVMSG0{}", rank + 1), {std::to_string(sub + 1)});
}

// PetSoulItem

void PetSoulItem::OnCreate() {
    Messenger::AddListener<MessengerEvents::PET_SOUL_UPDATE>({this, &PetSoulItem::OnPetSoulUpdate});
}

void PetSoulItem::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::PET_SOUL_UPDATE>({this, &PetSoulItem::OnPetSoulUpdate});
}

// The message goes out for any pet, so the item redraws only for its own.
void PetSoulItem::OnPetSoulUpdate(const std::string& petSku) {
    if (m_data && m_data->sku == petSku) InitData(m_data);
}

// Can be called again at any time: rank icons and the "can't level up" group are hidden first,
// then what applies is switched on.
void PetSoulItem::InitData(PetSoulData* data) {
    m_data = data;
    for (const Ref<SceneObject>& icon : iconLevelUpList) SetActive(icon, false);
    SetActive(cantLevelUpGroup, false);
    // Data without a configuration is shown like no data, except that its soul count is still
    // written.
    const bool levelled = data && data->HasConfig();
    SetActive(progressObj, levelled);
    SetActive(levelUpGroup, levelled);
    SetActive(iconNoLevelUp, !levelled);
    if (data) SetText(soulText, std::to_string(data->currentSoul));
    if (!levelled) {
        SetActive(cantLevelUpGroup, true);
        return;
    }
    if (data->IsMaxLevel()) {
        SetActive(cantLevelUpGroup, true);
        SetActive(normalGroup, false);
        SetActive(levelUpGroup, false);
    } else {
        // Exactly one of the two groups shows: the level-up one when the pet can take a level, the
        // normal one otherwise.
        const bool can = data->CanLevelUp();
        SetActive(levelUpGroup, can);
        SetActive(normalGroup, !can);
        const int next = data->GetNextLevelSoul();
        SetText(progressText, fmt::format("{}/{}", data->currentSoul, next));
        // Without a positive target there is no fraction to draw, and the division is avoided.
        // With 30 souls of 40 the bar is 240 * 30 / 40 = 180 wide.
        if (progressBarObj && next > 0)
            progressBarObj->setSizeDelta(
                {BAR_WIDTH * static_cast<float>(data->currentSoul) / static_cast<float>(next), BAR_HEIGHT});
    }
    // A rank without an icon leaves them all hidden, as the loop at the top did.
    if (data->currentRank >= 0 && data->currentRank < std::ssize(iconLevelUpList))
        SetActive(iconLevelUpList[data->currentRank], true);
    const Definition pet = Find(DefinitionsCategory::PETS, data->sku);
    if (const Definition power = PowerOf(pet))
        SetText(skillDescText, DragonPowerUp::GetDescription(power, true, true, data->sku));
}

void PetSoulItem::OnOpenLevelUpPage() {
    if (!m_data) return;
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupPetLevelUp::PATH);
    if (!popup) return;
    // Filled before it opens, so that it does not appear with empty fields.
    if (const Ptr<PopupPetLevelUp> levelUp = popup->GetComponent<PopupPetLevelUp>()) levelUp->InitData(m_data);
    popup->Open();
}

// PopupPetLevelUp

bool PopupPetLevelUp::KnowsCost() const {
    return m_costType == COINS || m_costType == GEMS;
}

// Fills both sides of the popup and works out the price. It runs on opening and again after each
// level bought, so it must reset what the previous level left.
void PopupPetLevelUp::InitData(PetSoulData* petData) {
    m_petData = petData;
    if (!petData) return;
    const Definition pet = Find(DefinitionsCategory::PETS, petData->sku);
    const Definition power = PowerOf(pet);
    const int rank = petData->currentRank;
    const int sub = petData->subLevel;
    const int nextSub = petData->GetNextSubLevel();
    // A next sub-level of 0 means that the present rank is complete. From rank 1, a next sub of 2
    // stays in rank 1, while 0 moves on to the next rank.
    const int nextRank = nextSub > 0 ? rank : petData->GetNextRank();
    const bool max = petData->IsMaxLevel();

    if (pet) SetText(petText, Localized(pet->Get("tidName")));
    if (petLoader) petLoader->Load(petData->sku);
    if (power)
        if (auto sprite = Resources::Load<Sprite>(UIConstants::POWER_ICONS_PATH() + power->Get("icon"))) {
            if (oldPetSkillIcon) oldPetSkillIcon->setSprite(sprite);
            if (newPetSkillIcon) newPetSkillIcon->setSprite(sprite);
        }
    const std::string powerName = power ? Localized(power->Get("tidName")) : std::string();
    SetText(oldPetSoulText, powerName + " : " + PetLevelText(rank, sub, max));
    if (power) SetText(oldPetSkillDescText, DragonPowerUp::GetDescription(power, false, true, petData->sku));
    // At the top there is nothing to compare with: the present level's panel takes the sole place,
    // and the arrow and the next panel go.
    if (max) {
        SetActive(oldSkillObj, true);
        if (oldSkillObj)
            if (RectTransform* rect = RectTransform::Of(*oldSkillObj)) rect->setAnchoredPosition(SOLE_PANEL_PLACE);
        SetActive(iconLevelUpObj, false);
        SetActive(newSkillObj, false);
    }
    ShowOnly(oldPetSoulIconList, rank);
    ShowOnly(newPetSoulIconList, nextRank);
    // The level after the next one is the top when the next one has none after it.
    PetSoulData next = *petData;
    // Works on a copy, so that a level not yet reached can be asked about without changing the
    // pet.
    next.currentRank = nextRank;
    next.subLevel = nextSub;
    SetText(newPetSoulText, powerName + " : " + PetLevelText(nextRank, nextSub, !max && next.IsMaxLevel()));
    if (power) SetText(newPetSkillDescText, DragonPowerUp::GetNextSkillDescription(power, false, true, petData->sku));

    // Cleared first, so that no price of an earlier level stays on offer when none is found below.
    m_costType.clear();
    m_costValue = 0;
    if (!max && nextRank >= 0 && nextRank < PetSoulManager::instance()->costRankCount()) {
        // The price is that of the level to be reached: the next rank picks the entry, the next
        // sub-level the place in it.
        const CostData& cost = PetSoulManager::instance()->GetCostData(nextRank);
        if (nextSub < std::ssize(cost.types)) m_costType = cost.types[nextSub];
        if (nextSub < std::ssize(cost.amounts)) m_costValue = cost.amounts[nextSub];
    }
    if (m_costType == COINS) {
        SetText(txtCost, Localized("TID_ICON_SC") + std::to_string(m_costValue));
    } else if (m_costType == GEMS) {
        SetText(txtCost, Localized("TID_ICON_PC") + std::to_string(m_costValue));
    }
    // A price in a currency that nobody knows would be charged as something else: it is not offered.
    SetActive(btnLevelUp, petData->CanLevelUp() && KnowsCost());
}

void PopupPetLevelUp::OnBtnLevelUpClick() {
    // Checked again at the tap, since the pet's souls may have changed after the button was drawn.
    if (!m_petData || !m_petData->CanLevelUp() || !KnowsCost()) return;
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("UPDATE_PET");
    // Subscribed before Begin, so that a payment that succeeds at once is still heard.
    flow->OnSuccess.Add({this, &PopupPetLevelUp::OnLevelUpPaid});
    flow->Begin(m_costValue, m_costType == COINS ? Currency::SOFT : Currency::HARD, EEconomyGroup::UPDATE_PET, {},
                true);
}

void PopupPetLevelUp::OnLevelUpPaid(ResourcesFlow&) {
    if (!m_petData) return;
    // Raised before the popup is filled, because InitUI reads the new level from the same data.
    PetSoulManager::instance()->PetLevelUp(*m_petData);
    // The preview is hidden while the next popup is up; the callback below shows it again.
    if (petLoader) petLoader->object().SetActive(false);
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupPetMaxLevel::PATH);
    if (!popup) return;
    if (const Ptr<PopupPetMaxLevel> reached = popup->GetComponent<PopupPetMaxLevel>())
        reached->InitUI(*m_petData, {this, [this] {
                                         if (petLoader) petLoader->object().SetActive(true);
                                         // Moves this popup on to the following level, with its
                                         // own price.
                                         InitData(m_petData);
                                     }});
    popup->Open();
}

void PopupPetLevelUp::OnBackButton() {
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(true);
}

void PopupPetLevelUp::OnDestroy() {
    if (petLoader) petLoader->Unload();
}

// PopupPetMaxLevel

void PopupPetMaxLevel::InitUI(const PetSoulData& petData, Callback<> callBack) {
    m_callBack = std::move(callBack);
    SetText(txtRank, PetLevelText(petData.currentRank, petData.subLevel, petData.IsMaxLevel()));
    ShowOnly(rankList, petData.currentRank);
}

void PopupPetMaxLevel::OnClosePreAnimation() {
    // Empties the callback before calling it, so it runs once even if the closing is reported
    // twice.
    if (m_callBack) std::exchange(m_callBack, {})();
}

}  // namespace game
