/*
 * Runs two full-screen covers, each reached through its singleton instance, so the static calls
 * here do nothing when there is no instance. Showing the loading screen fills it before the
 * animator brings it in; each frame it then decides whether the scene below must be drawn, and
 * OnHidden switches its canvas off at the end. The busy screen combines a list of living owners
 * with a small state machine: Toggle and ForceHide choose a state, SetState applies it, and
 * OnFrame carries a fade to its end state.
 */
#include "game/menus/loading/LoadingScreen.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Texture.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/FlowManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/SceneController.h"
#include "game/content/DefinitionsManager.h"
#include "game/menus/info/PowerIcon.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/UIConstants.h"
#include "game/ui/icons/UISpriteAddressablesLoader.h"
#include "game/ui/motion/ShowHideAnimator.h"

namespace game {

DESCRIBE(LoadingScreen, m_animator, m_loadingCanvas, m_dragonIconLoader, m_tierIconContainer, m_powerIcons)
DESCRIBE(BusyScreen, m_fadeTime, m_canvasGroup, m_text, m_spinner, m_veil)

// LoadingScreen

void LoadingScreen::OnCreate() {
    SingletonComponent::OnCreate();
    // An animated hide reaches OnHidden through this event, while Toggle calls it directly for a
    // hide without animation.
    if (m_animator) m_animator->OnHidePostAnimation.Add({this, [this](ShowHideAnimator*) { OnHidden(); }});
}

void LoadingScreen::Toggle(bool show, bool animate, bool loadAddressables) {
    const Ptr<LoadingScreen> screen = instance();
    if (!screen) return;
    if (show) {
        // Filling comes before the canvas is activated and the animator starts, so the previous
        // dragon's tier and powers are not what comes into view.
        screen->Fill(loadAddressables);
        if (screen->m_loadingCanvas) {
            // Until its next frame finds it opaque.
            screen->m_loadingCanvas->setHidesBelow(false);
            screen->m_loadingCanvas->object().SetActive(true);
        }
    }
    if (screen->m_animator) {
        screen->m_animator->Set(show, animate);
        if (!show && !animate) screen->OnHidden();
    } else {
        screen->object().SetActive(show);
    }
}

void LoadingScreen::OnFrame() {
    if (!m_loadingCanvas) return;
    // Shown in full, it hides the scene that is being left, which need not be drawn behind it. Once the new scene is in
    // place it is drawn behind the screen again, so that its first pictures are ready before the screen lifts.
    const Ptr<CanvasGroup> group = object().GetComponent<CanvasGroup>();
    // Being visible is not enough to count as opaque: a canvas group below full alpha still lets
    // the scene through, so both are checked. Without a group, visibility alone decides.
    const bool opaque =
        (m_animator ? m_animator->visible() : object().activeSelf()) && (!group || group->alpha() >= 1.f);
    m_loadingCanvas->setHidesBelow(opaque && GameSceneManager::isLoading());
}

bool LoadingScreen::isVisible() {
    const Ptr<LoadingScreen> screen = instance();
    if (!screen) return false;
    return screen->m_animator ? screen->m_animator->visible() : screen->object().activeSelf();
}

void LoadingScreen::Fill(bool loadAddressables) {
    const auto dragon = DragonManager::CurrentDragonConsideringTournament();
    if (loadAddressables) {
        LoadAddressables();
    } else if (m_dragonIconLoader) {
        // The icon is hidden when it is not being loaded, so that a skin left from an earlier
        // showing does not stay on display.
        m_dragonIconLoader->setIsVisible(false);
    }
    if (m_tierIconContainer) {
        // The loop runs over a copy of the child list, because destroying a child at once may
        // change the list being walked. Old icons go even when there is no current dragon, which
        // leaves the container empty.
        for (SceneObject* child : std::vector(m_tierIconContainer->object().children())) child->DestroyNow();
        if (dragon) {
            if (const Ptr<SceneObject> icon = UIConstants::GetTierIcon(dragon->tier()))
                icon->Instantiate(&m_tierIconContainer->object(), Keep::Local);
        }
    }
    std::vector<PowerIcon*> icons;
    for (const Ref<PowerIcon>& icon : m_powerIcons) icons.push_back(icon.get());
    if (dragon) PowerIcon::InitPowerIconsWithDragonData(icons, *dragon);
}

void LoadingScreen::LoadAddressables() {
    const Ptr<LoadingScreen> screen = instance();
    if (!screen || !screen->m_dragonIconLoader) return;
    const auto dragon = DragonManager::CurrentDragonConsideringTournament();
    if (!dragon) return;
    // Bonus mode shows the dragon's default disguise in place of the one it wears.
    const std::string skin = SceneController::mode() == SceneMode::BONUS
                                 ? std::string(IDragonData::GetDefaultDisguise(dragon->sku())->sku())
                                 : dragon->disguise();
    const Definition definition =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, skin);
    screen->m_dragonIconLoader->setIsVisible(true);
    // A skin without a definition still starts a load, with an empty icon name.
    screen->m_dragonIconLoader->LoadAsync(definition ? definition->Get("icon") : std::string());
}

void LoadingScreen::OnHidden() {
    // The animator is asked again here, so a screen that has been shown once more by the time this
    // runs keeps its canvas.
    if (m_loadingCanvas && !(m_animator && m_animator->visible())) m_loadingCanvas->object().SetActive(false);
    // A run shows neither this screen nor most of the menu's pictures, which come back from their files when the
    // menu returns.
    if (FlowManager::IsInGameScene()) Texture::SetAsideUndrawnAfter(SET_ASIDE_FRAMES);
}

// BusyScreen

void BusyScreen::OnCreate() {
    SingletonComponent::OnCreate();
    // Starts with the spinner on, the text object off, alpha at 0 and the veil inactive.
    Setup(true, "");
    SetState(State::HIDDEN);
}

float BusyScreen::alpha() {
    const Ptr<BusyScreen> screen = instance();
    return screen && screen->m_canvasGroup ? screen->m_canvasGroup->alpha() : 0.f;
}

void BusyScreen::Setup(bool showSpinner, std::string_view text) {
    const Ptr<BusyScreen> screen = instance();
    if (!screen) return;
    if (screen->m_spinner) screen->m_spinner->SetActive(showSpinner);
    if (screen->m_text) {
        screen->m_text->SetActive(!text.empty());
        if (const Ptr<Text> label = screen->m_text->GetComponent<Text>()) label->setText(std::string(text));
    }
}

void BusyScreen::Toggle(bool show, const Trackable* owner, bool animate) {
    const Ptr<BusyScreen> screen = instance();
    if (!screen) return;
    // Owners that died without calling Hide are dropped on every call, in either direction, so
    // they cannot hold the veil up at the next hide.
    std::erase_if(screen->m_owners, [](const LifeId& id) { return !id.alive(); });
    if (show) {
        // An owner is listed once however often it shows the screen, so a single Hide releases it.
        // A null owner shows the screen without being listed and therefore holds nothing.
        if (owner && std::ranges::find(screen->m_owners, owner->lifeId()) == screen->m_owners.end())
            screen->m_owners.push_back(owner->lifeId());
        screen->SetState(animate ? State::FADE_IN : State::VISIBLE);
        return;
    }
    if (owner) std::erase(screen->m_owners, owner->lifeId());
    // The veil goes only with its last owner. If A and B both show it, hiding A leaves B in the
    // list and the state untouched; hiding B then empties the list and starts the fade. A hide
    // with a null owner works only when nobody holds the screen.
    if (screen->m_owners.empty()) screen->SetState(animate ? State::FADE_OUT : State::HIDDEN);
}

void BusyScreen::ForceHide(bool animate) {
    const Ptr<BusyScreen> screen = instance();
    if (!screen) return;
    screen->m_owners.clear();
    screen->SetState(animate ? State::FADE_OUT : State::HIDDEN);
}

void BusyScreen::SetAlpha(float alpha) {
    if (m_canvasGroup) m_canvasGroup->setAlpha(alpha);
}

void BusyScreen::SetState(State state) {
    m_state = state;
    // Without a separate veil, the component's own object is switched instead.
    SceneObject& veil = m_veil ? *m_veil : object();
    const float current = m_canvasGroup ? m_canvasGroup->alpha() : 0.f;
    switch (state) {
        case State::HIDDEN:
            SetAlpha(0.f);
            veil.SetActive(false);
            break;
        case State::FADE_IN:
            m_fromAlpha = current;
            // The time is scaled by the alpha still to cover. From alpha 0.4 with a fade time of
            // 0.25 s, fading in gets 0.6 * 0.25 = 0.15 s and fading out 0.4 * 0.25 = 0.1 s.
            // Without a canvas group the alpha counts as 0, so a fade out ends on the next frame.
            m_timer = (1.f - current) * m_fadeTime;
            veil.SetActive(true);
            break;
        case State::VISIBLE:
            SetAlpha(1.f);
            veil.SetActive(true);
            break;
        case State::FADE_OUT:
            m_fromAlpha = current;
            m_timer = current * m_fadeTime;
            veil.SetActive(true);
            break;
    }
}

void BusyScreen::OnFrame() {
    if (m_state != State::FADE_IN && m_state != State::FADE_OUT) return;
    m_timer -= Time::UnscaledDelta();
    // Leaving here once the time is up also protects the division below: a fade time of 0 gives a
    // timer of 0, which ends the fade before anything is divided by it.
    if (m_timer <= 0.f) return SetState(m_state == State::FADE_IN ? State::VISIBLE : State::HIDDEN);
    const float target = m_state == State::FADE_IN ? 1.f : 0.f;
    SetAlpha(m_fromAlpha + (target - m_fromAlpha) * (1.f - m_timer / m_fadeTime));
}

}  // namespace game
