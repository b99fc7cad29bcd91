/*
 * Places the support view and its bar, builds the address of the support page and closes the view
 * on request. Closing can be asked for directly or by a marker text in the engine's log, which
 * only raises a flag that the next frame consumes. `OnCreate` has to run before `init`, because it
 * fetches the rectangle that `init` moves. `useNavBar` decides whether going back and closing
 * touch the bar, and it also changes the address.
 */
#include "game/analytics/support/TixdeskManagerImpl.h"

#include "engine/base/Log.h"
#include "engine/device/Screen.h"
#include "engine/http/Url.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/net/ServiceSettings.h"

namespace game {
namespace {

/// The login pages of the maker's account service, which the support page may open.
constexpr std::string_view ACCOUNT_LOGIN_PAGES[]{"https://account-test.pellmark.com/login",
                                                 "https://account.pellmark.com/login"};

void SetMargins(RectTransform& rect, Vec2 lowerLeft, Vec2 upperRight) {
    rect.SetOffsets(lowerLeft, upperRight);
}

}  // namespace

DESCRIBE(NavBarScript, m_height)
DESCRIBE(TixdeskManagerImpl, script, navBarTemplate)

// The bar

void NavBarScript::SetMargins(int left, int top, int right, int bottom) {
    // The qualified call is needed because the member of the same name hides the free function.
    // With margins (0, 0, 0, 45) the offsets become (0, -46) and (0, 0).
    if (const Ptr<RectTransform> rect = object().GetComponent<RectTransform>())
        game::SetMargins(*rect, {static_cast<float>(left), static_cast<float>(-bottom - 1)},
                         {static_cast<float>(-right), static_cast<float>(top)});
}

void NavBarScript::Listen(std::string_view child, Callback<> callback) {
    const Ptr<SceneObject> found = object().Find(child);
    const Ptr<Button> button = found ? found->GetComponent<Button>() : nullptr;
    // A child that is missing or has no `Button` is left as it is, so only a button with a
    // listener gets switched on.
    if (!button) return;
    button->onClick().Add(std::move(callback));
    found->SetActive(true);
}

// The view

void TixdeskManagerImpl::OnCreate() {
    resolution = Vec2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    rt = object().GetComponent<RectTransform>();
}

void TixdeskManagerImpl::OnEnable() {
    m_logListener = engine::Log::AddListener([this](engine::Log::Level, std::string_view message) {
        if (message.find(DISCARD_MESSAGE) != std::string_view::npos) m_discardAsked = true;
    });
}

void TixdeskManagerImpl::OnDisable() {
    // The listener captures `this`, so it must not outlive the enabled state; the exchange also
    // resets the id to 0.
    engine::Log::RemoveListener(std::exchange(m_logListener, 0));
}

void TixdeskManagerImpl::OnFrame() {
    // Reading and clearing in one step makes each request count once. The return keeps Escape from
    // acting on a view that has just been discarded.
    if (m_discardAsked.exchange(false)) {
        discardTixdesk();
        return;
    }
    if (Input::WasPressed(Key::Escape)) back();
}

// Right and top go in negated: `init(10, 20, 30, 40)` gives the offsets (10, 40) and (-30, -20).
void TixdeskManagerImpl::init(int left, int top, int right, int bottom) {
    if (rt)
        SetMargins(*rt, {static_cast<float>(left), static_cast<float>(bottom)},
                   {static_cast<float>(-right), static_cast<float>(-top)});
}

Ptr<NavBarScript> TixdeskManagerImpl::Bar() const {
    return script;
}

void TixdeskManagerImpl::back() {
    if (!useNavBar) return;
    if (const Ptr<NavBarScript> bar = Bar()) bar->SetMargins(10, 0, 0, bar->height());
    // The bar stays shifted by 10 on the left until the routine puts it back 0.1 seconds later.
    StartRoutine(RestoreBarAfterBack());
}

Routine TixdeskManagerImpl::RestoreBarAfterBack() {
    co_await RealSeconds(0.1f);
    if (const Ptr<NavBarScript> bar = Bar()) bar->SetMargins(0, 0, 0, bar->height());
}

void TixdeskManagerImpl::discardTixdesk() {
    if (useNavBar) {
        if (const Ptr<NavBarScript> bar = Bar()) bar->SetMargins(0, 0, 10, bar->height());
    }
    if (navBarInstance) navBarInstance->object().Destroy();
    if (isAutonomous && object().parent()) object().parent()->Destroy();
}

std::string TixdeskManagerImpl::generateUrl() const {
    const ServiceSettings& services = *ServiceSettings::instance();
    // One empty value among these six is enough to fall back to the general support site.
    if (environment.empty() || tixdeskUID.empty() || country.empty() || language.empty() || inGamePlayerID.empty() ||
        vxaID.empty())
        return services.m_supportSiteUrl;
    std::string url = "https://" + services.m_supportHost;
    if (!version.empty()) url += "/" + version;
    url += fmt::format("/index.php?tixdeskuid={}&country={}&language={}&iap={}&igpid={}&vxaid={}&tixdeskversion={}",
                       tixdeskUID, country, language, payer ? "true" : "false", inGamePlayerID, vxaID, Tixdesk_VERSION);
    if (!misc.empty()) url += "&misc=" + Url::Escape(misc);
    if (useNavBar) url += "&exitbtn=false";
    return url;
}

void TixdeskManagerImpl::getUrlFromWeb(std::string_view url) const {
    // Only the account service's login pages would need the view's attention, and the view shows no page.
    [[maybe_unused]] const bool login = std::ranges::find(ACCOUNT_LOGIN_PAGES, url) != std::end(ACCOUNT_LOGIN_PAGES);
}

}  // namespace game
