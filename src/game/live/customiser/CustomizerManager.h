#pragma once

#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"
#include "game/live/customiser/Customiser.h"
#include "game/live/customiser/CustomiserPopups.h"

namespace game {

enum class eCustomizerError { E_NO_CATEGORY_FOUND, E_NO_DEFINITION_FOUND, E_NO_ATTRIBUTE_FOUND };

class CustomizerListener {
public:
    virtual ~CustomizerListener() = default;

    /// The rest of the reply is applied all the same, and a missing property is added.
    virtual void onCustomizationError(eCustomizerError error, std::string_view file, std::string_view sku,
                                      std::string_view attribute) {}
    virtual void onCustomizationStored() {}
    virtual void onCustomizationFinished() {}
    virtual void onContentRestored() {}
    virtual void onCustomizationChangedFiles(const std::vector<std::string>& files) {}
    virtual void onNewPopupReceived() {}
    virtual void onPopupIsPrepared(const Shared<CustomiserPopupConfig>& popup) {}
    virtual void onTimeToEndReceived(int64_t seconds) {}
    virtual void onTimeToNextReceived(int64_t seconds) {}
    virtual void onCustomizerPopupAccepted() {}
    virtual void onCustomizerApplies() {}
};

/// Lets the server override the rules. It fetches and stores the server's reply, applies it to the definitions, and can
/// take it back. `GVCustomizerManager` decides when.
class CustomizerManager : public Component {
    CLASS(CustomizerManager, Component)

public:
    static Ptr<CustomizerManager> SharedInstance();

    void SetListener(std::shared_ptr<CustomizerListener> listener) { m_listener = std::move(listener); }
    /// The clock of every window, in Unix milliseconds. At first it is the device's.
    void SetTimestampGetter(Delegate<int64_t()> getTimeMillis) { m_getTimeMillis = std::move(getTimeMillis); }
    CustomiserPopups& popups() { return *m_popups; }

    /// Only while logged in. An online reply is applied at once; any other is stored.
    void GetCustomizationsFromServer();
    /// Ends in `onCustomizerApplies` if a customisation applies.
    void CheckIfCustomizerApplies();
    /// The stored reply.
    static std::optional<Customiser> GetCustomiserForCurrentBuild();

    /// Says whether there was a stored reply that is still valid.
    bool ApplyCustomiser(bool targetableAllowed);
    void ApplyCustomiserResponse(const Customiser& reply, bool targetableAllowed);
    /// Only texts and booleans reach the definitions.
    void AlterRulesFiles(const Json& rules);
    void ResetContentToOriginalValues();

private:
    void OnCreate() override;
    bool OnCustomizerResponseCMD(const std::string& text, const std::string& url, int status);
    void ProcessContent(const ApiContentWindow& content);
    /// Says whether it changed anything.
    bool AlterFile(const std::string& file, const Json& changes);

    std::shared_ptr<CustomizerListener> m_listener = std::make_shared<CustomizerListener>();
    Delegate<int64_t()> m_getTimeMillis;
    Ref<CustomiserPopups> m_popups;
    /// Of the customisation processed last. It is stamped on what is changed.
    int64_t m_iCustomizationCode = -1;
    OrderedMap<std::string, std::set<Definition>> m_kChangedDefinitionNodes;
};

}  // namespace game
