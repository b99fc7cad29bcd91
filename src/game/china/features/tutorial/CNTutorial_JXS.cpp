/*
 * Walks the player through the helicopter dragon's tour as a state machine. Progress lives in the
 * tutorial manager's jxsStep, so it outlasts this popup; NextStep moves it on by one step and
 * shows the page of the new step, if it has one. What the player taps is either a button of the
 * page, wired by WireOnce, or a copy of a real menu button laid over the original by CopyRectNode,
 * with its taps passed on. CloseOtherChildren also updates the back key guard, which OnStart has
 * to create first.
 */
#include "game/china/features/tutorial/CNTutorial_JXS.h"

#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingEnums.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/tutorial/CNPopupTutorial.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/core/values/Prefs.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/rewards/PendingRewardScreen.h"
#include "game/meta/rewards/Rarity.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/input/BackButtonHandler.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(CNTutorial_JXS, step1_container, step5_container, step10_container, step12_container, step2_button,
         talk3_button, step6_button, talk78_button, talk8_text, NextStep)

namespace {

using enum JXSStep;

constexpr float TIER_BUTTON_DELAY = 0.1f;  // real seconds before the special tab's copy takes its size
constexpr Vec2 TIER_BUTTON_SIZE{100.f, 100.f};
constexpr Vec2 UPGRADE_BUTTON_SIZE{260.f, 130.f};

CNTutorialManager& Manager() {
    return CNTutorialManager::SharedInstance();
}

void Track(std::string_view step) {
    GVTrackingManager::Instance()->Notify_TutorialStep(step);
}

/// A part of a menu screen, by its path, or the screen's object itself.
Ptr<SceneObject> ScreenObject(MenuScreen screen, std::string_view path = {}) {
    // Null when the menu, the screen's data or its UI is absent; callers then go without that
    // part.
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const ScreenData* data = menu ? menu->GetScreenData(screen) : nullptr;
    if (!data || !data->ui) return nullptr;
    return path.empty() ? Ptr<SceneObject>(&data->ui->object()) : data->ui->object().Find(path);
}

/// Moves the page's parts away from a notch on the right.
void ShiftForNotch(SceneObject& page) {
    const Ptr<PlatformChannelSDKManager> channel = PlatformChannelSDKManager::ShareInstance();
    if (!channel || !channel->IsNotchInScreen()) return;
    for (const std::string_view name : {"dialog", "container", "btn_effect"})
        if (const Ptr<SceneObject> part = page.FindDescendant(name)) KPXTool::matchNotchRight(part->transform());
}

}  // namespace

void CNTutorial_JXS::Open() {
    if (!Current()) PopupManager::OpenPopupInstant(PATH);
}

Ptr<CNTutorial_JXS> CNTutorial_JXS::Current() {
    const Ptr<PopupController> popup = PopupManager::GetOpenPopup(PATH);
    return popup ? popup->GetComponent<CNTutorial_JXS>() : nullptr;
}

bool CNTutorial_JXS::IsDue() {
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    const Shared<IDragonData> helicopter = DragonManager::GetDragonData(CNTutorialManager::HELICOPTER);
    // The key is written when the upgrade step begins, so a tour broken off before that is due
    // again. Login day 6 is the first that counts.
    return user && user->cnLoginDay() > 5 && helicopter && helicopter->isOwned() &&
           !Prefs::Has(CNTutorialManager::JXS_KEY);
}

void CNTutorial_JXS::OnStart() {
    const auto offAtFirst = [](GenericBackButtonHandler& guard) { guard.setEnabled(false); };
    // Added switched off, so that GuardBackKey decides from the pages whether it takes the back
    // key.
    m_backGuard = object().AddComponent<GenericBackButtonHandler>(offAtFirst).get();
    GuardBackKey();
    CNTutorialManager::dialogue.clear();
    menudragon = ScreenObject(MenuScreen::DRAGON_SELECTION).get();
    if (!menudragon) return;
    // Opened again while the application runs, it goes on where it was.
    if (Manager().jxsStep != STEP1) {
        // TALK7 and TALK8 share one page, and STEP4 has none, so its empty key hides them all.
        constexpr std::pair<JXSStep, std::string_view> PAGES[] = {
            {STEP2, "STEP2"},  {TALK3, "TALK3"},  {STEP4, ""},        {STEP5, "STEP5"}, {STEP6, "STEP6"},
            {TALK7, "TALK78"}, {TALK8, "TALK78"}, {STEP10, "STEP10"}, {END, "STEP12"}};
        for (const auto& [step, key] : PAGES)
            if (step == Manager().jxsStep) CloseOtherChildren(key);
        return;
    }
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // The first page asks for a tap on the specials' tab. With the helicopter selected already
    // there is no need for it, and the tour goes straight to STEP2.
    if (user && user->CurrentDragon == CNTutorialManager::HELICOPTER) {
        NextStep();
        return;
    }
    // The tab is copied onto the tour's page and the player taps the copy; the tap is passed to
    // the real tab and moves the tour to STEP2.
    const Ptr<SceneObject> tier = menudragon->FindDescendant("TierButtonSpecial");
    if (!tier || !step1_container) return;
    const Ptr<SceneObject> copy = CopyRectNode(*tier, *step1_container, -1.f, -1.f);
    tutorial_temp = copy.get();
    AdvanceOnClick(*copy, tier.get());
    StartRoutine(SizeTierButton(copy.get()));
}

Routine CNTutorial_JXS::SizeTierButton(Ref<SceneObject> copy) {
    // CopyRectNode has given the copy its source's size, and this replaces it a little later. The
    // wait is in real seconds, so stopped game time does not hold it up, and the copy is tested
    // afterwards because it may be gone by then.
    co_await RealSeconds(TIER_BUTTON_DELAY);
    if (const Ptr<RectTransform> rect = copy ? RectTransform::Of(*copy) : nullptr) rect->SetSize(TIER_BUTTON_SIZE);
}

void CNTutorial_JXS::CloseOtherChildren(std::string_view key) {
    // The pages are the children of the popup's first child; without that child nothing is
    // changed.
    const Ptr<SceneObject> pages = object().children().empty() ? nullptr : Ptr<SceneObject>(object().children()[0]);
    if (!pages) return;
    // Names are matched by part, so a key must be long enough to tell pages apart: STEP1 would
    // also show CNTUTORIAL_STEP10 and CNTUTORIAL_STEP12.
    for (SceneObject* page : pages->children()) page->SetActive(!key.empty() && Strings::Contains(page->name(), key));
    GuardBackKey();
}

void CNTutorial_JXS::GuardBackKey() {
    // The guard exists from OnStart on; before that there is nothing to switch.
    if (!m_backGuard) return;
    const Ptr<SceneObject> pages = object().children().empty() ? nullptr : Ptr<SceneObject>(object().children()[0]);
    const bool shown =
        pages && std::ranges::any_of(pages->children(), [](const SceneObject* page) { return page->activeSelf(); });
    // Registered anew, the guard stands above whatever opened before this page.
    m_backGuard->setEnabled(false);
    m_backGuard->setEnabled(shown);
}

Ptr<SceneObject> CNTutorial_JXS::CopyRectNode(SceneObject& source, SceneObject& parent, float x, float y) {
    const Ptr<SceneObject> copy = source.Instantiate(&parent);
    copy->setName(source.name());
    copy->SetActive(true);
    const Ptr<RectTransform> from = RectTransform::Of(source);
    const Ptr<RectTransform> to = RectTransform::Of(*copy);
    // The copy has another parent, so its size is carried over from the source rather than left to
    // the new surroundings.
    if (from && to) to->SetSize(from->size());
    // The pair (-1, -1) is a marker and cannot serve as a real position, while (-1, 0) still does.
    if (x == -1.f && y == -1.f) {
        // Where the source stands, seen on the screen, whatever the parents in between.
        copy->transform().setPosition(CNPopupTutorial::OverOriginal(*copy, source));
    } else if (to) {
        to->setAnchoredPosition({x, y});
    }
    // The page's glow beats behind the copy.
    const Ptr<SceneObject> page = parent.parent();
    // The glow is looked up in the parent's own parent, so a container has to sit directly under
    // its page. This comes after the copy is placed, since it reads the copy's position.
    if (const Ptr<SceneObject> glow = page ? page->Find("btn_effect") : nullptr)
        glow->transform().setPosition(copy->transform().position());
    return copy;
}

void CNTutorial_JXS::AdvanceOnClick(SceneObject& copy, SceneObject* source) {
    if (source) CNPopupTutorial::ForwardTaps(copy, *source);
    if (const Ptr<Button> button = copy.GetComponent<Button>()) {
        // The listener is registered under the copy's button and not under this component, so the
        // tour is tested before use and a tap that comes after it is gone does nothing.
        Ref<CNTutorial_JXS> self = this;
        button->onClick().Add({button.get(), [self] {
                                   if (self) self->NextStep();
                               }});
    }
}

void CNTutorial_JXS::WireOnce(const Ref<Button>& button) {
    // A button wired twice would call NextStep twice for one tap: from STEP2 it would run through
    // TALK3 to STEP4 and hand out the gift with the talk unseen.
    if (!button || std::ranges::find(m_wired, button) != m_wired.end()) return;
    m_wired.push_back(button);
    button->onClick().Add({this, &CNTutorial_JXS::NextStep});
}

void CNTutorial_JXS::NextStep() {
    // A reference into the manager, so assigning it changes the stored progress itself. The cases
    // that move on assign it first, so a call that comes back here while a step is being set up
    // finds the new step and does not repeat the old one, which would give the coins twice.
    JXSStep& step = Manager().jxsStep;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    switch (step) {
        case STEP1:
            step = STEP2;
            CloseOtherChildren("STEP2");
            if (menu) menu->SetSelectedDragon(CNTutorialManager::HELICOPTER);
            Track("leged_step1_start");
            WireOnce(step2_button);
            break;
        case STEP2:
            step = TALK3;
            CloseOtherChildren("TALK3");
            WireOnce(talk3_button);
            break;
        case TALK3: {
            step = STEP4;
            // With the pages hidden the guard lets go of the back key, and the rewards' screen can
            // have it.
            CloseOtherChildren("");
            // A gift to spend on the dragon, shown by the waiting rewards' screen.
            if (const Ptr<UserProfile> user = UsersManager::currentUser())
                user->PushReward(Metagame::Reward::CreateTypeSoftCurrency(GIFT_COINS, EEconomyGroup::REPLACEMENT_Coin,
                                                                          "", Rarity::COUNT));
            // The gift is queued before this, so that the flow has it to show, and the flow is
            // started before the menu moves to its screen.
            if (const Ptr<SceneObject> screen = ScreenObject(MenuScreen::PENDING_REWARD))
                if (const Ptr<PendingRewardScreen> pending = screen->GetComponent<PendingRewardScreen>())
                    pending->StartFlow(false);
            if (menu) menu->GoToScreen(MenuScreen::PENDING_REWARD);
            break;
        }
        case STEP4: {
            step = STEP5;
            PersistenceFacade::instance()->Save_Request(true);
            // From here on IsDue is false, even if the player leaves before buying the upgrade or
            // starting the run. The flush writes the key out now instead of leaving it to a later
            // save.
            Prefs::SetStringPlayer(CNTutorialManager::JXS_KEY, "ok");
            Preferences::Flush();
            CloseOtherChildren("STEP5");
            const Ptr<SceneObject> upgrade = menudragon ? menudragon->FindDescendant("SpecialUpgrades") : nullptr;
            const Ptr<SceneObject> button = upgrade ? upgrade->Find("health/activeGroup/buy") : nullptr;
            if (button && step5_container) {
                const Ptr<SceneObject> copy = CopyRectNode(*button, *step5_container, -1.f, -1.f);
                // Has to follow CopyRectNode, which sets the copy to the source's size.
                if (const Ptr<RectTransform> rect = RectTransform::Of(*copy)) rect->SetSize(UPGRADE_BUTTON_SIZE);
                tutorial_temp = copy.get();
                // A tap on the copy goes to the real buy button and also moves the tour to STEP6.
                AdvanceOnClick(*copy, button.get());
            }
            Track("legend_step1_end");
            break;
        }
        case STEP5:
            step = STEP6;
            CloseOtherChildren("STEP6");
            WireOnce(step6_button);
            break;
        case STEP6:
            step = TALK7;
            CloseOtherChildren("TALK78");
            WireOnce(talk78_button);
            break;
        // TALK7 and TALK8 are two texts on one page: the button wired in STEP6 serves both taps,
        // and here just the text changes.
        case TALK7:
            step = TALK8;
            if (talk8_text) talk8_text->Localize("TID_CN_JXS_TAKL8");
            break;
        case TALK8: {
            step = STEP10;
            CloseOtherChildren("STEP10");
            const Ptr<SceneObject> play = ScreenObject(
                MenuScreen::DRAGON_SELECTION, "BottomBar/SafeArea/RightBg/BtnPlay/AnimationAnchor_Right/ButtonPlay");
            if (play && step10_container) {
                const Ptr<SceneObject> copy = CopyRectNode(*play, *step10_container, -1.f, -1.f);
                // Taps are forwarded without moving the tour on, unlike those of copies given to
                // AdvanceOnClick. The next step copies a button of the missions screen, whose
                // place is read at the moment NextStep runs.
                CNPopupTutorial::ForwardTaps(*copy, *play);
                tutorial_temp = copy.get();
            }
            // Shifted after the copy is made, because CopyRectNode places the glow anew and would
            // undo an earlier shift of it.
            if (const Ptr<SceneObject> page = object().FindDescendant("CNTUTORIAL_STEP10")) ShiftForNotch(*page);
            break;
        }
        case STEP10: {
            step = END;
            CloseOtherChildren("STEP12");
            const Ptr<SceneObject> play = ScreenObject(MenuScreen::MISSIONS, "SafeArea/RightBg/BtnPlay");
            if (play && step12_container) {
                const Ptr<SceneObject> copy = CopyRectNode(*play, *step12_container, -1.f, -1.f);
                CNPopupTutorial::ForwardTaps(*copy, *play);
                tutorial_temp = copy.get();
            }
            if (const Ptr<SceneObject> page = object().FindDescendant("CNTUTORIAL_STEP12")) ShiftForNotch(*page);
            Track("legend_game_played");
            break;
        }
        // The last state: further calls leave the step and the pages as they are.
        case END: break;
    }
}

}  // namespace game
