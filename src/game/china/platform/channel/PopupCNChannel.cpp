/*
 * Fills the gift popup for one store product, and switches the matching button off when there is
 * nothing left to buy. The popup side works from the id handed to Init. The button side works from
 * the id that InitButton stored in channelname, so that has to be set before OnStart reads it.
 * Both look the id up in GIFTS, and an unknown id leaves the texts and the pet that depend on it
 * untouched.
 */
#include "game/china/platform/channel/PopupCNChannel.h"

#include "engine/base/Preferences.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/china/features/common/CNCountdown.h"
#include "game/china/features/offers/CNLimitedActivitiesManager.h"
#include "game/china/platform/ChinaUi.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

// Only the number that the popup shows; nothing here grants the coins.
constexpr int COINS = 66666;
constexpr const char* USUAL_PRICE = "130";
constexpr float PET_SCALE = 150.f;
// One key for all four products. Its presence alone counts, so a stored 0 or empty text hides the
// button too.
constexpr std::string_view BOUGHT_KEY = "c_channel";

struct Gift {
    std::string_view product;
    std::string_view petNameTid;
    std::string_view titleTid;
    std::string_view pet;
};

constexpr Gift GIFTS[] = {
    {"com.pellmark.gorvland.c_huawei", "TID_PET_63_NAME", "TID_SHOP_TITLE18", "pet_63"},
    {"com.pellmark.gorvland.c_vivo", "TID_PET_65_NAME", "TID_SHOP_TITLE19", "pet_65"},
    {"com.pellmark.gorvland.c_oppo", "TID_PET_66_NAME", "TID_SHOP_TITLE20", "pet_66"},
    {"com.pellmark.gorvland.c_other", "TID_PET_60_NAME", "TID_SHOP_TITLE21", "pet_60"},
};

// Null for an id that isn't in the table. Otherwise the pointer leads into the constant table and
// stays valid. The whole id has to match: "com.pellmark.gorvland.c_vivo" gives the entry with
// pet_65, while "c_vivo" gives null.
const Gift* GiftOf(std::string_view product) {
    const auto found = std::ranges::find(GIFTS, product, &Gift::product);
    return found == std::end(GIFTS) ? nullptr : found;
}

using ChinaUi::Localize;

}  // namespace

DESCRIBE(PopupCNChannel, t_old, t_big, t_coin, t_buy, t_title, t_btn_title, percent, m_previewContainer, petLoader,
         timer, checkActivate)

void PopupCNChannel::Init(std::string_view channel) {
    t_old->setText(USUAL_PRICE);
    t_coin->setText(ChinaUi::Amount(StringUtils::FormatNumber(COINS), true));
    t_buy->setText(Localize("TID_CN_BUYNOW10"));
    percent->SetActive(true);
    if (petLoader) petLoader->Setup(MenuPetLoader::Mode::MANUAL, MenuPetPreview::Anim::IDLE, true);
    if (const Gift* gift = GiftOf(channel)) {
        t_big->setText(Localize(gift->petNameTid));
        t_title->setText(Localize(gift->titleTid));
        if (petLoader) petLoader->Load(std::string(gift->pet));
    }
    // This sets the scale to 150 on each axis and does not multiply the present one, so a second
    // Init leaves the pet at the same size.
    m_previewContainer->setLocalScale(Vec3::one * PET_SCALE);
}

void PopupCNChannel::OnStart() {
    // Without a timer this is the popup, which has no countdown to follow and so never subscribes
    // checkActivate.
    if (!timer) return;
    // The button goes in the first frame after the offer has ended.
    if (const Ptr<CNCountdown> countdown = timer->GetComponent<CNCountdown>()) {
        countdown->init(LimitedActivities::CHANNELOFFER, std::nullopt);
        countdown->onCountdown().Add({this, &Self::checkActivate});
    }
    if (const Gift* gift = GiftOf(channelname)) t_btn_title->setText(Localize(gift->titleTid));
}

void PopupCNChannel::checkActivate() {
    // Without a gift, ownership can't be looked up and counts as not owned; the running offer and
    // the bought mark then decide alone.
    const Gift* gift = timer ? GiftOf(channelname) : nullptr;
    const bool owned = gift && UsersManager::currentUser()->petCollection()->IsPetUnlocked(gift->pet);
    const bool running = CNLimitedActivitiesManager::SharedInstance()->IsActive(LimitedActivities::CHANNELOFFER);
    // This works both ways: a later call shows the object again if the offer is running and
    // neither the pet nor the mark is there.
    object().SetActive(running && !owned && !Preferences::Has(BOUGHT_KEY));
}

}  // namespace game
