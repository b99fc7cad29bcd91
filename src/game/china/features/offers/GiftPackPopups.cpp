/*
 * Fills two gift popups, one with gems and coins, one with a pet, from the gift that
 * KPXGiftPackageManager holds as current. The work is done in OnEnable, so the contents are read
 * anew whenever a popup is enabled. Both first clear away the other popups, then write texts,
 * icons and prices through small helpers that tolerate missing labels, images and rewards. The pet
 * popup also looks after a loaded pet, which it hides under other popups and unloads at its end.
 */
#include "game/china/features/offers/GiftPackPopups.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"
#include "game/china/features/offers/KPXGiftPackageManager.h"
#include "game/china/platform/ChinaUi.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/text/StringUtils.h"
#include "game/menus/pets/PetPortraits.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(PopupMeetUpGift, txtTitle, iconGems, txtGems, iconCoins, txtCoins, txtOldPrice, txtNowPrice)
DESCRIBE(PopupPetGift, giftFishItem, giftOtherItem, leftPetSoulObj, bottomPetSoulObj, txtTitle, txtPetDesc, txtPetTips,
         txtPetName, petIcon, petLoader, iconPetSkill, txtOldPrice, txtNowPrice, txtPetSoulCount, txtLeftPetSoul,
         txtGemsCount, iconGems, txtSkillTitle, txtSkillDesc1, txtSkillDesc2)

namespace {

using ChinaUi::Localize;
using ChinaUi::SetShown;
using ChinaUi::SetText;

constexpr std::string_view FIRE_FISH_PET = "pet_36";

const KPX::RewardData* RewardAt(const std::vector<KPX::RewardData>& rewards, size_t index) {
    // A reward list shorter than the popup expects gives null here, which Amount and SetShopIcon
    // both accept.
    return index < rewards.size() ? &rewards[index] : nullptr;
}

std::string Amount(const KPX::RewardData* reward) {
    // A missing reward is written as an amount of 0, so the label does not keep an older number.
    return StringUtils::FormatNumber(reward ? reward->amount : 0);
}

void SetSprite(const Ref<Image>& image, std::shared_ptr<Sprite> sprite) {
    // If the sprite could not be loaded, the image keeps the one it has.
    if (image && sprite) image->setSprite(std::move(sprite));
}

void SetShopIcon(const Ref<Image>& image, const KPX::RewardData* reward) {
    if (reward && !reward->icon.empty())
        SetSprite(image, Resources::Load<Sprite>(UIConstants::SHOP_ICONS_PATH() + reward->icon));
}

/// A text of the current language that follows later changes of language where the label keeps its text id.
void SetTid(const Ref<Text>& text, std::string_view tid, std::vector<std::string> parameters = {}) {
    if (!text) return;
    // The Localizer is preferred because text set directly would stay in the language of this
    // moment.
    if (const Ptr<Localizer> localizer = text->GetComponent<Localizer>())
        return localizer->Localize(tid, std::move(parameters));
    text->setText(Localize(tid, parameters));
}

Definition Find(std::string_view category, std::string_view sku) {
    // An empty sku gives an empty definition, which tests false, without a search.
    if (sku.empty()) return {};
    return DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
}

/// Every other popup closes and the queue empties. A popup that the queue opens now leaves the queue first, so that
/// emptying it does not take this one too.
void ClearOthers(Component& self) {
    if (const Ptr<PopupController> popup = self.GetComponent<PopupController>())
        PopupManager::RemoveFromQueue(popup.get(), false);
    PopupManager::Clear(true);
}

}  // namespace

void PopupMeetUpGift::OnEnable() {
    // This runs before the gift is looked up, so the other popups are closed even when there is no
    // gift and the labels stay as they were.
    ClearOthers(*this);
    const MeetUpGift* gift = KPXGiftPackageManager::instance()->GetCurrentMeetUpGift();
    if (!gift) return;
    SetTid(txtTitle, gift->title);
    // Rewards are told apart by position alone: the first fills the gems' icon and text, the
    // second the coins'. A gift listed in the other order would show them swapped.
    const KPX::RewardData* gems = RewardAt(gift->rewardList, 0);
    const KPX::RewardData* coins = RewardAt(gift->rewardList, 1);
    SetShopIcon(iconGems, gems);
    // The inner Amount is the helper above, which turns the reward into a formatted number;
    // ChinaUi::Amount then works on that string.
    SetText(txtGems, ChinaUi::Amount(Amount(gems), false));
    SetShopIcon(iconCoins, coins);
    SetText(txtCoins, ChinaUi::Amount(Amount(coins), true));
    // The price is a parameter of the text id, so the translation decides where it stands; the old
    // price below is the bare number.
    SetTid(txtNowPrice, "TID_CN_BUYNOW", {std::to_string(gift->nowPrice)});
    SetText(txtOldPrice, std::to_string(gift->oldPrice));
}

void PopupPetGift::OnEnable() {
    ClearOthers(*this);
    const Ptr<KPXGiftPackageManager> gifts = KPXGiftPackageManager::instance();
    const PetGift* gift = gifts->GetCurrentPetGift();
    if (!gift) return;
    // The two conditions are opposites, so one of the two layouts shows and the other is hidden.
    SetShown(giftFishItem, gift->petSku == FIRE_FISH_PET);
    SetShown(giftOtherItem, gift->petSku != FIRE_FISH_PET);
    // From the third pack on the chain sells souls of pets that the player may own already.
    const bool souls = gifts->currentPetGiftIndex() > 1;
    SetShown(leftPetSoulObj, souls);
    SetShown(bottomPetSoulObj, souls);
    SetTid(txtTitle, gift->title);
    SetTid(txtPetDesc, gift->desc);
    SetTid(txtPetTips, gift->tips);

    const Definition pet = Find(DefinitionsCategory::PETS, gift->petSku);
    // Name, portrait, model and skill icon come from the pet's definition and keep their former
    // state if there is none. The texts and prices below come from the gift and are written either
    // way.
    if (pet) {
        SetTid(txtPetName, pet->Get("tidName"));
        SetSprite(petIcon, PetPortraits::OrIcon(pet));
        if (petLoader) petLoader->Load(gift->petSku);
        // The pet names its power by sku, and the icon is found through that second definition; a
        // pet without one leaves the skill icon alone.
        if (const Definition power = Find(DefinitionsCategory::POWERUPS, pet->Get("powerup")))
            SetSprite(iconPetSkill, Resources::Load<Sprite>(UIConstants::POWER_ICONS_PATH() + power->Get("icon")));
    }

    const std::string yuan = Localize("TID_YUAN");
    SetText(txtOldPrice, std::to_string(gift->oldPrice) + yuan);
    SetText(txtNowPrice, std::to_string(gift->nowPrice) + yuan);
    // Here the first reward is the pet's souls and the second the gems, unlike the popup above,
    // where gems come first.
    const KPX::RewardData* petSouls = RewardAt(gift->rewardList, 0);
    const KPX::RewardData* gems = RewardAt(gift->rewardList, 1);
    // An amount of 30 reads "x30", and a missing reward "x0".
    SetText(txtPetSoulCount, "x" + Amount(petSouls));
    SetText(txtLeftPetSoul, "x" + Amount(petSouls));
    SetText(txtGemsCount, "x" + Amount(gems));
    SetShopIcon(iconGems, gems);
    SetTid(txtSkillTitle, gift->skillTitle);
    SetTid(txtSkillDesc1, gift->skillDesc1);
    SetTid(txtSkillDesc2, gift->skillDesc2);
}

// The count is compared anew on each call, so the pet comes back when the upper popup closes: with
// this popup alone the count is 1 and the pet shows, with a second it is 2 and the pet is hidden.
void PopupPetGift::OnFrame() {
    // A popup opened over this one hides the pet, which would otherwise stand in front of it.
    if (petLoader) petLoader->object().SetActive(PopupManager::openPopupsCount() < 2);
}

void PopupPetGift::OnDestroy() {
    // The pet loaded in OnEnable is kept while the popup is merely disabled and is released here.
    if (petLoader) petLoader->Unload();
}

}  // namespace game
