#include "engine/text/Text.h"
#include "game/china/features/offers/KPXGiftPackageManager.h"
#include "game/content/LocalizationManager.h"
#include "game/live/LiveFixture.h"
#include "game/menus/china/PopupCNOffer.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

using GiftPackPopups = LiveFixture;

std::string TextAt(const Ptr<PopupController>& popup, std::string_view path) {
    const Ptr<SceneObject> object = popup->object().Find(path);
    return object ? object->GetComponent<Text>()->text() : "(none)";
}

bool ShownAt(const Ptr<PopupController>& popup, std::string_view path) {
    const Ptr<SceneObject> object = popup->object().Find(path);
    return object && object->activeSelf();
}

TEST_F(GiftPackPopups, ThePetGiftPopupShowsTheCurrentPackAndItsSoulsFromTheThirdOn) {
    const Ptr<KPXGiftPackageManager> gifts = KPXGiftPackageManager::instance();
    struct Case {
        int position;
        bool souls;
        const char* souls_count;
        const char* price;
    };
    for (const Case& c : {Case{1, false, "x1", "6"}, Case{2, true, "x3", "12"}, Case{5, true, "x8", "30"}}) {
        SCOPED_TRACE(c.position);
        gifts->ProcessGiftPackageSavedData(
            Json::Object({{"meetUpGiftIndex", 1}, {"petGiftIndex", c.position}}).ToString());
        const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupCNOffer::PATHFireFish);
        EXPECT_EQ(ShownAt(popup, "window/left/souls"), c.souls);
        EXPECT_EQ(ShownAt(popup, "window/right/rewards/pet/soul"), c.souls);
        EXPECT_EQ(TextAt(popup, "window/left/souls/count"), c.souls_count);
        EXPECT_EQ(TextAt(popup, "window/right/rewards/pet/count"), c.souls_count);
        EXPECT_TRUE(TextAt(popup, "window/right/buy/label").starts_with(c.price));
        RunFrames(2);
        EXPECT_EQ(TextAt(popup, "window/title/label"),
                  LocalizationManager::SharedInstance()->Localize(gifts->GetCurrentPetGift()->title));
        popup->object().Destroy();
        RunFrames(2);
    }
}

TEST_F(GiftPackPopups, TheNewcomersPopupSellsTheCurrentMeetUpGiftAndClearsTheOthers) {
    const Ptr<KPXGiftPackageManager> gifts = KPXGiftPackageManager::instance();
    gifts->ProcessGiftPackageSavedData(Json::Object({{"meetUpGiftIndex", 3}, {"petGiftIndex", 1}}).ToString());
    const Ptr<PopupController> other = PopupManager::LoadPopup(PopupCNOffer::PATHFireFish);
    other->Open();
    RunFrames(5);
    // In English, whose name for coins after a count differs from its singular.
    const std::string language = LocalizationManager::SharedInstance()->GetCurrentLanguageSKU();
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupCNOffer::PATHNEWBIE);
    popup->Open();
    RunFrames(30);
    EXPECT_EQ(PopupManager::openPopupsCount(), 1);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_TRUE(TextAt(popup, "window/body/buy/label").find("30") != std::string::npos);
    // Both amounts name their currency alike, side by side.
    EXPECT_EQ(TextAt(popup, "window/body/rewards/gems/amount"), "600 Gems");
    EXPECT_EQ(TextAt(popup, "window/body/rewards/coins/amount"), "60000 Coins");
    EXPECT_EQ(TextAt(popup, "window/body/was/price"), "120");
    EXPECT_EQ(TextAt(popup, "window/title/label"), LocalizationManager::SharedInstance()->Localize("TID_CN_MEETUP_4"));
    LocalizationManager::SharedInstance()->SetLanguage(language);
}

}  // namespace
}  // namespace game
