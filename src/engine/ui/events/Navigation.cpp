/*
 * Moves the selection by arrow keys, stick or pad, and sends submit and back to it. Each frame
 * `Update` offers the back key, works out a step with `NextStep`, lets `Move` pick the cheapest
 * control in that direction, and then places the focus frame. Candidates are judged by casting a
 * ray at their centres through the event system, the same test that pointers use. The selection
 * itself lives in `EventSystem`, so it is read again after any call that may change it.
 */
#include "engine/ui/events/Navigation.h"

#include "engine/base/Time.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/drawing/CanvasContent.h"
#include "engine/ui/events/Dispatch.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/Raycaster.h"

namespace engine {
namespace {

constexpr float LEAST_TILT = 0.5f;
constexpr double FIRST_REPEAT_SECONDS = 0.45;
constexpr double REPEAT_SECONDS = 0.12;
/// How much further a control seems for each pixel that it lies to the side.
constexpr float SIDEWAYS_COST = 2.5f;

struct DefaultActions : ActionSet {
    InputAction& left = CreateAction("Left").Bind(Key::Left).Bind(PadControl::DPadLeft).Bind(PadControl::LeftStickLeft);
    InputAction& right =
        CreateAction("Right").Bind(Key::Right).Bind(PadControl::DPadRight).Bind(PadControl::LeftStickRight);
    InputAction& down = CreateAction("Down").Bind(Key::Down).Bind(PadControl::DPadDown).Bind(PadControl::LeftStickDown);
    InputAction& up = CreateAction("Up").Bind(Key::Up).Bind(PadControl::DPadUp).Bind(PadControl::LeftStickUp);
    // Must stay below the four directions: members are initialised in the order of declaration,
    // and this one takes references to them.
    TwoAxisAction& move = CreateTwoAxisAction(left, right, down, up);
    InputAction& submit = CreateAction("Submit").Bind(Key::Return).Bind(Key::Space).Bind(PadControl::Action1);
};

const DefaultActions& Defaults() {
    // Made at first use and never destroyed, so it does not depend on the order in which statics
    // are torn down at exit.
    static const DefaultActions& actions = *new DefaultActions;
    return actions;
}

bool HitsWithin(EventSystem& system, Vec2 screenPoint, const SceneObject& object) {
    const SceneObject* hit = system.ObjectAt(screenPoint);
    return hit && hit->IsBelow(&object);
}

/// Whether a pointer could press it, at least after scrolling.
bool InReach(EventSystem& system, const SceneObject& object) {
    const RectTransform* rect = RectTransform::Of(object);
    const CanvasRaycaster* raycaster = object.GetComponentInParents<CanvasRaycaster>();
    if (!rect || !raycaster || !raycaster->navigable()) return false;
    if (HitsWithin(system, rect->screenCenter(), object)) return true;
    const ScrollView* list = object.GetComponentInParents<ScrollView>();
    // A control scrolled out of view cannot be hit at its own centre, so the middle of its list is
    // tested in its place. That ray says nothing about the control's own groups, hence the
    // separate look at `blocksRaycasts`.
    return list && list->IsScrolledAway(*rect) && CanvasGroup::EffectOn(object).blocksRaycasts &&
           HitsWithin(system, list->viewport().screenCenter(), list->object());
}

/// A control that holds every corner of the screen, as a page's tap anywhere: the keys' focus does not stand on it, as
/// a frame round the screen would show nothing, and what the page does on a key it does without the focus.
bool CoversScreen(const SceneObject& object) {
    const RectTransform* rect = RectTransform::Of(object);
    const Canvas* canvas = Canvas::Of(object);
    if (!rect) return false;
    const Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    const Vec2 size = Screen::Size();
    // The corners are taken one pixel inside the screen, so that a rectangle ending exactly at the
    // edge still counts as covering it.
    for (const Vec2 corner : {Vec2(1.f, 1.f), Vec2(size.x - 1.f, 1.f), Vec2(1.f, size.y - 1.f), size - Vec2(1.f, 1.f)})
        if (!rect->ContainsScreenPoint(corner, camera)) return false;
    return true;
}

/// The control in reach for which `cost` is lowest. `cost` gets a screen point, and gives none to rule it out; with
/// `firstFocusOnly`, only the controls where the focus starts are weighed.
template <class Cost>
Selectable* Cheapest(EventSystem& system, Cost cost, bool firstFocusOnly = false) {
    // Sorted by price first, because `InReach` casts rays: the loop below can stop at the first
    // control that passes. A multimap keeps controls whose prices are equal.
    std::multimap<float, Selectable*> candidates;
    for (Selectable* control : Selectable::All()) {
        if (!control->navigable() || !control->IsInteractable() || CoversScreen(control->object())) continue;
        if (firstFocusOnly && !control->firstFocus()) continue;
        if (const std::optional<float> price = cost(control->rectTransform().screenCenter())) {
            candidates.emplace(*price, control);
        }
    }
    for (const auto& [price, control] : candidates) {
        if (InReach(system, control->object())) return control;
    }
    return nullptr;
}

void OfferBackKey() {
    for (SceneObject* object = EventSystem::selected(); object && Input::BackPressed(); object = object->parent()) {
        Dispatch<IBackHandler>(object, [](IBackHandler& handler) {
            if (!handler.WantsBack()) return;
            Input::ConsumeBack();
            handler.OnBack();
        });
    }
}

void Focus(Selectable& control) {
    control.Select();
    // `InReach` also accepts controls that are scrolled away, so the list has to bring the chosen
    // one into view.
    if (ScrollView* list = control.GetComponentInParents<ScrollView>()) list->Reveal(control.rectTransform());
}

}  // namespace

void Navigation::Update(EventSystem& system) {
    if (Input::WasPressed(MouseButton::Left)) SetActive(false);
    OfferBackKey();
    // Called even while the player types, so that the held direction stays up to date. An arrow
    // held since before typing ended then counts as held, not as a new press.
    const std::optional<Vec2> step = NextStep(system);
    if (!Input::typing()) {
        if (step) Move(system, *step);
        const bool submitted =
            Defaults().submit.wasPressed() || (system.submitAction() && system.submitAction()->wasPressed());
        SceneObject* selected = EventSystem::selected();
        // Reach is tested again here, since something may have come to lie over the control after
        // it was selected. Without `m_active`, Return or Space after a mouse press would submit
        // whatever the mouse had selected.
        if (submitted && m_active && selected && InReach(system, *selected)) {
            Dispatch<ISubmitHandler>(selected, &ISubmitHandler::OnSubmit);
        }
    }
    const SceneObject* selected = EventSystem::selected();
    const SceneObject* shown = m_active && selected && !CoversScreen(*selected) ? selected : nullptr;
    CanvasContent::SetFocusFrame(shown ? RectTransform::Of(*shown) : nullptr);
}

void Navigation::SetActive(bool active) {
    if (std::exchange(m_active, active) == active || !EventSystem::selected()) return;
    if (Selectable* control = EventSystem::selected()->GetComponent<Selectable>()) control->RefreshState();
}

std::optional<Vec2> Navigation::NextStep(const EventSystem& system) {
    Vec2 tilt = Defaults().move.value();
    if (tilt == Vec2::zero && system.moveAction()) tilt = system.moveAction()->value();
    Vec2 direction;
    if (tilt.length() >= LEAST_TILT) {
        // The stronger axis wins and the other is dropped, x on a tie. A tilt of (0.3, -0.8) has a
        // length of about 0.85, picks axis 1 and becomes the step (0, -1).
        const int axis = std::abs(tilt.y) > std::abs(tilt.x);
        direction[axis] = std::copysign(1.f, tilt[axis]);
    }

    const bool isNew = std::exchange(m_heldDirection, direction) != direction;
    if (direction == Vec2::zero || (!isNew && Time::UnscaledNow() < m_nextRepeat)) return std::nullopt;
    // The longer wait follows only the first step. A direction held from 0 s steps at 0, then at
    // about 0.45, 0.57 and 0.69 s, each at the first frame that reaches the time. Letting go sets
    // the held direction to zero, so the next press steps at once.
    m_nextRepeat = Time::UnscaledNow() + (isNew ? FIRST_REPEAT_SECONDS : REPEAT_SECONDS);
    return direction;
}

void Navigation::Move(EventSystem& system, Vec2 direction) {
    SceneObject* selected = EventSystem::selected();
    if (!selected || !InReach(system, *selected) || CoversScreen(*selected)) {
        // Start on the screen's way on, if it has one in reach, or else at the top left, as reading does.
        const auto reading = [](Vec2 at) { return std::optional(at.x - SIDEWAYS_COST * at.y); };
        // With y growing upwards, height counts 2.5 times as much as distance from the left. A
        // control at (100, 900) costs 100 - 2250 = -2150 and beats one at (50, 600), which costs
        // -1450.
        Selectable* first = Cheapest(system, reading, true);
        if (!first) first = Cheapest(system, reading);
        if (first) Focus(*first);
        return SetActive(first != nullptr);
    }
    SetActive(true);

    bool used = false;
    Dispatch<IMoveHandler>(selected, [&](IMoveHandler& handler) { used |= handler.OnMove(direction); });
    if (used) return;

    const Vec2 from = RectTransform::Of(*selected)->screenCenter();
    // Measures from centre to centre; anything less than a pixel ahead is ruled out, which
    // includes the selected control itself. Going right from (100, 100), a control at (200, 100)
    // costs 100, while a nearer one at (150, 140) costs 50 + 2.5 * 40 = 150 and loses.
    Selectable* next = Cheapest(system, [&](Vec2 at) -> std::optional<float> {
        const float ahead = Vec2::Dot(at - from, direction);
        if (ahead < 1.f) return std::nullopt;
        return ahead + SIDEWAYS_COST * std::abs(Vec2::Cross(at - from, direction));
    });
    if (next) Focus(*next);
}

}  // namespace engine
