#pragma once

namespace game {

/// The social rows of the settings: the login items of the platforms and the buttons to the game's pages, each shown
/// as the platforms, the edition and the age gate allow.
class UISocialSetup : public Component {
    CLASS(UISocialSetup, Component)

public:
    enum class SocialPlatformMode { ALL = 0, ALL_SUPPORTED = 1, LOGGED_IN = 2 };

    void Refresh();
    /// Nothing for an absent object.
    static void Toggle(SceneObject* object, bool active);

    void OnFacebookButton();
    void OnTwitterButton();
    void OnInstagramButton();
    void OnWebButton();
    void OnWeiboButton();
    void OnWeChatButton();

private:
    void OnCreate() override { Refresh(); }
    void OpenPage(std::string_view network, const std::string& address);

    SocialPlatformMode m_socialPlatformMode = SocialPlatformMode::ALL_SUPPORTED;
    Ref<SceneObject> m_fbItem;
    Ref<SceneObject> m_weiboItem;
    Ref<SceneObject> m_appleItem;
    Ref<SceneObject> m_webItem;
    Ref<SceneObject> m_twitterItem;
    Ref<SceneObject> m_instagramItem;
    Ref<SceneObject> m_weChatItem;
};

}  // namespace game
