#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

/// The bar above the support view, with its back and exit buttons, which show only when someone listens to them.
class NavBarScript : public Component {
    CLASS(NavBarScript, Component)

public:
    int height() const { return m_height; }
    void SetMargins(int left, int top, int right, int bottom);
    void SetBackListener(Callback<> callback) { Listen("Back", std::move(callback)); }
    void SetExitListener(Callback<> callback) { Listen("Exit", std::move(callback)); }

private:
    void OnStart() override { SetMargins(0, 0, 0, m_height); }
    void Listen(std::string_view child, Callback<> callback);

    int m_height = 45;  // pixels
};

/// The support view itself: its page's parameters, its margins and its way back. This edition shows no page in it;
/// `generateUrl` gives the address that a web view would load.
class TixdeskManagerImpl : public Component {
    CLASS(TixdeskManagerImpl, Component)

public:
    static constexpr std::string_view Tixdesk_VERSION = "1.1.8";
    /// A message of the engine's log that closes the view, as the page would ask.
    static constexpr std::string_view DISCARD_MESSAGE = "MUST_DISCARDS_Tixdesk";

    void init(int left, int top, int right, int bottom);
    void setErrorInfoPageFile(std::string file) { m_strErrorInfoPageFile = std::move(file); }
    void setAutonomous(bool autonomous) { isAutonomous = autonomous; }
    /// Only with a bar to show.
    void setUseNavBar(bool use) { useNavBar = use && navBarTemplate; }
    void back();
    void discardTixdesk();
    std::string generateUrl() const;
    void showTixdesk() {}
    void requestUrl(std::string_view) {}
    void addJSNavBar() {}
    void getUrlFromWeb(std::string_view url) const;

    // The page's parameters.
    std::string environment;
    std::string tixdeskUID;
    std::string country;
    std::string language;
    bool payer = false;
    std::string inGamePlayerID;
    std::string vxaID;
    std::string misc;
    std::string version;
    bool useNavBar = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    Routine RestoreBarAfterBack();
    Ptr<NavBarScript> Bar() const;

    Ref<Image> navBarInstance;
    bool isAutonomous = false;
    std::string m_strErrorInfoPageFile;
    bool alreadyLoaded = false;
    bool isOnFaq = true;
    bool isOnConnect = false;
    bool firstConnectPassed = false;
    bool secondConnectPassed = false;
    bool faqInFunnel = false;
    Vec2 resolution;
    Ref<RectTransform> rt;
    Ref<NavBarScript> script;
    Ref<Image> navBarTemplate;

    int m_logListener = 0;
    /// Set by the log, which may speak from any thread; the view goes on the main one.
    std::atomic<bool> m_discardAsked = false;
};

}  // namespace game
