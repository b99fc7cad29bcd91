#pragma once

#include "engine/scene/Component.h"

namespace game {
class TixdeskManagerImpl;
}

namespace game {

/// The customer-support ticket tool: set up once with its environment and the player's country, then asked to open
/// its view. Found through `SharedInstance`, on the framework's root object.
class TixdeskManager : public Component {
    CLASS(TixdeskManager, Component)

public:
    enum class ETixdeskEnvironment { E_Tixdesk_DEV, E_Tixdesk_PROD };

    static Ptr<TixdeskManager> SharedInstance();

    /// Only the first call counts.
    void Initialise(ETixdeskEnvironment env, std::string_view country);
    bool CheckIfInitialised() const { return m_Initialised; }
    /// Does nothing until initialised.
    void OpenView(std::string_view uid, int left, int top, int right, int bottom, bool useNavBar,
                  bool isAutoDestroyable, std::string_view strLanguage, bool bIsPayer, std::string_view strMiscData);
    void OpenView(std::string_view env, std::string_view country, std::string_view gamePlayerId, std::string_view vxaId,
                  std::string_view uid, int left, int top, int right, int bottom, bool useNavBar,
                  bool isAutoDestroyable, std::string_view language, bool isPayer, std::string_view miscData);
    void DiscardView();
    /// This edition never shows the view over the game.
    bool IsViewOpened() const { return false; }
    /// The view last opened; none before.
    Ptr<TixdeskManagerImpl> view() const { return m_TixdeskManagerImpl; }

    const std::string& environment() const { return m_Environment; }
    const std::string& country() const { return m_Country; }

private:
    bool m_Initialised = false;
    std::string m_Environment;
    std::string m_Country;
    Ref<TixdeskManagerImpl> m_TixdeskManagerImpl;
};

}  // namespace game
