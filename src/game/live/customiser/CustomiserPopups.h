#pragma once

#include "engine/base/Event.h"
#include "engine/base/Files.h"
#include "engine/scene/Component.h"
#include "game/live/customiser/CustomiserPopupConfig.h"

namespace game {

/// The popups of the applied customiser reply. It fetches their pictures, one popup at a time, hands each popup out
/// once and tells the server what was seen.
class CustomiserPopups : public Component {
    CLASS(CustomiserPopups, Component)

public:
    using Popup = Shared<CustomiserPopupConfig>;

    /// Also deletes the pictures and view counts of popups that are no longer sent.
    void Replace(std::vector<Popup> popups);
    static Files::Path GetPopupResourcesFolder(int64_t code);

    /// Of the first popup that has views left; -1 for none.
    int64_t GetCustomizerCodeForAvailablePopup() const;
    /// A popup that is ready to show. With none, one may have begun to be prepared, which ends in `onPopupIsPrepared`.
    Popup PrepareOrGetCustomiserPopup(const std::string& language);
    /// The popup was seen.
    void DiscardPopupResourcesAndSayToServer(Popup popup, bool remove);
    /// The popup was accepted. Ends in `onCustomizerPopupAccepted`, if the server agrees.
    void DiscardPopupResourcesAndStartTransaction(Popup popup);

    Event<const Popup&> onPopupIsPrepared;
    Event<> onCustomizerPopupAccepted;

private:
    void OnCreate() override;
    void OnFrame() override;
    Routine Prepare(Popup popup);

    std::vector<Popup> m_kPopupsToShow;
    std::deque<Popup> m_kPopupsToPrepare;
    Popup m_kPreparingPopup;
};

}  // namespace game
