/*
 * Turns a text file into styled, localized credits and rolls them in a scroll view until they end
 * or the player takes over. Opening hides the menu and closes the other popups, remembering them;
 * the end of the open animation starts the roll. The frame update then stops the roll on touch,
 * resumes it when the scroll settles, and closes the popup after a final pause. Closing shows the
 * menu again and reopens what was closed.
 */
#include "game/menus/popups/PopupCredits.h"

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/app/InstanceManager.h"
#include "game/content/LocalizationManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(PopupCredits::TextStyle, name, size, color, titleFont)
DESCRIBE(PopupCredits, m_scroll, m_text, m_scrollSpeed, m_inertiaThreshold, m_finalPause, m_styles)

namespace {

// Searching resumes behind the inserted text, so a replacement that contains the searched string
// is not replaced again. The searched string must not be empty, or it would match at each step
// without end.
void Replace(std::string& text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::string LocalizeLine(std::string line) {
    // An id needs one character before it, the opening bracket, so a line that begins with TID
    // itself is left alone.
    for (size_t at = line.find("TID"); at != std::string::npos && at > 0;) {
        const size_t end = line.find('>', at);
        if (end == std::string::npos) break;
        const std::string id = line.substr(at, end - at);
        // The reference takes in the bracket on each side. With the opening bracket at 0, TID_X
        // starts at 1 and the closing bracket is at 6: the id is 5 characters long and the
        // reference 7, from position 0.
        const std::string reference = line.substr(at - 1, end - at + 2);
        const std::string text = LocalizationManager::SharedInstance()->Localize(id);
        Replace(line, reference, text);
        // Continues just after the translation, so an id inside translated text is not looked up.
        // Repeats of the same reference were already replaced by the call above.
        at = line.find("TID", at - 1 + text.size());
    }
    return line;
}

ScreenData* CurrentScreen() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    return menu ? menu->GetScreenData(menu->currentScreen()) : nullptr;
}

void SetMenuShown(bool shown) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (menu && menu->hud() && menu->hud()->animator()) menu->hud()->animator()->Set(shown, true);
    // The HUD is animated, while the current screen's interface is switched on or off at once.
    // Each part is skipped if it does not exist.
    if (ScreenData* screen = CurrentScreen(); screen && screen->ui) screen->ui->object().SetActive(shown);
}

}  // namespace

std::string PopupCredits::BuildText(std::string_view source, std::span<const TextStyle> styles) {
    std::string text;
    size_t start = 0;
    // The comparison includes the size itself, so a file ending in a newline yields one more empty
    // line, and an empty file yields a single one.
    while (start <= source.size()) {
        const size_t end = std::min(source.find('\n', start), source.size());
        std::string line(source.substr(start, end - start));
        // Files with Windows line ends would otherwise keep a carriage return on each line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        if (line.starts_with("//")) continue;
        text += LocalizeLine(std::move(line)) + "\n";
    }
    // Styles are applied after translation, so translated text may use them too. They run one
    // after another over the whole text: a style named size or color would also catch the closing
    // tags put in by the styles before it.
    for (const TextStyle& style : styles) {
        // Clamps to 0 to 1 and rounds to a byte: 0.5 gives 127.5, which becomes 128, or 80 in
        // hexadecimal.
        const auto channel = [](float value) { return static_cast<int>(std::lround(Math::Clamp01(value) * 255.f)); };
        const std::string open = fmt::format("<size={}><color=#{:02x}{:02x}{:02x}{:02x}>{}", style.size,
                                             channel(style.color.r), channel(style.color.g), channel(style.color.b),
                                             channel(style.color.a), style.titleFont ? "<font=FNT_Bold/FNT_Bold>" : "");
        // Closes in the reverse order of opening, with the font innermost.
        const std::string close = fmt::format("{}</color></size>", style.titleFont ? "</font>" : "");
        Replace(text, fmt::format("<{}>", style.name), open);
        Replace(text, fmt::format("</{}>", style.name), close);
    }
    return text;
}

void PopupCredits::OnCreate() {
    if (const auto source = Resources::Load<TextAsset>(SOURCE_PATH); source && m_text)
        m_text->setText(BuildText(source->text(), m_styles));
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) {
        popup->OnOpenPreAnimation.Add({this, &PopupCredits::OnOpenPreAnimation});
        popup->OnOpenPostAnimation.Add({this, &PopupCredits::OnOpenPostAnimation});
        popup->OnClosePreAnimation.Add({this, &PopupCredits::OnClosePreAnimation});
    }
}

void PopupCredits::OnOpenPreAnimation() {
    SetMenuShown(false);
    m_popupsToRestore.clear();
    // The loop works on a copy of the list, and this popup leaves itself out, as it would
    // otherwise close itself.
    const auto open = PopupManager::openedPopups();
    for (const Ref<PopupController>& popup : open)
        if (popup && popup.get() != GetComponent<PopupController>().get()) m_popupsToRestore.push_back(popup);
    // Closed from the last opened to the first; OnClosePreAnimation reopens them from first to
    // last, which restores their order.
    for (auto popup = m_popupsToRestore.rbegin(); popup != m_popupsToRestore.rend(); ++popup)
        if (*popup) (*popup)->Close(false);
    if (m_scroll) {
        // 1 is the top of the content and 0 the bottom, which the tween runs towards.
        m_scroll->setVerticalNormalizedPosition(1.f);
        m_scroll->setVertical(true);
    }
    m_autoClosePending = false;
    m_autoCloseTimer = m_finalPause;
}

void PopupCredits::CreateTween() {
    if (m_tween) m_tween.Kill();
    m_tween = {};
    if (m_autoClosePending || !m_scroll || !m_scroll->content()) return;
    // At least 1, because the height divides the speed below.
    const float height = std::max(1.f, m_scroll->content()->rect().height);
    // The tween's accessors hold their own reference and test it, so they cope with a scroll view
    // that has gone.
    const Ref<ScrollView> scroll = m_scroll;
    // The speed is turned from content units into the normalized range. At 150 units a second and
    // a height of 3000 it is 0.05 a second: 20 seconds from the top, 10 from the middle, as the
    // tween starts from the current position.
    m_tween = Tween::To(
                  this, [scroll] { return scroll ? scroll->verticalNormalizedPosition() : 0.f; },
                  [scroll](float value) {
                      if (scroll) scroll->setVerticalNormalizedPosition(value);
                  },
                  0.f, m_scrollSpeed / height)
                  .SpeedBased()
                  .Ease(Ease::Linear)
                  .OnComplete({this, [this] {
                                   // At the end the player can no longer drag the text, and the
                                   // countdown that OnFrame runs down begins.
                                   if (m_scroll) m_scroll->setVertical(false);
                                   if (!m_autoClosePending) {
                                       m_autoClosePending = true;
                                       m_autoCloseTimer = m_finalPause;
                                   }
                               }});
}

void PopupCredits::OnFrame() {
    // Only while it stands open: closing twice would start the close animation over on every frame.
    const Ptr<PopupController> popup = GetComponent<PopupController>();
    if (!popup || !popup->isReady()) return;
    if (m_autoClosePending) {
        if (m_autoCloseTimer > 0.f) m_autoCloseTimer -= Time::Delta();
        if (m_autoCloseTimer <= 0.f) popup->Close(true);
        return;
    }
    const bool touched = Input::touchCount() > 0;
    if (!m_tween) {
        // After a touch the roll waits until the finger is up and the remaining scroll speed has
        // dropped to the threshold. The new tween then goes on from where the player left the
        // text.
        if (!touched && m_scroll && std::abs(m_scroll->velocity().y) <= m_inertiaThreshold) CreateTween();
    } else if (touched) {
        m_tween.Kill();
        m_tween = {};
    }
}

void PopupCredits::OnClosePreAnimation() {
    SetMenuShown(true);
    for (const Ref<PopupController>& popup : m_popupsToRestore)
        if (popup) popup->Open();
    m_popupsToRestore.clear();
}

}  // namespace game
