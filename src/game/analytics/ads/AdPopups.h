#pragma once

#include "engine/scene/Component.h"
#include "game/core/time/DeltaTimer.h"

namespace engine {
class Image;
struct HttpResponse;
}  // namespace engine

namespace game {

class Localizer;

/// Counts down in place of an ad, and closes.
class PopupAdPlaceholder : public Component {
    CLASS(PopupAdPlaceholder, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Misc/PF_PopupAdPlaceholder";

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnOpenPreAnimation();

    Ref<Localizer> m_timerText;
    float m_adDuration = 10.f;  // seconds

    DeltaTimer m_timer;
    bool m_adRunning = false;
};

/// A promotional picture from the China server. If it cannot be fetched, the game's logo stays in its place.
class PopupAdvertisement : public Component {
    CLASS(PopupAdvertisement, Component)

public:
    static constexpr std::string_view PATH = "Popups/PF_PopupAdvertisement";

    /// `callBack` runs once it has closed.
    void Init(std::string picUrl, Callback<> callBack);
    void OnBackButton();

private:
    void OnPicture(const HttpResponse& response);

    Ref<Image> image;
};

}  // namespace game
