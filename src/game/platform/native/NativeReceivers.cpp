/*
 * Matches the plugin's later answers with the callbacks that wait for them, and draws a message
 * box in the game's own scene. A request for a box first stores its callback under a free id and
 * then opens the box with that id. The answer comes back through MessageBoxClick as id and button
 * in one text, from the plugin or from StandAloneMessageBox, and the id leads to the callback.
 * Permission answers have no id, so one request is followed at a time.
 */
#include "game/platform/native/NativeReceivers.h"

#include "engine/base/Numbers.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "game/platform/native/NativeBinding.h"
#include "game/platform/native/NativeClass.h"

namespace game {
namespace {

// The most boxes that can wait for an answer at once.
constexpr int MESSAGE_ID_COUNT = 1001;
constexpr NativeClass CALL_PLUGIN{"com.zekt.ZEKTPhonecallReciever"};

}  // namespace

DESCRIBE(ZEKTNativeReceiver, MessageBoxClick, PermissionReceivedSuccess, PermissionReceivedFailed)
DESCRIBE(ZEKTPhoneCallReciever, onIncomingCallReceived, onIncomingCallAnswered, onMissedCall, onIncomingCallEnded,
         onOutgoingCallStarted, onOutgoingCallEnded)
DESCRIBE(StandAloneMessageBox, OnButton)

void ZEKTNativeReceiver::OnCreate() {
    // Instance() gives the receiver created last.
    m_instance = this;
    // Answers can arrive after a change of scene, and the waiting callbacks live in this object.
    object().KeepAcrossScenes();
}

std::optional<int> ZEKTNativeReceiver::AwaitAnswer(OnMessageBoxClick callback) {
    // Guards the loop below, which ends only when it draws an id that is free.
    if (m_callbacks.size() == MESSAGE_ID_COUNT) {
        callback(false);
        return std::nullopt;
    }
    // Ids are never negative, so none can equal the -1 with which a StandAloneMessageBox sends no
    // answer.
    int id = Random::Range(0, MESSAGE_ID_COUNT);
    while (m_callbacks.contains(id)) id = Random::Range(0, MESSAGE_ID_COUNT);
    m_callbacks[id] = std::move(callback);
    return id;
}

void ZEKTNativeReceiver::ShowMessageBoxWithCallback(std::string_view title, std::string_view message,
                                                    OnMessageBoxClick callback) {
    // The callback is already stored when the box opens, so even an immediate answer finds it.
    // With no free id it has been called with false, and nothing opens.
    if (const auto id = AwaitAnswer(std::move(callback)))
        NativeBinding::Instance()->ShowMessageBox(title, message, *id);
}

void ZEKTNativeReceiver::ShowMessageBoxWithButtonsAndCallback(std::string_view title, std::string_view message,
                                                              std::string_view okButton, std::string_view cancelButton,
                                                              OnMessageBoxClick callback) {
    if (const auto id = AwaitAnswer(std::move(callback))) {
        NativeBinding::Instance()->ShowMessageBoxWithButtons(title, message, okButton, cancelButton, *id);
    }
}

void ZEKTNativeReceiver::MessageBoxClick(std::string_view idAndButton) {
    const std::vector<std::string> parts = Strings::Split(idAndButton, ':');
    const std::optional<int> id = Numbers::ParseInt(parts.front());
    if (parts.size() < 2 || !id) return;
    // For "12:OK" the parts are "12" and "OK", so callback 12 gets true, and another button text
    // gives false. Extracting the entry before the call frees the id, lets the callback open a new
    // box, and makes a second answer with the same id do nothing.
    if (const auto waiting = m_callbacks.extract(*id)) waiting.mapped()(parts[1] == "OK");
}

void ZEKTNativeReceiver::SetRequestedPermissions(const std::vector<std::string>& permissions,
                                                 OnPermissionReceived permissionCallback) {
    // The set drops duplicates, so a permission listed twice needs one success. A request still in
    // progress is replaced and its callback is not called.
    m_requestedPermissions = {permissions.begin(), permissions.end()};
    m_permissionCallback = std::move(permissionCallback);
}

void ZEKTNativeReceiver::PermissionReceivedSuccess(const std::string& permission) {
    m_requestedPermissions.erase(permission);
    // With two permissions asked for, the first success leaves one in the set and the second
    // empties it, which calls back with true. The callback is taken out of the member before it
    // runs, so it can start a new request without that one being overwritten.
    if (m_requestedPermissions.empty()) std::exchange(m_permissionCallback, {})(true);
}

void ZEKTNativeReceiver::PermissionReceivedFailed(const std::string&) {
    // Cleared before the callback runs, because the callback may fill the set again with a new
    // request.
    m_requestedPermissions.clear();
    std::exchange(m_permissionCallback, {})(false);
}

void ZEKTPhoneCallReciever::OnCreate() {
    CALL_PLUGIN.Call("Init", {name()});
}

void StandAloneMessageBox::ShowMessageBox(std::string_view title, std::string_view message, int msgID) {
    ShowMessageBoxWithButtons(title, message, "Ok", {}, msgID);
}

void StandAloneMessageBox::ShowMessageBoxWithButtons(std::string_view title, std::string_view message,
                                                     std::string_view okButton, std::string_view cancelButton,
                                                     int msgID) {
    // The template must have parts named title, message, ok and cancel, each with a Text on it or
    // below it, and a StandAloneMessageBox on its root.
    const Ptr<SceneObject> box = Resources::LoadTemplate("UI/Platform/PF_MessageBox")->Instantiate();
    box->setName("MessageBox");
    box->GetComponent<StandAloneMessageBox>()->m_msgID = msgID;
    const auto write = [box](std::string_view part, std::string_view text) {
        box->FindDescendant(part)->GetComponentInChildren<Text>()->setText(std::string(text));
    };
    write("title", title);
    write("message", message);
    write("ok", okButton);
    write("cancel", cancelButton);
    // ShowMessageBox passes an empty cancel text, which leaves the player with the ok button
    // alone.
    box->FindDescendant("cancel")->SetActive(!cancelButton.empty());
}

void StandAloneMessageBox::OnButton(std::string_view button) {
    object().Destroy();
    const Ptr<ZEKTNativeReceiver> receiver = ZEKTNativeReceiver::Instance();
    // Builds the same text as the plugin sends, such as "12:OK", so both kinds of box share one
    // path. Without a receiver the box just closes.
    if (receiver && m_msgID != -1) receiver->MessageBoxClick(fmt::format("{0}:{1}", m_msgID, button));
}

}  // namespace game
