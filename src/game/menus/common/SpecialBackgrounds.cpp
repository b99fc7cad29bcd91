/*
 * Changes the menu's cloud colour, moon offset and fog to suit special dragons. Selecting a dragon
 * leads through SetDragonType to a gradual change, while entering the dragon selection screen
 * applies the look of the user's current dragon at once. ShowSpecial and HideSpecial record the
 * state in m_showingSpecial and either write the material values directly or start the two
 * routines that blend them.
 */
#include "game/menus/common/SpecialBackgrounds.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

DESCRIBE(SpecialBackgrounds, m_initialFog, m_initialSpecialFog, m_cloudsColor, m_clouds, m_background,
         m_transitionDuration, m_showMoonPosition, m_hideMoonPosition)

void SpecialBackgrounds::OnCreate() {
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &SpecialBackgrounds::OnDragonSelected});
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &SpecialBackgrounds::OnTransitionStart});
    // The colour is read from the first cloud before this component changes it, because
    // HideSpecial needs it to restore the normal look.
    if (!m_clouds.empty() && m_clouds.front())
        if (const auto material = m_clouds.front()->material())
            m_initialColor = material->GetColor(CLOUDS_COLOR_PROPERTY);
}

void SpecialBackgrounds::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &SpecialBackgrounds::OnDragonSelected});
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &SpecialBackgrounds::OnTransitionStart});
}

void SpecialBackgrounds::OnTransitionStart(MenuScreen, MenuScreen to) {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // Screen changes follow the profile's current dragon, which is looked up here, whereas
    // OnDragonSelected follows the sku it is sent.
    const auto current = user ? DragonManager::GetDragonData(user->CurrentDragon) : nullptr;
    const bool special = current && current->type() == DragonType::SPECIAL;
    switch (to) {
        case MenuScreen::DRAGON_SELECTION:
            if (current) SetDragonType(current->type(), true);
            break;
        case MenuScreen::PLAY:
            // The two fogs exclude each other: a special dragon turns on the special one and turns
            // off the other. With no user or no dragon data, special is false and the ordinary fog
            // is used.
            if (m_initialSpecialFog) m_initialSpecialFog->SetActive(special);
            if (m_initialFog) m_initialFog->SetActive(!special);
            if (!special) SetMoonOffset(m_hideMoonPosition);
            break;
        default:
            // Leaving for a screen not named above blends back to the normal look, whatever the
            // current dragon's type.
            if (m_showingSpecial) HideSpecial(false);
            break;
    }
}

void SpecialBackgrounds::OnDragonSelected(const std::string& sku) {
    if (const auto dragon = DragonManager::GetDragonData(sku)) SetDragonType(dragon->type(), false);
}

void SpecialBackgrounds::SetDragonType(DragonType type, bool instant) {
    if (type == DragonType::SPECIAL) {
        // The flag keeps a move between two special dragons from starting the blend again; the
        // branch below does the same for two ordinary ones.
        if (!m_showingSpecial) ShowSpecial(instant);
    } else if (m_showingSpecial) {
        HideSpecial(instant);
    }
}

void SpecialBackgrounds::ShowSpecial(bool instant) {
    m_showingSpecial = true;
    if (instant) {
        SetCloudsColor(m_cloudsColor);
        SetMoonOffset(m_showMoonPosition);
        return;
    }
    // The clouds take only a target, as their routine reads the starting colour itself; the moon
    // is given both ends.
    StartRoutine(CloudsTo(m_cloudsColor));
    StartRoutine(MoonFromTo(m_hideMoonPosition, m_showMoonPosition));
}

void SpecialBackgrounds::HideSpecial(bool instant) {
    m_showingSpecial = false;
    if (instant) {
        SetCloudsColor(m_initialColor);
        SetMoonOffset(m_hideMoonPosition);
        return;
    }
    StartRoutine(CloudsTo(m_initialColor));
    StartRoutine(MoonFromTo(m_showMoonPosition, m_hideMoonPosition));
}

void SpecialBackgrounds::SetCloudsColor(Color color) {
    for (const Ref<Renderer>& cloud : m_clouds)
        if (cloud)
            if (const auto material = cloud->material()) material->SetColor(CLOUDS_COLOR_PROPERTY, color);
}

void SpecialBackgrounds::SetMoonOffset(Vec4 offset) {
    if (!m_background) return;
    if (const auto material = m_background->material()) material->SetVector(MOON_OFFSET_PROPERTY, offset);
}

// Both run to their end: one started later does not stop one already running.

Routine SpecialBackgrounds::CloudsTo(Color target) {
    if (m_clouds.empty() || !m_clouds.front() || !m_clouds.front()->material()) co_return;
    // The first cloud stands for the whole list: its present colour is the start for all of them,
    // even if it lies between the normal and the special one.
    const Color start = m_clouds.front()->material()->GetColor(CLOUDS_COLOR_PROPERTY);
    float clock = 0.f;
    while (clock < m_transitionDuration) {
        co_await NextFrame();
        clock += Time::Delta();
        // The blend follows elapsed time, not frames: with a duration of 2 seconds, a clock of 0.5
        // gives 0.25, a quarter of the way to the target.
        SetCloudsColor(Color::Lerp(start, target, m_transitionDuration > 0.f ? clock / m_transitionDuration : 1.f));
    }
}

Routine SpecialBackgrounds::MoonFromTo(Vec4 start, Vec4 end) {
    float clock = 0.f;
    // The clock is tested before the wait, so the last write comes on the frame that reaches or
    // passes the duration. With 1 second and frames of 0.4, the writes fall at 0.4, 0.8 and 1.2.
    while (clock < m_transitionDuration) {
        co_await NextFrame();
        clock += Time::Delta();
        SetMoonOffset(Vec4::Lerp(start, end, m_transitionDuration > 0.f ? clock / m_transitionDuration : 1.f));
    }
}

}  // namespace game
