/*
 * Walks the player through numbered steps, as a rule letting one in only when the step before it
 * stands, and hands it to a popup page. ResumeStoredStep sets the standing step from the
 * preferences, ShowTutorial moves it on, and SaveTutorialStep writes back the checkpoint that
 * CheckpointOf works out. Stored keys steer those checkpoints, so they must be written before one
 * is computed. Past two games played, the next request for a page ends the whole chain.
 */
#include "game/china/features/tutorial/CNTutorialManager.h"

#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Enum.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/china/features/tutorial/CNPopupTutorial.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/values/Prefs.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

using enum CNTutorialStep;

constexpr Vec3 CAMERA_POSITION{0.f, 0.f, -5.f};
/// The popups that stand on the tutorial's canvas while it lasts.
constexpr std::string_view ON_TUTORIAL_CANVAS[] = {"PF_PopupCNTutorial", "PF_PopupReward", "PF_PopupNoNetwork",
                                                   "PF_PopupLoading", "PF_PopupJXS"};

// With no user yet the count is 0, so a missing profile never ends the tutorial.
int GamesPlayed() {
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    return user ? user->gamesPlayed() : 0;
}

}  // namespace

CNTutorialManager& CNTutorialManager::SharedInstance() {
    static CNTutorialManager instance;
    return instance;
}

void CNTutorialManager::ShowTutorial(CNTutorialStep step, SceneObject* target, float width, float height) {
    if (GamesPlayed() > 2) {
        CloseTutorial();
        return;
    }
    if (!m_tutorialCanvas) MakeCanvas();
    if (m_tutorialCanvas) {
        if (const Ptr<Camera> camera = m_tutorialCanvas->worldCamera()) camera->object().SetActive(true);
    }
    // Step numbers must follow without gaps: with 11 standing, 12 passes while 11 and 13 are
    // refused. CNTUTORIAL_START is also the initial value, so it alone may be shown while it
    // already stands.
    const bool next = static_cast<int>(step) == static_cast<int>(_currentStep) + 1 ||
                      (step == CNTUTORIAL_START && _currentStep == CNTUTORIAL_START);
    if (!next) return;
    _currentStep = step;
    m_known = true;
    // One popup serves all steps while both references hold; if either is gone, a new one is
    // loaded and opened before InitStep fills it.
    if (!popup || !cs) {
        const Ptr<PopupController> loaded = PopupManager::LoadPopup(CNPopupTutorial::PATH);
        popup = loaded.get();
        cs = loaded->GetComponent<CNPopupTutorial>().get();
        loaded->Open();
    }
    cs->InitStep(step, target, width, height);
    // The checkpoint and what the step records outlast a game that is cut off.
    Preferences::Flush();
}

void CNTutorialManager::ResumeStoredStep() {
    CNTutorialStep step = Prefs::Get(STEP_KEY, CNTUTORIAL_START);
    // The free egg goes into the save with the rewards to open a moment before the guide stores that it was taken.
    // Cut off between the two, the egg waits to be opened, and the guide goes on from its opening rather than offer
    // it again.
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    const auto premiumEgg = [](const UserProfile::Reward& reward) {
        return reward && reward->type() == Metagame::RewardEgg::TYPE_CODE && reward->sku() == Egg::SKU_PREMIUM_EGG;
    };
    if (step == CNTUTORIAL_TIP_SIGN_2 && !Prefs::Has(FIRST_FREE_EGG_KEY) && user &&
        std::ranges::any_of(user->rewardStack(), premiumEgg)) {
        // Must come before CheckpointOf, which reads this key: with it step 14 stores 14, without
        // it 14 fits no range and END would be stored. Only the key's presence is tested, so the
        // value false serves.
        Prefs::SetBoolPlayer(FIRST_FREE_EGG_KEY, false);
        step = CNTUTORIAL_TIP_EGG_2;
        Prefs::SetIntPlayer(STEP_KEY, CheckpointOf(step));
        Preferences::Flush();
    }
    InitTutorialStep(step);
}

// Both templates are loaded before either is instantiated, so a missing one leaves nothing half
// built; the canvas then stays null and the next ShowTutorial tries again.
void CNTutorialManager::MakeCanvas() {
    if (!PopupManager::isInstanceCreated()) return;
    SceneObject& parent = PopupManager::instance()->object();
    const Ptr<SceneObject> cameraSource = Resources::LoadTemplate(CAMERA_PATH);
    const Ptr<SceneObject> canvasSource = Resources::LoadTemplate(CANVAS_PATH);
    if (!cameraSource || !canvasSource) return;
    const Ptr<SceneObject> camera = cameraSource->Instantiate(&parent);
    camera->setName(cameraSource->name());
    camera->transform().setLocalPosition(CAMERA_POSITION);
    const Ptr<SceneObject> canvas = canvasSource->Instantiate(&parent);
    canvas->setName(canvasSource->name());
    m_tutorialCanvas = canvas->GetComponent<Canvas>().get();
    if (m_tutorialCanvas) m_tutorialCanvas->setWorldCamera(camera->GetComponent<Camera>().get());
}

void CNTutorialManager::HideTutorial() {
    Messenger::Broadcast<MessengerEvents::CLOSE_CNTUTORIAL>();
}

// With END standing, no step passes the test in ShowTutorial, and the stored 30 makes
// NeedCameraEnable answer false.
void CNTutorialManager::CloseTutorial() {
    HideTutorial();
    _currentStep = END;
    m_known = true;
    Prefs::SetIntPlayer(STEP_KEY, static_cast<int>(END));
    Preferences::Flush();
    if (!m_tutorialCanvas) return;
    if (const Ptr<Camera> camera = m_tutorialCanvas->worldCamera()) {
        camera->object().SetActive(false);
        camera->object().Destroy();
    }
}

// The result may lie before or after the step: 3 goes back to 0, while 17 goes on to 18 and 25 to
// 27. Step 13 falls in two ranges, and the egg key decides: 11 without it, 14 with it.
int CNTutorialManager::CheckpointOf(CNTutorialStep step) {
    const int value = static_cast<int>(step);
    const bool freeEggTaken = Prefs::Has(FIRST_FREE_EGG_KEY);
    if (value <= 5) return 0;
    // Once the login reward is claimed the guide goes on with the free egg, even before its word on the claim.
    if (value <= 10) return Prefs::Has(STEP4_OK_KEY) ? static_cast<int>(CNTUTORIAL_TIP_SIGN_2) : 6;
    if (value <= 13 && !freeEggTaken) return 11;
    if (value >= 13 && value <= 16 && freeEggTaken) return 14;
    if (value >= 17 && value <= 24) return 18;
    if (value >= 25 && value <= 28) return 27;
    return static_cast<int>(END);
}

void CNTutorialManager::SaveTutorialStep() const {
    if (!m_known) return;
    Prefs::SetIntPlayer(STEP_KEY, CheckpointOf(_currentStep));
}

// Reads the stored checkpoint, not the standing step; a missing key gives 0 and so counts as a
// tutorial still running.
bool CNTutorialManager::NeedCameraEnable(std::string_view templateName) {
    if (Prefs::GetIntPlayer(STEP_KEY, 0) > 29) return false;
    return std::ranges::find(ON_TUTORIAL_CANVAS, templateName) != std::end(ON_TUTORIAL_CANVAS);
}

Canvas* CNTutorialManager::tutorialCanvas() const {
    return m_tutorialCanvas.get();
}

CNPopupTutorial* CNTutorialManager::popupTutorial() const {
    return cs.get();
}

bool CNTutorialManager::isStepHelicopterProbation() const {
    return _currentStep == CNTURORIAL_GOPAUSE || (!Prefs::Has(STEP3_OK_KEY) && GamesPlayed() == 1);
}

// Two games played means the third run is next or under way; the two steps count whatever the
// number of games.
bool CNTutorialManager::isStepClassicProbation() const {
    return GamesPlayed() == 2 || _currentStep == CNTUTORIAL_TIP_CHEST_1 || _currentStep == CNTUTORIAL_MAP_CLOSE;
}

// Having the classic dragon selected is not enough: it must also wear the trial skin, which tells
// the loan apart.
bool CNTutorialManager::isTutorialClassicPreUse() {
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    if (!user || user->gamesPlayed() > 2 || user->CurrentDragon != CLASSIC) return false;
    const Shared<IDragonData> classic = DragonManager::GetDragonData(CLASSIC);
    return classic && classic->disguise() == CLASSIC_TRIAL_SKIN;
}

// Matches part of the name, so a full resource path works: "CN/UI/Icon/jixieshou" gives -1100, and
// "CN/UI/Icon/dialog_classic" matches neither and gives -1350.
float CNTutorialManager::localPositionX(std::string_view pictureName) {
    if (Strings::Contains(pictureName, "Nibbler")) return -1000.f;
    if (Strings::Contains(pictureName, "jixieshou")) return -1100.f;
    return -1350.f;
}

}  // namespace game
