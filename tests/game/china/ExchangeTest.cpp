/*
 * Redeems gift codes through the exchange popup and, in the later tests, straight through the
 * manager behind it. A test opens the popup, types a code and lets the fixture run for some
 * seconds; what is on the screen then tells the outcome, since a grant closes the popup while a
 * refusal leaves it open with a message. Coins, gems and the reward stack are compared with values
 * read at the start of a test, so the sums do not depend on what the fixture's player owns. Faults
 * and the replaced table stay in force until they are set again, so the order of steps within a
 * test matters.
 */
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/InputField.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/china/platform/exchange/ExchangeCodeManager.h"
#include "game/china/platform/exchange/PopupDoExchange.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/live/LiveFixture.h"
#include "game/meta/roster/PetCollection.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/popups/SimplePopups.h"

namespace game {
namespace {

class ExchangeTest : public LiveFixture {
protected:
    // Runs two frames before it hands out the form, so the popup has had its first updates by the
    // time a code is typed into it.
    Ptr<PopupDoExchange> Open() {
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupExchange::PATH);
        RunFrames(2);
        return popup->GetComponent<PopupDoExchange>();
    }

    /// Types the code and redeems it; the message line afterwards, or none once the popup has gone.
    std::optional<std::string> Redeem(const Ptr<PopupDoExchange>& form, std::string_view code, double seconds = 4) {
        // Taken before the exchange, because a grant closes the popup and the form may be gone
        // with it. Afterwards this reference is tested first and the form is not touched again.
        const Ref<SceneObject> popup = &form->object();
        form->object().Find("window/body/code")->GetComponent<InputField>()->setText(code);
        form->DoExchange();
        RunFor(seconds);
        // Either sign counts as closed: the object is gone, or the manager no longer lists it as
        // open. An open popup without a message gives an empty string, which is not the same as
        // none.
        if (!popup || !PopupManager::GetOpenPopup(PopupExchange::PATH)) return std::nullopt;
        return popup->Find("window/body/err")->GetComponent<Text>()->text();
    }

    // Asked after a grant, a refusal and a fault alike, so a loading popup left standing by one of
    // those paths is noticed.
    static bool Loading() { return PopupManager::GetOpenPopup(PopupLoading::PATH) != nullptr; }
};

TEST_F(ExchangeTest, OnlyLettersAndDigitsOfAsciiMakeACode) {
    for (const std::string_view good : {"A", "EMBERWELCOME", "abc123"}) EXPECT_TRUE(PopupDoExchange::IsValidCode(good));
    // The last two samples hold letters, but outside ASCII, so a check that asked for letters in
    // the Unicode sense would wrongly let them in. The empty code is refused as well.
    for (const std::string_view bad : {"", "AB-12", "AB 12", "礼包码", "Ä1"})
        EXPECT_FALSE(PopupDoExchange::IsValidCode(bad));
}

TEST_F(ExchangeTest, ACodeIsGrantedOnceAndRefusedWhenUsedAgain) {
    const int64_t coins = user().coins();
    const int64_t gems = user().pc();
    Ptr<PopupDoExchange> form = Open();
    EXPECT_EQ(Redeem(form, "EMBERWELCOME"), std::nullopt);
    // The pack of this code pays 5000 coins and 50 gems. Both are compared as one pair, here and
    // again after the refusals below.
    EXPECT_EQ(std::pair(user().coins(), user().pc()), std::pair(coins + 5000, gems + 50));
    EXPECT_EQ(PopupManager::GetOpenPopup(PopupExchange::PATH), nullptr);
    EXPECT_FALSE(Loading());

    // On this device it is refused before any request; on another the service refuses it.
    form = Open();
    EXPECT_EQ(Redeem(form, "EMBERWELCOME"), "兑换码已被使用");
    // Without its local record this device is like one that never used the code, so the next
    // refusal has to come from the service, in the same words.
    Preferences::Delete(ExchangeCodeManager::redeemCodeUseedKeyData);
    EXPECT_EQ(Redeem(form, "EMBERWELCOME"), "兑换码已被使用");
    EXPECT_EQ(Redeem(form, "NOSUCHCODE"), "兑换码不存在");
    // A refusal empties the field. This has to be read before the next Redeem, which fills it
    // again.
    EXPECT_EQ(form->object().Find("window/body/code")->GetComponent<InputField>()->text(), "");
    // The hyphen breaks the rule of IsValidCode, so the message is the localized one about the
    // input and not one of the refusals above.
    EXPECT_EQ(Redeem(form, "no-such"), LocalizationManager::SharedInstance()->Localize("TID_EXCHANGEINPUTE1"));
    EXPECT_EQ(std::pair(user().coins(), user().pc()), std::pair(coins + 5000, gems + 50));
    EXPECT_FALSE(Loading());
}

TEST_F(ExchangeTest, TheFormIsFreedWhenTheServiceFailsOrKeepsSilent) {
    const std::string noConnection = LocalizationManager::SharedInstance()->Localize("TID_GEN_NO_CONNECTION");
    // Each fault is limited to the exchange request: an error status, a page of HTML in place of a
    // reply, and no reply at all.
    const Fault faults[] = {{.kind = Fault::Kind::Status, .only = "exchange"},
                            {.kind = Fault::Kind::Html, .only = "exchange"},
                            {.kind = Fault::Kind::Silent, .only = "exchange"}};
    const int64_t coins = user().coins();
    for (const Fault& fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault.kind));
        backend().SetFault(fault);
        const Ptr<PopupDoExchange> form = Open();
        // Runs past TIMEOUT because a silent service is given up only then. The same wait serves
        // the two faults that fail sooner.
        EXPECT_EQ(Redeem(form, "HOARD2026", ExchangeCodeManager::TIMEOUT + 5), noConnection);
        EXPECT_FALSE(Loading());
        // A failure leaves the popup open, so it is closed here and given a second to go before
        // the next pass opens another.
        form->GetComponent<PopupController>()->Close(true);
        RunFor(1);
    }
    backend().SetFault({});
    EXPECT_EQ(user().coins(), coins);
    // The code was never taken, so it is still good.
    EXPECT_EQ(Redeem(Open(), "HOARD2026"), std::nullopt);
    // Four attempts with the same code, the three failed ones included, end in a single payment of
    // 20000.
    EXPECT_EQ(user().coins(), coins + 20000);
}

TEST_F(ExchangeTest, TheServicesRefusalsBecomeThePlayersMessages) {
    std::string said;
    Messenger::AddListener<MessengerEvents::EXCHANGE_FAILED>(
        Callback<const std::string&>(Make<Transform>().get(), [&](const std::string& message) { said = message; }));
    // Two different refusals of the service reach the player as the same text, so the messages
    // cannot be traced back one to one.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"RedeemCode non-existent", "兑换码不存在"},
        {"RedeemCode use failed", "兑换码不存在"},
        {"RedeemCode used", "兑换码已被使用"},
        {"", "兑换失败，返回礼包码有误。"},
    };
    for (const auto& [request, message] : cases) {
        ExchangeCodeManager::failedFun(request);
        EXPECT_EQ(said, message) << request;
    }
    EXPECT_FALSE(ExchangeCodeManager::sendExchangeCodeGift("no_such_pack"));
    EXPECT_FALSE(ExchangeCodeManager::sendExchangeCodeGift(""));
}

TEST_F(ExchangeTest, APackGivesItsPetAndItsEggsAndAnEggWithoutACountIsOne) {
    const int64_t gems = user().pc();
    const size_t rewards = user().rewardStack().size();
    // Stops the test if the pet is already owned, since the check after the code would then prove
    // nothing.
    ASSERT_FALSE(user().petCollection()->IsPetUnlocked("pet_36"));
    EXPECT_EQ(Redeem(Open(), "FIREFISH"), std::nullopt);
    EXPECT_TRUE(user().petCollection()->IsPetUnlocked("pet_36"));
    EXPECT_EQ(Redeem(Open(), "EGGSFORALL"), std::nullopt);
    EXPECT_EQ(user().rewardStack().size(), rewards + 2);
    // The gems of both codes together, 30 and 10.
    EXPECT_EQ(user().pc(), gems + 30 + 10);

    // The game's own table, with one more pack whose egg says no count.
    Json table = Json::Parse(Resources::Load<TextAsset>(ExchangeCodeManager::CONFIG_PATH)->text());
    Json items = table["ExchargeCodeData"];
    items.Add(TestJson("{'m_code': 'gift_lone_egg', 'm_rewards': [{'m_key': 'egg_standard', 'm_count': 0}]}"));
    // And one of a skin, with one that the rules lack and is passed over.
    items.Add(
        TestJson("{'m_code': 'gift_skin', 'm_rewards': [{'m_key': 'GetDragonSkin', 'm_converterkey': "
                 "'no_such_skin'}, {'m_key': 'GetDragonSkin', 'm_converterkey': 'dragon_baby_2'}]}"));
    table.Set("ExchargeCodeData", items);
    // The packaged table takes the place of the game's own under the same path. The manager has to
    // read it anew before it knows the two added packs.
    Package(std::string(ExchangeCodeManager::CONFIG_PATH) + ".json", table.ToString());
    ExchangeCodeManager::InitExchargeCodeData();
    ASSERT_TRUE(ExchangeCodeManager::sendExchangeCodeGift("gift_lone_egg"));
    // A count of 0 is taken as one egg, so the stack goes from two above the start to three.
    EXPECT_EQ(user().rewardStack().size(), rewards + 3);
    ASSERT_NE(user().wardrobe()->GetSkinState("dragon_baby_2"), SkinState::OWNED);
    // Succeeds although its first skin is unknown: a reward that cannot be found does not stop the
    // ones after it.
    ASSERT_TRUE(ExchangeCodeManager::sendExchangeCodeGift("gift_skin"));
    EXPECT_EQ(user().wardrobe()->GetSkinState("dragon_baby_2"), SkinState::OWNED);
    EXPECT_EQ(user().GetEquipedDisguise("dragon_baby"), "dragon_baby_2") << "and its dragon wears it";

    // A reply that comes once the menu has gone leaves its egg on the stack for the menu to come.
    StartRun();
    ASSERT_TRUE(ExchangeCodeManager::sendExchangeCodeGift("gift_lone_egg"));
    EXPECT_EQ(user().rewardStack().size(), rewards + 4);
    // The grant must not disturb the run, which goes on while the egg waits.
    EXPECT_EQ(InstanceManager::gameSceneController()->state(), RunState::RUNNING);
}

}  // namespace
}  // namespace game
