#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace game {

/// Takes the plugin's answers to message boxes and permission requests. The plugin knows its object by the class's
/// name.
class ZEKTNativeReceiver : public Component {
    CLASS(ZEKTNativeReceiver, Component)

public:
    using OnMessageBoxClick = Callback<bool /*resultOK*/>;
    using OnPermissionReceived = Callback<bool /*wasGranted*/>;

    /// May be none.
    static Ptr<ZEKTNativeReceiver> Instance() { return m_instance; }

    /// When every id is waiting for an answer, no box opens and the callback gets false.
    void ShowMessageBoxWithCallback(std::string_view title, std::string_view message, OnMessageBoxClick callback);
    void ShowMessageBoxWithButtonsAndCallback(std::string_view title, std::string_view message,
                                              std::string_view okButton, std::string_view cancelButton,
                                              OnMessageBoxClick callback);
    /// The callback gets true once all are granted, or false at the first refusal.
    void SetRequestedPermissions(const std::vector<std::string>& permissions, OnPermissionReceived permissionCallback);

    // From the plugin.
    void MessageBoxClick(std::string_view idAndButton);
    void PermissionReceivedSuccess(const std::string& permission);
    void PermissionReceivedFailed(const std::string& permission);

private:
    void OnCreate() override;
    std::optional<int> AwaitAnswer(OnMessageBoxClick callback);

    std::map<int, OnMessageBoxClick> m_callbacks;
    OnPermissionReceived m_permissionCallback;
    std::set<std::string> m_requestedPermissions;

    static inline Ref<ZEKTNativeReceiver> m_instance;
};

/// Turns the plugin's notices of telephone calls into an event.
class ZEKTPhoneCallReciever : public Component {
    CLASS(ZEKTPhoneCallReciever, Component)

public:
    enum class CallState { Idle, Ringing, Answered, Missed, Ended };

    Event<CallState> OnPhoneCallStateUpdate;

private:
    void OnCreate() override;

    void onIncomingCallReceived(std::string_view) { OnPhoneCallStateUpdate.Invoke(CallState::Ringing); }
    void onIncomingCallAnswered(std::string_view) { OnPhoneCallStateUpdate.Invoke(CallState::Answered); }
    void onMissedCall(std::string_view) { OnPhoneCallStateUpdate.Invoke(CallState::Missed); }
    void onIncomingCallEnded(std::string_view) { OnPhoneCallStateUpdate.Invoke(CallState::Ended); }
    void onOutgoingCallStarted(std::string_view) {}
    void onOutgoingCallEnded(std::string_view) {}
};

/// A message box that the game draws itself, for a device without the plugin. It answers to the `ZEKTNativeReceiver`,
/// unless its id is -1.
class StandAloneMessageBox : public Component {
    CLASS(StandAloneMessageBox, Component)

public:
    static void ShowMessageBox(std::string_view title, std::string_view message, int msgID);
    /// Without a cancel text there is no cancel button.
    static void ShowMessageBoxWithButtons(std::string_view title, std::string_view message, std::string_view okButton,
                                          std::string_view cancelButton, int msgID);
    /// How many are open.
    static int Layer() { return s_layer; }

private:
    void OnCreate() override { ++s_layer; }
    void OnDestroy() override { --s_layer; }
    void OnButton(std::string_view button);

    int m_msgID = -1;

    static inline int s_layer = 0;
};

}  // namespace game
