#pragma once

#include "game/china/platform/KPXComponent.h"
#include "game/core/events/Broadcaster.h"

#include <optional>
#include <string>

namespace engine {
class Scrollbar;
class Text;
}  // namespace engine

namespace game {

/// A titled text that scrolls: the China server's announcement, or the age warning.
class PopupAnnouncement : public KPXComponent, public IBroadcastListener {
    CLASS(PopupAnnouncement, KPXComponent)

public:
    static constexpr std::string_view PATH = "Popups/PF_PopupAnnouncement";
    /// The layout settles this long before the text is shown from its top.
    static constexpr float SCROLL_DELAY = 0.3f;  // real seconds

    /// Without both a title and a text, the server's announcement under its own title.
    void InitAnnouncement(std::optional<std::string> title, std::optional<std::string> desc);
    void OnBackButton() override;

    /// Loads, fills and opens one.
    static void Open(std::optional<std::string> title = std::nullopt, std::optional<std::string> desc = std::nullopt);
    /// The same with a title and a text given by their ids, written again when the language changes.
    static void OpenTids(std::string_view titleTid, std::string_view descTid);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void Localize();
    Routine ScrollToTop();

    std::string m_titleTid;
    std::string m_descTid;

    Ref<Text> titleTxt;
    Ref<Text> announcementTxt;
    Ref<SceneObject> content;
    Ref<Scrollbar> scrollBar;
};

}  // namespace game
