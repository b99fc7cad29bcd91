/*
 * Holds the player at two consent texts, one after the other, until the loading scene may load.
 * Each acceptance is stored as a preference, and once both are there Pass asks the device for
 * permissions or starts the ads. Several paths end in StartLoadingGame, and m_leaving makes sure
 * that the scene is loaded once.
 */
#include "game/china/platform/privacy/KPXPermission.h"

#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "game/china/platform/channel/ChannelAds.h"
#include "game/china/platform/channel/OriginQuick.h"

namespace game {
namespace {

constexpr std::string_view PRIVACY_KEY = "privacyAcc";
constexpr std::string_view AGREEMENT_KEY = "userAcc";

bool IsAccepted(std::string_view key) {
    return Strings::EqualsIgnoringCase(Preferences::GetString(key), "True");
}

void Accept(std::string_view key) {
    Preferences::SetString(key, "True");
    // Written out at once, so that the acceptance is kept even if the game is killed right after
    // it.
    Preferences::Flush();
}

}  // namespace

DESCRIBE(KPXPermission, privacyObj, userPrivacyObj, infoPrivacy, infoUserPrivacy, txtDescPrivacy, txtDescUserPrivacy,
         OnPrivacyAccept, OnPrivacyCancel, OnUserPrivacyAccept, OnUserPrivacyCancel, AndroidPermissionCallBack)

void KPXPermission::OnCreate() {
    txtDescPrivacy->setText(infoPrivacy->text());
    txtDescUserPrivacy->setText(infoUserPrivacy->text());
    // Both are needed: a player who quit after accepting only the first text starts again with the
    // first.
    const bool accepted = IsAccepted(PRIVACY_KEY) && IsAccepted(AGREEMENT_KEY);
    privacyObj->SetActive(!accepted);
    userPrivacyObj->SetActive(false);
    if (accepted) Pass();
}

void KPXPermission::OnStart() {
    // A channel that is ready this early has shown the texts itself.
    if (OriginQuick::QuickState == EQuickState::ReadyToLogIn) StartLoadingGame();
}

void KPXPermission::OnPrivacyAccept() {
    Accept(PRIVACY_KEY);
    privacyObj->SetActive(false);
    userPrivacyObj->SetActive(true);
}

void KPXPermission::OnPrivacyCancel() {
    Engine::RequestQuit();
}

void KPXPermission::OnUserPrivacyAccept() {
    Accept(AGREEMENT_KEY);
    userPrivacyObj->SetActive(false);
    Pass();
}

void KPXPermission::Pass() {
    try {
        if (ADSManager::isHasJavaCode()) {
            ADSManager::RequestPermission(name());
            // This path leaves without loading the scene; AndroidPermissionCallBack does that when
            // the device answers.
            return ADSManager::OnCNCreate();
        }
        AdMediationManager::Instance()->MediationInit();
    } catch (const std::exception& error) {
        Log::Warning("The device's ads did not start: {}", error.what());
    }
    // Reached after an exception as well, so ads that fail to start do not keep the player out of
    // the game.
    StartLoadingGame();
}

void KPXPermission::AndroidPermissionCallBack(std::string_view result) {
    Log::Info("Permissions granted: {}", result);
    StartLoadingGame();
}

void KPXPermission::StartLoadingGame() {
    // The flag is set in the same step that reads it, so a later call finds it true and does
    // nothing.
    if (!std::exchange(m_leaving, true)) Scenes::Load("SC_Loading");
}

}  // namespace game
