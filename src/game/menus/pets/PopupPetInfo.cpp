/*
 * Fills the popup of one pet from its definition. InitPet is the entry: it stores the pet, finds
 * the texts and buttons for its rarity and sku in a fixed table through TipsFor, then sets the
 * rarity icon, category, power, name and portrait. Widgets are tested before use, so a layout may
 * leave some of them out. The tables hold text keys, which are localized only when a label is
 * filled. A claim unlocks the pet, marks the button as used and then requests a save.
 */
#include "game/menus/pets/PopupPetInfo.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/dragon/powerups/DragonPowerUp.h"
#include "game/menus/pets/PetPortraits.h"
#include "game/meta/rewards/Reward.h"
#include "game/profile/PersistenceFacade.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"

namespace game {

// Refers to members by name, so renaming a widget or one of the two handlers means changing it
// here too. m_petDef is left out, as InitPet sets it at run time.
DESCRIBE(PopupPetInfo, petName, petIcon, typeIcon, typeText, categoryIcon, categoryText, _iconTypeList, skillIcon,
         skillName, skillDesc, tipsText, buyEgg, btnClaim, claimText, OnBtnClaimClick, ClosePetInfoSelf)

namespace {

std::string Localized(std::string_view tid) {
    return LocalizationManager::SharedInstance()->Localize(tid);
}

// The order matters: a category's position is also its index in _iconTypeList. "speed" is at 2, so
// it shows _iconTypeList[2]; inserting a row in the middle shifts the icons of those after it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> CATEGORIES{{
    {"eat", "TID_PET_CATEGORY_EAT"},
    {"health", "TID_PET_CATEGORY_HEALTH"},
    {"speed", "TID_PET_CATEGORY_SPEED"},
    {"score", "TID_PET_CATEGORY_SCORE"},
    {"fire", "TID_PET_CATEGORY_FIRE"},
    {"defense", "TID_PET_CATEGORY_DEFENSE"},
    {"special", "TID_PET_CATEGORY_SPECIAL"},
    {"baby", "TID_PET_CATEGORY_BABY"},
}};

// The views do not own their text; they stay valid because the rows are built from string
// literals.
struct Row {
    std::string_view rarity;
    std::vector<std::string_view> skus;  // none for the rarity's other pets
    PopupPetInfo::Tips tips;
};

// The first matching row wins, so rows that name skus must stand before the row of the same rarity
// with an empty list. With {"rare", {}} moved to the top, pet_32 would match it and lose its claim
// button.
const std::vector<Row>& Rows() {
    constexpr std::string_view COMMON = "TID_SKIN_RARITY_COMMON_COLORN";
    constexpr std::string_view RARE = "TID_SKIN_RARITY_RARE_COLORN";
    constexpr std::string_view EPIC = "TID_SKIN_RARITY_EPIC_COLORN";
    // Built once, on the first call. The flags after the two texts are centred, buyEgg and claim:
    // "false, true" means left-aligned with the egg button, and "true, false, true" means centred
    // with the claim button.
    static const std::vector<Row> rows{
        {"common", {"pet_7"}, {COMMON, "TID_EGG_INFO_PET_07_TIPS"}},
        {"common", {}, {COMMON, "TID_EGG_INFO_STANDARD_TIPS", false, true}},
        {"rare", {"pet_30", "pet_31"}, {RARE, "TID_EGG_INFO_PET_EVENT_TIPS"}},
        {"rare", {"pet_32"}, {RARE, "", true, false, true}},
        {"rare", {"pet_68"}, {RARE, "TID_UNLOCK_PET_PLAY_PLK"}},
        {"rare", {"pet_55"}, {RARE, "TID_EGG_INFO_PET_TIPS_GVV20CN_OFFERS"}},
        {"rare", {}, {RARE, "TID_EGG_INFO_STANDARD_TIPS", false, true}},
        {"epic", {"pet_36"}, {EPIC, "TID_EGG_INFO_PET_34_TIPS"}},
        {"epic", {"pet_58"}, {EPIC, "TID_EGG_INFO_PREMIUM_TIPS", false, true}},
        {"epic", {"pet_60"}, {EPIC, "TID_EGG_INFO_PET_TIPS_GVV20CN_SDKOTHERS"}},
        {"epic", {"pet_63"}, {EPIC, "TID_EGG_INFO_PET_TIPS_GVV20CN_SDKHUAWEI"}},
        {"epic", {"pet_65"}, {EPIC, "TID_EGG_INFO_PET_TIPS_GVV20CN_SDKVIVO"}},
        {"epic", {"pet_66"}, {EPIC, "TID_EGG_INFO_PET_TIPS_GVV20CN_SDKOPPO"}},
        {"epic", {"pet_69"}, {EPIC, "TID_EGG_INFO_PET_TIPS_GVV20CN_OFFERS"}},
        {"epic", {"pet_73"}, {EPIC, "TID_PET_PIG_DES"}},
        {"epic", {"pet_75"}, {EPIC, "TID_EGG_INFO_PET_TIPS_GVV20CN_RECHARGE"}},
        {"epic", {"pet_35", "pet_37"}, {EPIC, "TID_EGG_INFO_PET_35_37_TIPS", false, true}},
        {"epic", {}, {EPIC, "TID_EGG_INFO_PREMIUM_TIPS", false, true}},
        {"special", {}, {"TID_EGG_REWARD_DRAGON_SPECIAL_COLORN", "TID_EGG_INFO_SPECIAL_TIPS"}},
        {"baby", {}, {"TID_RARITY_BABY", "TID_BABY_DRAGON_UNLOCK"}},
    };
    return rows;
}

}  // namespace

// Both rarity and sku have to fit: "epic" with "pet_36" takes its own row, while "common" with
// "pet_36" falls through to the general common row. A rarity without rows gives nullopt, and
// InitPet then leaves the type and tips labels alone.
std::optional<PopupPetInfo::Tips> PopupPetInfo::TipsFor(std::string_view rarity, std::string_view sku) {
    for (const Row& row : Rows())
        if (row.rarity == rarity && (row.skus.empty() || std::ranges::find(row.skus, sku) != row.skus.end()))
            return row.tips;
    return std::nullopt;
}

void PopupPetInfo::OnCreate() {
    if (claimText) claimText->setText(Localized("TID_LOGIN_REWARD_CLAIM"));
}

void PopupPetInfo::InitPet(const Definition& petDef, bool needShowClaim) {
    // Hidden before anything else, so that a button shown for an earlier pet does not stay up for
    // one that cannot be claimed, or for an empty definition.
    if (btnClaim) btnClaim->object().SetActive(false);
    m_petDef = petDef;
    // An empty definition is stored too, so pet() turns empty while the labels keep their former
    // content.
    if (!petDef) return;
    const std::string sku = petDef->sku();
    const std::string rarity = petDef->Get("rarity");

    if (const std::optional<Tips> tips = TipsFor(rarity, sku)) {
        if (typeText) typeText->setText(Localized(tips->typeText));
        if (tipsText) {
            // An empty key clears the label without a lookup, as for pet_32, whose row has no tips
            // text.
            tipsText->setText(tips->tipsText.empty() ? std::string() : Localized(tips->tipsText));
            tipsText->setAlignment(tips->centred ? TextAlignment::Center : TextAlignment::Left);
        }
        if (buyEgg) buyEgg->SetActive(tips->buyEgg);
        // Needs both the table row and the caller's consent: pet_32 with needShowClaim false keeps
        // the button hidden.
        if (tips->claim && needShowClaim && btnClaim) btnClaim->object().SetActive(true);
    }

    if (typeIcon) {
        const int index = static_cast<int>(Metagame::Reward::SkuToRarity(rarity));
        const auto& icons = UIConstants::RARITY_ICONS();
        // "special" gets no icon whatever its index is, and an index outside the list gives none
        // either; the icon object is then hidden rather than left with an old sprite.
        const std::shared_ptr<Sprite> sprite =
            rarity != "special" && index >= 0 && index < std::ssize(icons) ? icons[index] : nullptr;
        typeIcon->setSprite(sprite);
        typeIcon->object().SetActive(sprite != nullptr);
    }

    const std::string category = petDef->Get("category");
    for (int i = 0; i < std::ssize(CATEGORIES); ++i) {
        // The keys are distinct, so at most one row passes. An unknown category passes none, and
        // the icon and text stay as they were.
        if (CATEGORIES[i].first != category) continue;
        // The icon list may be shorter than the table; the category text is still set then.
        if (categoryIcon && i < std::ssize(_iconTypeList)) categoryIcon->setSprite(_iconTypeList[i]);
        if (categoryText) categoryText->setText(Localized(CATEGORIES[i].second));
    }

    // Without a power definition the skill icon, name and description are left untouched.
    if (const Definition power = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS,
                                                                                     petDef->Get("powerup"))) {
        if (skillIcon) {
            // If the sprite fails to load, the former one stays, but the colour below is set all
            // the same.
            if (auto sprite = Resources::Load<Sprite>(UIConstants::POWER_ICONS_PATH() + power->Get("icon")))
                skillIcon->setSprite(sprite);
            skillIcon->setColor(Color::white);
        }
        if (skillName) skillName->setText(Localized(power->Get("tidName")));
        if (skillDesc) skillDesc->setText(DragonPowerUp::GetDescription(power, false, true, sku));
    }
    if (petName) petName->setText(Localized(petDef->Get("tidName")));
    if (petIcon) {
        // Keeps the present portrait when neither a portrait nor an icon is found.
        if (std::shared_ptr<Sprite> sprite = PetPortraits::OrIcon(petDef)) petIcon->setSprite(sprite);
    }
}

// Unlocks the fixed CLAIMABLE_PET, not m_petDef. The two agree because only the pet_32 row sets
// claim; a second claimable row would need the sku taken from the pet shown.
void PopupPetInfo::OnBtnClaimClick() {
    KPXManager::instance()->CheckAndUnlockPet(std::string(CLAIMABLE_PET), 1);
    if (btnClaim) {
        if (const Ptr<SceneObject> badge = btnClaim->object().FindDescendant("PF_UINotification"))
            badge->SetActive(false);
        // Stops a second tap from running the unlock again.
        btnClaim->setInteractable(false);
    }
    if (claimText) claimText->setText(Localized("TID_LOGIN_REWARD_HAS_CLAIMED"));
    // Requested last, so that the save does not go out ahead of the unlock.
    PersistenceFacade::instance()->Save_Request();
}

// Looks for the controller on its own component's object, and does nothing if there is none.
void PopupPetInfo::ClosePetInfoSelf() {
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(true);
}

}  // namespace game
